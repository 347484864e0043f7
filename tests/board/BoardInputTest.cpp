/*
 * Sends pointer, mouse and key events to BoardScreen and checks the hovered cell, the pointer
 * shape, the timer and the recorded procedure calls. MouseMove turns a position into HoverX and
 * HoverY, with HoverX -1 when the cell is no move for the local player. Clicks and Enter then act
 * on that stored cell, not on the coordinates they bring, so the order of the events matters.
 * During an animation the pointer and the arrow keys have no effect.
 */
#include <vector>

#include "tests/board/BoardFixture.h"

namespace morvane::test {
namespace {

// A wantX of -1 means that no cell may be chosen; wantY is then not compared and serves only to
// place a mark made by hand.
struct PointerCase {
  int x;
  int y;
  bool forceLegal;  // mark the cell under the pointer legal by hand
  int wantX;
  int wantY;
};

class PointerTest : public BoardFixture, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(PointerTest, HitTestPicksTheCellUnderThePointer) {
  const PointerCase& pc = GetParam();
  startPosition();  // red to move on the server
  // A forced case without a wanted cell marks column 12, to show that the mark alone doesn't make
  // that column playable.
  if (pc.forceLegal) s.LegalMap[pc.wantX > 0 ? pc.wantX : 12][pc.wantY] = true;
  // A shape that neither outcome expects, so a MouseMove that leaves the pointer alone fails in
  // both branches.
  desk.shell().setPointer(Pointer::UpArrow);

  board.MouseMove(pc.x, pc.y);

  if (pc.wantX > 0) {
    EXPECT_EQ(s.HoverX, pc.wantX);
    EXPECT_EQ(s.HoverY, pc.wantY);
    EXPECT_EQ(desk.shell().pointer(), Pointer::Crosshair);
  } else {
    EXPECT_EQ(s.HoverX, -1);
    EXPECT_EQ(desk.shell().pointer(), Pointer::Arrow);
  }
}

// Cell (x, y) takes the pixels 20x - 10 to 20x + 9 across and 8y - 8 to 8y + 7 down. So x 109 is
// the last pixel of column 5 and x 110 the first of column 6, and y 64 belongs to row 9 in column
// 5 but to row 8 in column 6.
INSTANTIATE_TEST_SUITE_P(
    Cells, PointerTest,
    ::testing::Values(PointerCase{109, 64, false, 5, 9},    // legal for red
                      PointerCase{110, 64, false, 6, 8},    // legal for red
                      PointerCase{89, 64, true, 4, 8},      // even column, marked legal
                      PointerCase{89, 64, false, -1, 8},    // (4, 8) is no move of red
                      PointerCase{120, 96, false, -1, 12},  // the neutral stone
                      PointerCase{120, 80, false, -1, 10},  // occupied
                      PointerCase{230, 90, true, -1, 12},   // column 12, even when marked
                      PointerCase{109, 2, false, -1, 1},    // row 1 is above the board
                      PointerCase{0, 0, false, -1, 0}));

TEST_F(BoardFixture, CrosshairOnlyForTheSideToMove) {
  startPosition(Role::Server, 0);
  board.MouseMove(110, 64);  // (6, 8)
  EXPECT_EQ(desk.shell().pointer(), Pointer::Crosshair);
  board.MouseMove(120, 80);  // (6, 10)
  EXPECT_EQ(desk.shell().pointer(), Pointer::Arrow);

  // The client's map holds blue's moves, but red is to move.
  startPosition(Role::Client, 1);
  // Only the turn changes and the legal map stays as it was computed for blue. The assertion below
  // makes sure that the map alone would allow the cell.
  s.Turn = 0;
  ASSERT_TRUE(s.LegalMap[5][9]);
  board.MouseMove(109, 64);
  EXPECT_EQ(s.HoverX, -1);
  EXPECT_EQ(desk.shell().pointer(), Pointer::Arrow);
  s.Turn = 1;
  board.MouseMove(109, 64);
  EXPECT_EQ(s.HoverX, 5);
  EXPECT_EQ(desk.shell().pointer(), Pointer::Crosshair);

  // A replay marks nothing.
  s.Selected = Role::Review;
  // With each cell marked legal, only the role can be what prevents a hover.
  for (auto& column : s.LegalMap) column.fill(true);
  for (int turn = 0; turn < 2; ++turn) {
    s.Turn = static_cast<std::int16_t>(turn);
    board.MouseMove(109, 64);
    EXPECT_EQ(s.HoverX, -1);
  }
}

TEST_F(BoardFixture, PointerDuringAnAnimationChangesNothing) {
  startPosition();
  board.MouseMove(110, 64);
  s.Mode = Mode::Busy;
  // Far off the cell: a pointer move that was handled would clear HoverX.
  board.MouseMove(300, 300);
  EXPECT_EQ(s.HoverX, 6);
  EXPECT_EQ(s.HoverY, 8);
  EXPECT_EQ(desk.shell().pointer(), Pointer::Crosshair);
}

// One input with the state before it and the expected result. Rows with mode 4 are the busy ones,
// and selected 3 is the replay. popups counts the menus opened.
struct ClickCase {
  const char* name;
  int mode;
  int selected;
  int hoverX;
  bool timerOn;
  int button;  // 0 for the Enter key
  int shift;
  std::vector<std::string> calls;
  bool timerAfter;
  int popups;
};

class ClickTest : public BoardFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickTest, ButtonsAndEnter) {
  const ClickCase& cc = GetParam();
  startPosition(cc.selected, 0);
  // The cursor rests where the pointer chose HoverX: Alt with a key sets it
  // there again, and the pointer move that follows recomputes the cell.
  desk.shell().setCursorPos(cc.hoverX >= 0 ? ScreenPoint{110, 64} : ScreenPoint{0, 0});
  // Mode and hover cell are set after the cursor is placed, so that a pointer move caused by
  // placing it can't overwrite them.
  s.Mode = static_cast<std::int16_t>(cc.mode);
  s.HoverX = static_cast<std::int16_t>(cc.hoverX);
  s.HoverY = 8;
  desk.timer().setEnabled(cc.timerOn);
  // Starts as true, so the check below also fails if the popup never runs its action.
  bool timerDuringPopup = true;
  // Runs while the popup is open and records whether the replay was already halted by then.
  desk.shell().setPopupAction([&] { timerDuringPopup = desk.timer().enabled(); });

  if (cc.button == 0) {
    board.KeyDown(KeyCode::Enter, cc.shift);
  } else {
    board.MouseDown(cc.button, 110, 64);
  }

  EXPECT_EQ(procs.calls, cc.calls);
  EXPECT_EQ(desk.timer().enabled(), cc.timerAfter);
  EXPECT_EQ(desk.shell().popupCount(), cc.popups);
  if (cc.popups > 0) {
    EXPECT_FALSE(timerDuringPopup);
  }
}

using V = std::vector<std::string>;
// In a replay, a running timer means that a click or Enter only stops it; the next one steps. The
// right button stops it too and opens the popup instead of stepping. In a match the timer is left
// running, either of the tested buttons plays the hovered cell, and Enter does so only with Alt.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ClickTest,
    ::testing::Values(
        ClickCase{"MatchClickOnLegalCell", 3, 1, 6, true, MouseButton::Left, 0, V{"PlayOwnMove"},
                  true, 0},
        ClickCase{"MatchRightClickOnLegalCell", 3, 2, 6, true, MouseButton::Right, 0,
                  V{"PlayOwnMove"}, true, 0},
        ClickCase{"MatchClickOffCell", 3, 1, -1, true, MouseButton::Left, 0, V{}, true, 0},
        ClickCase{"MatchClickWhileBusy", 4, 1, 6, true, MouseButton::Left, 0, V{}, true, 0},
        ClickCase{"ReplayClickSteps", 3, 3, -1, false, MouseButton::Left, 0, V{"ReviewStep"}, false,
                  0},
        ClickCase{"ReplayClickStopsAuto", 3, 3, -1, true, MouseButton::Middle, 0, V{}, false, 0},
        ClickCase{"ReplayRightClickPopup", 3, 3, -1, true, MouseButton::Right, 0, V{}, false, 1},
        ClickCase{"ReplayRightClickPopupOff", 3, 3, -1, false, MouseButton::Right, 0, V{}, false,
                  1},
        ClickCase{"ReplayBusyStopsAuto", 4, 3, -1, true, MouseButton::Left, 0, V{}, false, 0},
        ClickCase{"ReplayBusyNoStep", 4, 3, -1, false, MouseButton::Left, 0, V{}, false, 0},
        ClickCase{"ReplayEnterSteps", 3, 3, -1, false, 0, 0, V{"ReviewStep"}, false, 0},
        ClickCase{"ReplayEnterStopsAuto", 3, 3, -1, true, 0, 0, V{}, false, 0},
        ClickCase{"ReplayEnterBusy", 4, 3, -1, false, 0, 0, V{}, false, 0},
        ClickCase{"MatchEnterNeedsAlt", 3, 1, 6, true, 0, 0, V{}, true, 0},
        ClickCase{"MatchAltEnterPlays", 3, 1, 6, true, 0, ShiftState::Alt, V{"PlayOwnMove"}, true,
                  0},
        ClickCase{"MatchAltEnterOffCell", 3, 1, -1, true, 0, ShiftState::Alt, V{}, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardFixture, AltArrowsMoveTheCursorByCells) {
  startPosition();
  // The cursor is kept in screen coordinates, so an origin other than zero shows whether the
  // window's place is taken into account.
  desk.shell().setWindowOrigin({300, 200});
  desk.shell().setCursorPos({300 + 89, 200 + 48});  // over (4, 6)
  EXPECT_EQ(s.HoverX, -1);

  // Right moves the cursor 20 px and Down 16 px: (89, 48) becomes (109, 64), the last column and
  // first line of cell (5, 9).
  board.KeyDown(KeyCode::Right, ShiftState::Alt);
  board.KeyDown(KeyCode::Down, ShiftState::Alt);
  EXPECT_EQ(desk.shell().cursorPos().x, 300 + 109);
  EXPECT_EQ(desk.shell().cursorPos().y, 200 + 64);
  // The pointer move that followed chose (5, 9), a move of red.
  EXPECT_EQ(s.HoverX, 5);
  EXPECT_EQ(s.HoverY, 9);

  // Alt with a key that is no arrow leaves the cursor where it is.
  board.KeyDown('A', ShiftState::Alt);
  EXPECT_EQ(desk.shell().cursorPos().x, 300 + 109);
  EXPECT_EQ(desk.shell().cursorPos().y, 200 + 64);
  board.KeyDown(KeyCode::Right, 0);  // without Alt
  EXPECT_EQ(desk.shell().cursorPos().x, 300 + 109);

  // Shift held together with Alt must not stop the move, so Alt has to be tested as one bit of the
  // state.
  board.KeyDown(KeyCode::Left, ShiftState::Alt | ShiftState::Shift);
  board.KeyDown(KeyCode::Up, ShiftState::Alt);
  EXPECT_EQ(desk.shell().cursorPos().x, 300 + 89);
  EXPECT_EQ(desk.shell().cursorPos().y, 200 + 48);
  EXPECT_TRUE(procs.calls.empty());

  // Keys do nothing during an animation.
  s.Mode = Mode::Busy;
  board.KeyDown(KeyCode::Right, ShiftState::Alt);
  EXPECT_EQ(desk.shell().cursorPos().x, 300 + 89);
}

}  // namespace
}  // namespace morvane::test
