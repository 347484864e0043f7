/*
 * Drives Timer1_Timer, once through the fake loop and otherwise by direct calls, and checks what a
 * tick does to the clocks, the turn marker and the "Wait..." notice. Ticks[0] and Ticks[1] count
 * the two players' thinking and Ticks[2] the whole match. A tick acts according to the mode, the
 * role and the side to move, so the tests set these first and then look for changes, or for their
 * absence, in the state and on the window.
 */
#include <QImage>
#include <QRect>
#include <vector>

#include "tests/board/BoardFixture.h"

namespace morvane::test {
namespace {

struct ClockCase {
  std::int32_t seconds;
  const char* text;
};

class FormatClockTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(FormatClockTest, HoursMinutesSeconds) {
  EXPECT_EQ(BoardScreen::FormatClock(GetParam().seconds), GetParam().text);
}

// 3725 is 1 h 2 min 5 s. Hours below 10 get a leading blank, but from 100 hours on only the last
// two digits remain and are filled with a zero: 363661 s is 101:01:01 and shows as 01:01:01.
INSTANTIATE_TEST_SUITE_P(Table, FormatClockTest,
                         ::testing::Values(ClockCase{0, " 0:00:00"}, ClockCase{59, " 0:00:59"},
                                           ClockCase{60, " 0:01:00"}, ClockCase{3599, " 0:59:59"},
                                           ClockCase{3725, " 1:02:05"},
                                           ClockCase{36000, "10:00:00"},
                                           ClockCase{359999, "99:59:59"},
                                           ClockCase{360000, "00:00:00"},
                                           ClockCase{363661, "01:01:01"}));

TEST_F(BoardFixture, TwentyFiveTicksOfRedThinking) {
  openedBoard(Role::Server, 0);
  board.setUpMatch();
  // Set after setUpMatch, which starts the captions at zero. Different start values show which
  // counters a tick moves.
  s.Ticks = {0, 600, 7};
  desk.lblState(4).setCaption(" 0:01:00");

  // The timer fires every 80 ms of loop time, so this gives exactly 19 ticks.
  loop.runFor(19 * 80);
  ASSERT_EQ(desk.timer().tickCount(), 19);
  // The captions fit ten ticks to a second, rounded down: 19 ticks show 1 second, 20 and 25 show
  // 2, and a match count of 32 shows 3.
  EXPECT_EQ(desk.lblState(1).caption(), " 0:00:01");
  loop.runFor(80);
  EXPECT_EQ(desk.lblState(1).caption(), " 0:00:02");
  loop.runFor(5 * 80);
  ASSERT_EQ(desk.timer().tickCount(), 25);

  EXPECT_EQ(desk.lblState(1).caption(), " 0:00:02");
  EXPECT_EQ(desk.lblState(4).caption(), " 0:01:00");
  EXPECT_EQ(s.Ticks[0], 25);
  EXPECT_EQ(s.Ticks[1], 600);
  // The match counter goes on from its own start value: 7 + 25.
  EXPECT_EQ(s.Ticks[2], 32);
  EXPECT_EQ(desk.lblState(6).caption(), "Play Time :  0:00:03");
}

// What the window repaints on a tick is what the tick changed on the window's
// surface: the turn marker's box, and in the play area only the "Wait..."
// notice while the opponent thinks; a tick that changes nothing asks for
// nothing.
TEST_F(BoardFixture, ATickChangesOnlyTheMarkerAndTheWaitNotice) {
  const QRect playArea(0, 0, 240, 184);
  std::vector<QRect> changed;
  desk.screen().setChangeCallback([&](const QRect& r) { changed.push_back(r); });
  struct Case {
    const char* who;
    int turn;
    QRect marker;
    bool waits;
  };
  for (const Case& c : {Case{"own turn", 0, QRect(248, 40, 16, 8), false},
                        Case{"opponent's turn", 1, QRect(248, 104, 16, 8), true}}) {
    // In the second round the callback is already installed, so opening the board reports
    // rectangles too; the clear before each tick discards them.
    openedBoard(Role::Server, c.turn);
    // The marker has 12 frames, so 24 ticks take it round twice.
    for (int tick = 0; tick < 24; ++tick) {
      changed.clear();
      board.Timer1_Timer();
      ASSERT_FALSE(changed.empty()) << c.who << ", tick " << tick << ": the marker turns";
      for (const QRect& r : changed) {
        if (c.marker.contains(r)) continue;
        EXPECT_TRUE(c.waits) << c.who << ", tick " << tick << ": repaint outside the marker";
        // "Wait..." at 16 pt from (8, 0).
        EXPECT_TRUE(QRect(8, 0, 80, 24).contains(r))
            << c.who << ", tick " << tick << ": " << r.x() << "," << r.y() << " " << r.width()
            << "x" << r.height();
      }
      if (!c.waits) {
        for (const QRect& r : changed) EXPECT_FALSE(r.intersects(playArea)) << c.who;
      }
    }
  }
  // Outside the board screen a tick draws nothing and asks for no repaint.
  changed.clear();
  s.Mode = Mode::Busy;
  board.Timer1_Timer();
  EXPECT_TRUE(changed.empty());
  // The callback refers to the local vector, while the desk belongs to the fixture and outlives
  // this body, so it must be removed here.
  desk.screen().setChangeCallback({});
}

// The same tick is sent in four modes; neither counters, marker, picture nor procedures may react.
TEST_F(BoardFixture, TicksOutsideTheBoardDoNothing) {
  openedBoard(Role::Server, 0);
  s.MarkerFrame = 3;
  const QImage before = desk.screen().image().copy();
  for (int mode : {Mode::Title, Mode::Menu, Mode::Dialog, Mode::Busy}) {
    s.Mode = static_cast<std::int16_t>(mode);
    board.Timer1_Timer();
  }
  EXPECT_EQ(s.Ticks, (std::array<std::int32_t, 3>{0, 0, 0}));
  EXPECT_EQ(s.MarkerFrame, 3);
  EXPECT_EQ(desk.screen().image(), before);
  EXPECT_TRUE(procs.calls.empty());
}

TEST_F(BoardFixture, TickWithNoPlayerToMoveTouchesNoClock) {
  openedBoard(Role::Server, 0);
  const QImage before = desk.screen().image().copy();
  // The palette is compared as well, since a change there need not show in the picture.
  const auto palette = s.Palette;
  // The mode is still the board's, so here only the value of Turn holds the tick back.
  for (int turn : {-1, 2, 3}) {
    s.Turn = static_cast<std::int16_t>(turn);
    board.Timer1_Timer();
  }
  EXPECT_EQ(s.Ticks, (std::array<std::int32_t, 3>{0, 0, 0}));
  EXPECT_EQ(s.Palette, palette);
  EXPECT_EQ(desk.screen().image(), before);
}

// In a replay a tick calls ReviewStep and nothing else. The recording procedures draw nothing, so
// the picture has to stay the same.
TEST_F(BoardFixture, ReplayTickStepsOnly) {
  openedBoard(Role::Review, 0);
  s.MarkerFrame = 3;
  const QImage before = desk.screen().image().copy();
  board.Timer1_Timer();
  EXPECT_EQ(procs.calls, (std::vector<std::string>{"ReviewStep"}));
  EXPECT_EQ(s.MarkerFrame, 3);
  EXPECT_EQ(s.Ticks, (std::array<std::int32_t, 3>{0, 0, 0}));
  EXPECT_EQ(desk.screen().image(), before);
}

// The local player is to move when selected is turn + 1, which is the case in the rows whose wait
// colour is 0.
struct MarkerCase {
  int selected;
  int turn;
  int frameBefore;
  int frameAfter;
  Color wait;  // 0 when it is the local player's turn
};

class MarkerTest : public BoardFixture, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(MarkerTest, MarkerSpinsAndWaitFadesOnTheOpponentsTurn) {
  ASSERT_TRUE(desk.sheetLoaded());
  const MarkerCase& mc = GetParam();
  openedBoard(mc.selected, mc.turn);
  s.MarkerFrame = static_cast<std::int16_t>(mc.frameBefore);
  // The notice is drawn in this strip, so its old content shows later what was left alone.
  const QImage strip = desk.screen().image().copy(0, 0, 240, 24);

  board.Timer1_Timer();

  EXPECT_EQ(s.MarkerFrame, mc.frameAfter);
  EXPECT_TRUE(sameBlock(desk.screen(), 248, 40 + 64 * mc.turn, sheet(),
                        Sprites::MarkerX(mc.frameAfter), Sprites::MarkerY, 16, 8));
  // The markers stand 64 px apart, at y 40 for turn 0 and y 104 for turn 1; the idle side must
  // show plain background.
  EXPECT_EQ(rgbOf(desk.screen().pixel(248, 40 + 64 * (1 - mc.turn))), rgbOf(BackColor));
  if (mc.wait != 0) {
    EXPECT_TRUE(printedAt(desk.screen(), 8, 0, 16, mc.wait, "Wait..."));
    EXPECT_EQ(desk.screen().image().copy(0, 0, 8, 24), strip.copy(0, 0, 8, 24));
    savePlayArea("wait.png");
  } else {
    EXPECT_EQ(desk.screen().image().copy(0, 0, 240, 24), strip);
  }
  EXPECT_EQ(s.Ticks[mc.turn], 1);
  EXPECT_EQ(s.Ticks[1 - mc.turn], 0);
  EXPECT_EQ(s.Ticks[2], 1);
}

// The colours fit a fade of 0x10 per channel and frame: 0xC0C0FF at frame 0 becomes 0x7070AF at
// frame 5, and 0xAF7070 at frame 5 becomes 0x4F1010 at frame 11. After frame 11 the marker starts
// again at 0.
INSTANTIATE_TEST_SUITE_P(Sides, MarkerTest,
                         ::testing::Values(MarkerCase{2, 0, 4, 5, 0xAF7070},
                                           MarkerCase{2, 0, 10, 11, 0x4F1010},
                                           MarkerCase{1, 1, 4, 5, 0x7070AF},
                                           MarkerCase{1, 1, 11, 0, 0xC0C0FF},
                                           MarkerCase{1, 0, 4, 5, 0}, MarkerCase{2, 1, 11, 0, 0}));

}  // namespace
}  // namespace morvane::test
