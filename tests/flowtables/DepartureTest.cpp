#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "tests/flowtables/TwoPrograms.h"

namespace morvane {
namespace {

constexpr Color FrameGreen = 0x00FF00;

// The ways a watcher can notice that its peer has left a match, alone or
// several in one arrival: what the peer's program sends on its socket and
// whether it then closes it.
struct Departure {
  const char* name;
  std::string sent;
  bool closes;
  // While the watcher animates a move: 0 none, 1 the peer's, 2 its own.
  int during = 0;
};

class DepartureTest : public TwoPrograms, public ::testing::WithParamInterface<Departure> {
 protected:
  void SetUp() override { ASSERT_TRUE(toMatch(0)); }

  static bool frameLineAt(Player& p, int x) {
    for (int y = 9; y < 160; ++y) {
      if (p.screen().pixel(x, y) != FrameGreen) return false;
    }
    return true;
  }

  // Watches p's screen from now on, every 5 ms of fake time: a slide-in's
  // first frame puts the panel's left frame line at x 236, which no other
  // frame or screen has there, for 10 ms; a panel that shows its left frame
  // line in place before it stands whole was drawn there other than by its
  // slide-in.
  void watchPanels(Player& p) {
    FakeLoop& loop = table_.loop();
    probe_ = [this, &p, &loop] {
      const bool first = frameLineAt(p, 236);
      if (first && !inFirstFrame_) ++slideIns_;
      inFirstFrame_ = first;
      if (frameLineAt(p, 8) && !panelStands(p)) ++early_;
      loop.postAt(loop.tickCount() + 5, probe_);
    };
    probe_();
  }

  std::function<void()> probe_;
  bool inFirstFrame_ = false;
  int slideIns_ = 0;
  int early_ = 0;
  bool animating_ = false;
};

// However the departure is noticed, the watcher's departure panel slides in
// once and stays.
TEST_P(DepartureTest, TheDeparturePanelSlidesInOnce) {
  const Departure& d = GetParam();
  ASSERT_TRUE(server_.toMove());
  std::mt19937 random(7);
  if (d.during == 2) {
    ASSERT_TRUE(table_.playRandomMove(random));
    ASSERT_TRUE(client_.toMove());
  }
  watchPanels(client_);
  // Sent by the peer's socket, past its program. Without an animation red,
  // the server, is to move and has legal cells: its pass is refused; during
  // one it is not red's turn at all.
  const auto leave = [&] {
    if (!d.sent.empty()) server_.socket().sendData(d.sent);
    if (d.closes) server_.socket().close();
  };
  if (d.during == 0) {
    leave();
  } else {
    // Sent while the move it follows is being animated.
    at(100, [&] {
      animating_ = client_.state().Mode == Mode::Busy;
      leave();
    });
    ASSERT_TRUE(table_.playRandomMove(random));
  }
  ASSERT_TRUE(
      runUntil([&] { return client_.onPanel(Dlg::PeerLeftInMatch) && panelStands(client_); }));
  runFor(2000);
  EXPECT_TRUE(client_.onPanel(Dlg::PeerLeftInMatch));
  EXPECT_TRUE(panelStands(client_));
  EXPECT_EQ(slideIns_, 1);
  EXPECT_EQ(early_, 0);
  if (d.during != 0) {
    EXPECT_TRUE(animating_);
  }
  probe_ = [] {};
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DepartureTest,
    ::testing::Values(Departure{"RefusedPass", "ST:@@\r", false},
                      Departure{"RefusedCell", "ST:AB\r", false},
                      Departure{"Dc", "DC\r", false}, Departure{"Close", "", true},
                      Departure{"DcAndClose", "DC\r", true},
                      Departure{"RefusedPassAndDc", "ST:@@\rDC\r", false},
                      Departure{"RefusedPassDcAndClose", "ST:@@\rDC\r", true},
                      Departure{"ChatThenDcAndClose", "P0:bye\rDC\r", true},
                      Departure{"RefusedDuringThePeersMove", "ST:@@\r", false, 1},
                      Departure{"DcAndCloseDuringThePeersMove", "DC\r", true, 1},
                      Departure{"RefusedDuringTheOwnMove", "ST:@@\r", false, 2},
                      Departure{"RefusedDcAndCloseDuringTheOwnMove", "ST:@@\rDC\r", true, 2},
                      Departure{"CloseDuringTheOwnMove", "", true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace morvane
