#include "app/Form1.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/NullBoardView.h"
#include "game/Rules.h"
#include "platform/fake/FakeDesk.h"
#include "platform/fake/FakeLoop.h"
#include "platform/fake/FakeNetwork.h"
#include "platform/fake/FakeSocket.h"
#include "tests/support/TempFolder.h"

namespace morvane {
namespace {

constexpr Color kBack = 0x004000;

// A record of red's and blue's first legal cells, moves long.
std::string LegalRecord(int moves) {
  MatchState s;
  NullBoardView view;
  Rules::SetUpBoard(s);
  s.Selected = Role::Review;
  s.Turn = 0;
  std::string record = "0";
  for (int m = 0; m < moves; ++m) {
    std::string move = "@@";
    for (int x = 1; x <= 11 && move == "@@"; ++x) {
      for (int y = 2; y <= 22; ++y) {
        if (Cells::IsBoardCell(x, y) && Rules::IsLegalMove(s, Cells::Text(x, y))) {
          move = Cells::Text(x, y);
          break;
        }
      }
    }
    const CellPos cell = *Cells::Parse(move);
    Rules::ApplyMove(s, view, cell.x, cell.y, s.Turn);
    s.Turn = static_cast<std::int16_t>(1 - s.Turn);
    record += move;
  }
  return record;
}

// One program on the fake platform, with an empty settings store unless the
// test fills it before Load.
class Form1Test : public ::testing::Test {
 protected:
  Form1Test()
      : folder_("app-test"),
        network_(loop_),
        socket_(network_.socket()),
        desk_(loop_, *socket_, folder_.string(), MORVANE_ASSETS_DIR) {}

  void start() {
    form_ = std::make_unique<Form1>(desk_.ports(), folder_.string() + "/reverse.wav");
    desk_.attach(*form_);
    form_->Load();
  }

  MatchState& s() { return form_->state(); }

  // The program as a person drives it: a click on the title opens the menu.
  void openMenu() {
    form_->Form_MouseDown(MouseButton::Left, 0, 100, 100);
    form_->Form_MouseUp(MouseButton::Left, 0, 100, 100);
    ASSERT_TRUE(loop_.runUntil([&] { return s().Mode == Mode::Menu; }, 5000));
  }

  void runIdle(std::uint32_t ms) { loop_.runFor(ms); }

  // Stores a kept match of Ann (red) and Bob (blue).
  void storeReview(const std::string& record = LegalRecord(2)) {
    desk_.settings().write("Morvane", "Review", "Score", record);
    desk_.settings().write("Morvane", "Review", "Red Name", "Ann");
    desk_.settings().write("Morvane", "Review", "BlueName", "Bob");
  }

  void startReview() {
    openMenu();
    ASSERT_TRUE(desk_.mnGam(3).enabled());
    form_->Menu_Click(MenuCommand::Mn_gam, 3);
    ASSERT_TRUE(loop_.runUntil([&] { return s().Mode == Mode::Board; }, 5000));
    ASSERT_EQ(s().Selected, Role::Review);
  }

  TempFolder folder_;
  FakeLoop loop_;
  FakeNetwork network_;
  std::unique_ptr<FakeSocket> socket_;
  FakeDesk desk_;
  std::unique_ptr<Form1> form_;
};

TEST_F(Form1Test, LoadWithEmptyStoreShowsNoEntryAndTheTitle) {
  start();
  EXPECT_EQ(desk_.shell().caption(), "Morvane (No Entry)");
  EXPECT_EQ(s().Mode, Mode::Title);
  EXPECT_EQ(s().HoverButton, -1);
  EXPECT_EQ(s().HoverX, -1);
  EXPECT_EQ(s().MyName, "");
  EXPECT_EQ(s().SavedRecord, "");
  EXPECT_EQ(s().Captions[1], "Play as Server");
  EXPECT_EQ(s().Palette[2], 0xFFC0C0);
  EXPECT_FALSE(desk_.timer().enabled());
  EXPECT_EQ(socket_->state(), SocketState::Closed);

  form_->Form_Paint(0, 0, 384, 264);
  // The title's nested rectangles brighten inwards from its corner at (72, 40).
  QtSurface& screen = desk_.screen();
  EXPECT_EQ(rgbOf(screen.pixel(71, 39)), rgbOf(kBack));
  EXPECT_EQ(rgbOf(screen.pixel(72 + 10, 40 + 10)), 0x004A00u);
  for (int y = 0; y < 184; y += 7) {
    for (int x = 0; x < 240; x += 5) {
      ASSERT_EQ(screen.pixel(72 + x, 40 + y), desk_.picBack().pixel(x, y)) << x << "," << y;
    }
  }
}

// An expose redraws the play area inside the exposed rectangle only; the
// rest of the window keeps what was drawn there.
TEST_F(Form1Test, PaintReachesTheExposedRectangleOnly) {
  struct Case {
    bool title;
    int x, y, width, height;
    int left, top, right, bottom;  // the window pixels copied from picBack; empty when right < left
  };
  const Case cases[] = {
      {false, 100, 50, 30, 20, 100, 50, 129, 69},
      {false, 230, 170, 40, 40, 230, 170, 239, 183},  // over the play area's corner
      {false, 248, 8, 129, 25, 0, 0, -1, -1},         // a status label
      {false, 96, 119, 129, 18, 96, 119, 224, 136},   // the text box over the panel
      {true, 60, 30, 20, 20, 72, 40, 79, 49},
      {true, 0, 0, 384, 30, 0, 0, -1, -1},  // above the title picture
  };
  start();
  openMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + (c.title ? " title" : ""));
    s().Mode = c.title ? Mode::Title : Mode::Menu;
    const int areaX = c.title ? 72 : 0;
    const int areaY = c.title ? 40 : 0;
    desk_.screen().fillRect(0, 0, 383, 263, 0x123456);
    form_->Form_Paint(c.x, c.y, c.width, c.height);
    for (int y = 0; y < 264; ++y) {
      for (int x = 0; x < 384; ++x) {
        const bool copied = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
        const Color want = copied ? desk_.picBack().pixel(x - areaX, y - areaY) : 0x123456;
        ASSERT_EQ(rgbOf(desk_.screen().pixel(x, y)), rgbOf(want)) << x << "," << y;
      }
    }
  }
}

// Each frame of a menu reveal, the first one after the title (whose status
// controls appear then and expose their places) and a later one after a
// panel, shows on the play area only what the reveal has copied so far: the
// heading risen i rows out of its slot, the icon row 2i rows out of its own.
TEST_F(Form1Test, EachFrameOfAMenuRevealShowsOnlyTheRisenSlices) {
  desk_.settings().write("Morvane", "User", "ID", "Ann");
  start();
  struct Reveal {
    const char* name;
    std::function<void()> before;   // up to the moment the reveal is asked for
    std::function<void()> trigger;  // asks for it
  };
  const Reveal reveals[] = {
      {"first, from the title", [] {},
       [&] { form_->Form_MouseDown(MouseButton::Left, 0, 100, 100); }},
      {"later, from the server's panel",
       [&] {
         form_->Form_KeyDown('S', 0);
         ASSERT_TRUE(loop_.runUntil([&] { return s().Mode == Mode::Dialog; }, 5000));
       },
       [&] { form_->Form_KeyDown(KeyCode::Escape, 0); }},
  };
  for (const Reveal& reveal : reveals) {
    SCOPED_TRACE(reveal.name);
    reveal.before();
    // Frame i is drawn at start + 20 (i - 1); each capture comes just before
    // the next frame, after the events of the frame's wait.
    const std::uint32_t start = loop_.tickCount();
    std::vector<QImage> frames;
    for (int i = 1; i <= 20; ++i) {
      loop_.postAt(start + 20 * static_cast<std::uint32_t>(i) - 1,
                   [&] { frames.push_back(desk_.screen().image().copy(0, 0, 240, 184)); });
    }
    reveal.trigger();
    ASSERT_EQ(s().Mode, Mode::Menu);
    ASSERT_EQ(static_cast<std::uint32_t>(s().LastTick), start + 400);
    ASSERT_EQ(frames.size(), 20u);
    for (int i = 1; i <= 20; ++i) {
      SCOPED_TRACE("frame " + std::to_string(i));
      QtSurface want(240, 184, kBack);
      want.blit(80, 58 - i, 80, i, desk_.picBack(), 80, 38, RasterOp::Copy);
      want.blit(0, 120 - 2 * i, 240, 2 * i, desk_.picBack(), 0, 80, RasterOp::Copy);
      const QImage& got = frames[static_cast<std::size_t>(i - 1)];
      int wrong = 0;
      for (int y = 0; y < 184; ++y) {
        for (int x = 0; x < 240; ++x) wrong += got.pixel(x, y) != want.image().pixel(x, y);
      }
      EXPECT_EQ(wrong, 0);
    }
  }
}

TEST_F(Form1Test, StoredNameAndRecordAreLoaded) {
  desk_.settings().write("Morvane", "User", "ID", "Ann");
  storeReview(LegalRecord(1));
  start();
  EXPECT_EQ(desk_.shell().caption(), "Morvane - Ann");
  EXPECT_EQ(s().MyName, "Ann");
  EXPECT_EQ(s().SavedRecord, LegalRecord(1));
  EXPECT_TRUE(s().PeerAddress.empty());
}

TEST_F(Form1Test, PaintOutsideTheTitleCopiesThePlayAreaToTheCorner) {
  start();
  openMenu();
  desk_.screen().fillRect(0, 0, 383, 263, 0x123456);
  form_->Form_Paint(0, 0, 384, 264);
  for (int y = 0; y < 184; y += 13) {
    for (int x = 0; x < 240; x += 11) {
      ASSERT_EQ(desk_.screen().pixel(x, y), desk_.picBack().pixel(x, y)) << x << "," << y;
    }
  }
  EXPECT_EQ(rgbOf(desk_.screen().pixel(240, 0)), 0x123456u);
  EXPECT_EQ(rgbOf(desk_.screen().pixel(0, 184)), 0x123456u);
}

TEST_F(Form1Test, ClosingWithTheSocketClosedEndsWithoutAQuestion) {
  start();
  EXPECT_TRUE(form_->Form_QueryUnload());
  EXPECT_TRUE(desk_.shell().questions().empty());
}

TEST_F(Form1Test, ClosingWhileListeningAsksAndNoKeepsListening) {
  desk_.settings().write("Morvane", "User", "ID", "Ann");
  start();
  openMenu();
  form_->Menu_Click(MenuCommand::Mn_gam, 1);
  ASSERT_TRUE(loop_.runUntil([&] { return s().Mode == Mode::Dialog; }, 5000));
  ASSERT_EQ(s().DlgState, Dlg::ServerListening);
  ASSERT_EQ(socket_->state(), SocketState::Listening);

  desk_.shell().pushAnswer(false);
  EXPECT_FALSE(form_->Form_QueryUnload());
  ASSERT_EQ(desk_.shell().questions().size(), 1u);
  EXPECT_EQ(desk_.shell().questions()[0].text, "終了しますか？");
  EXPECT_EQ(desk_.shell().questions()[0].title, "Morvane [切断]");
  EXPECT_EQ(socket_->state(), SocketState::Listening);
  EXPECT_EQ(s().DlgState, Dlg::ServerListening);
  EXPECT_EQ(s().Mode, Mode::Dialog);

  desk_.shell().pushAnswer(true);
  EXPECT_TRUE(form_->Form_QueryUnload());
  EXPECT_EQ(socket_->state(), SocketState::Closed);
}

TEST_F(Form1Test, QuitBehavesLikeTheCloseBox) {
  desk_.settings().write("Morvane", "User", "ID", "Ann");
  start();
  openMenu();
  form_->Menu_Click(MenuCommand::Mn_gam, 1);
  ASSERT_TRUE(loop_.runUntil([&] { return s().Mode == Mode::Dialog; }, 5000));

  desk_.shell().pushAnswer(false);
  form_->Menu_Click(MenuCommand::Mn_qit, 0);
  EXPECT_FALSE(desk_.shell().ended());
  EXPECT_EQ(desk_.shell().questions().size(), 1u);
  EXPECT_EQ(socket_->state(), SocketState::Listening);

  desk_.shell().pushAnswer(true);
  form_->Menu_Click(MenuCommand::Mn_qit, 0);
  EXPECT_TRUE(desk_.shell().ended());
  EXPECT_EQ(socket_->state(), SocketState::Closed);
}

TEST_F(Form1Test, QuitWithTheSocketClosedEndsAtOnce) {
  start();
  form_->Menu_Click(MenuCommand::Mn_qit, 0);
  EXPECT_TRUE(desk_.shell().ended());
  EXPECT_TRUE(desk_.shell().questions().empty());
}

TEST_F(Form1Test, VersionShowsTheAboutBox) {
  start();
  form_->Menu_Click(MenuCommand::Mn_ver, 0);
  EXPECT_EQ(desk_.shell().aboutCount(), 1);
}

TEST_F(Form1Test, ReviewStartsWithItsCommandsShown) {
  storeReview();
  start();
  startReview();
  EXPECT_TRUE(desk_.mnAtf().visible());
  EXPECT_TRUE(desk_.mnRst().visible());
  EXPECT_TRUE(desk_.mnExr().visible());
  EXPECT_EQ(s().ReviewPos, 0);
  EXPECT_EQ(desk_.lblState(0).caption(), "Ann");
}

TEST_F(Form1Test, AutoForwardReplaysAndRestartGoesBackToTheFirstMove) {
  storeReview();
  start();
  startReview();
  form_->Menu_Click(MenuCommand::Mn_atf, 0);
  EXPECT_TRUE(desk_.timer().enabled());
  ASSERT_TRUE(loop_.runUntil([&] { return s().ReviewPos == 1 && s().Mode == Mode::Board; }, 5000));

  form_->Menu_Click(MenuCommand::Mn_rst, 0);
  EXPECT_FALSE(desk_.timer().enabled());
  EXPECT_EQ(s().ReviewPos, 0);
  EXPECT_EQ(s().GameRecord, "0");
  EXPECT_EQ(s().Mode, Mode::Board);
}

TEST_F(Form1Test, PopupCommandsDriveTheReplay) {
  storeReview();
  start();
  startReview();
  form_->Menu_Click(MenuCommand::Mn_atf2, 0);
  EXPECT_TRUE(desk_.timer().enabled());
  ASSERT_TRUE(loop_.runUntil([&] { return s().ReviewPos == 2 && s().Mode == Mode::Board; }, 5000));

  // The end of the record stops auto-forward; Restart begins again.
  ASSERT_TRUE(loop_.runUntil([&] { return !desk_.timer().enabled(); }, 5000));
  form_->Menu_Click(MenuCommand::Mn_rst2, 0);
  EXPECT_EQ(s().ReviewPos, 0);
  EXPECT_EQ(s().Mode, Mode::Board);
  form_->Menu_Click(MenuCommand::Mn_atf2, 0);
  EXPECT_TRUE(desk_.timer().enabled());

  form_->Menu_Click(MenuCommand::Mn_exr2, 0);
  EXPECT_FALSE(desk_.timer().enabled());
  EXPECT_FALSE(desk_.mnAtf().visible());
  EXPECT_FALSE(desk_.mnRst().visible());
  EXPECT_FALSE(desk_.mnExr().visible());
  EXPECT_EQ(s().Mode, Mode::Menu);
}

TEST_F(Form1Test, ExitReviewShowsTheMenu) {
  storeReview();
  start();
  startReview();
  form_->Menu_Click(MenuCommand::Mn_exr, 0);
  EXPECT_FALSE(desk_.mnAtf().visible());
  EXPECT_FALSE(desk_.mnExr().visible());
  EXPECT_EQ(s().Mode, Mode::Menu);
  EXPECT_TRUE(desk_.mnGam(3).visible());
}

// Restart and Exit Review from the menu bar while a move animates only stop
// auto-forward; the replay goes on from where it is.
TEST_F(Form1Test, RestartAndExitDuringAnAnimationOnlyStopAutoForward) {
  storeReview();
  start();
  startReview();
  form_->Menu_Click(MenuCommand::Mn_atf, 0);
  int seenBusy = 0;
  // The first tick (80 ms) starts the first move's flip (18 x 30 ms); the
  // commands run nested in its frames.
  loop_.postAt(loop_.tickCount() + 300, [&] {
    seenBusy += s().Mode == Mode::Busy;
    form_->Menu_Click(MenuCommand::Mn_rst, 0);
  });
  loop_.postAt(loop_.tickCount() + 320, [&] {
    seenBusy += s().Mode == Mode::Busy;
    form_->Menu_Click(MenuCommand::Mn_exr, 0);
  });
  runIdle(1500);
  EXPECT_EQ(seenBusy, 2);
  EXPECT_FALSE(desk_.timer().enabled());
  EXPECT_EQ(s().ReviewPos, 1);
  EXPECT_TRUE(desk_.mnAtf().visible());
  EXPECT_TRUE(desk_.mnExr().visible());
}

// A role chosen from the menu bar while the menu slides in takes effect once
// the slide has ended: the Entry panel stands, not the menu.
TEST_F(Form1Test, RoleChosenDuringTheMenuRevealRunsAfterIt) {
  start();
  form_->Form_MouseDown(MouseButton::Left, 0, 100, 100);  // starts the reveal...
  // ... which has ended here; choose during a second reveal instead.
  ASSERT_EQ(s().Mode, Mode::Menu);
  bool chosenWhileBusy = false;
  form_->Menu_Click(MenuCommand::Mn_gam, 0);
  ASSERT_TRUE(loop_.runUntil([&] { return s().Mode == Mode::Dialog; }, 5000));
  ASSERT_EQ(s().DlgState, Dlg::Entry);
  // Cancel the entry: the menu reveals again; choose Entry during it.
  loop_.postAt(loop_.tickCount() + 150, [&] {
    chosenWhileBusy = s().Mode == Mode::Busy;
    form_->Menu_Click(MenuCommand::Mn_gam, 0);
  });
  form_->Form_KeyDown(KeyCode::Escape, 0);
  ASSERT_TRUE(loop_.runUntil([&] { return s().Mode != Mode::Busy; }, 5000));
  runIdle(1000);
  EXPECT_TRUE(chosenWhileBusy);
  EXPECT_EQ(s().DlgState, Dlg::Entry);
  EXPECT_EQ(s().Mode, Mode::Dialog);
  EXPECT_TRUE(desk_.mnGam(0).checked());
}

}  // namespace
}  // namespace morvane
