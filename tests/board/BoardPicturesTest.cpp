/*
 * Checks the pictures BoardScreen draws, by comparing blocks of the window, picBack and picAction
 * with the sprite sheet and with each other. The board is kept in picBack and copied from there to
 * the window. Animations run the fake loop inside the call and return only when finished, so a
 * test that looks at a frame halfway posts its check to the loop before it starts the animation.
 * Flags and counters filled by these checks are tested afterwards, to prove that they ran.
 */
#include <QImage>
#include <cmath>
#include <string>
#include <vector>

#include "tests/board/BoardFixture.h"
#include "tests/board/CountingSurface.h"

namespace morvane::test {
namespace {

using Sprites::FrameX;

// A cell of the start position and the top-left corner of its face on the sheet.
struct Stone {
  int x;
  int y;
  int imageX;
  int imageY;
};

TEST_F(BoardFixture, OpeningGrowsFromTheCentreAndShowsTheStartStones) {
  ASSERT_TRUE(desk.sheetLoaded());
  startPosition();
  desk.shell().setPointer(Pointer::Crosshair);
  const std::uint32_t t0 = loop.tickCount();

  // Stays -1 if the posted check never runs, which can't pass for a pixel count.
  int greenAtFrame0 = -1;
  // Frame c is on the window until its frame wait ends at t0 + 30 (c + 1).
  loop.postAt(t0 + 30,
              [&] { greenAtFrame0 = countColour(desk.screen(), 0, 0, 240, 184, 0x00FF00); });
  bool frame20Checked = false;
  // Falls at the end of frame 20's wait. The sizes tested fit a revealed block 6c wide and 4c + 24
  // high in frame c: 120 x 104 here, 0 x 24 in frame 0, and the full 240 x 184 at c = 40.
  loop.postAt(t0 + 30 * 21, [&] {
    frame20Checked = true;
    const Surface& w = desk.screen();
    EXPECT_TRUE(sameBlock(w, 60, 40, desk.picAction(), 60, 40, 120, 104));
    // The outline lies one pixel outside the block, whose pixels are x 60 to 179 and y 40 to 143;
    // the corners are included.
    for (int x = 59; x <= 180; ++x) {
      EXPECT_EQ(rgbOf(w.pixel(x, 39)), 0x00FF00u) << x;
      EXPECT_EQ(rgbOf(w.pixel(x, 144)), 0x00FF00u) << x;
    }
    for (int y = 39; y <= 144; ++y) {
      EXPECT_EQ(rgbOf(w.pixel(59, y)), 0x00FF00u) << y;
      EXPECT_EQ(rgbOf(w.pixel(180, y)), 0x00FF00u) << y;
    }
    EXPECT_EQ(w.pixel(30, 20), BackColor);  // not revealed yet
    savePlayArea("opening-frame20.png");
  });

  board.openBoard();

  EXPECT_EQ(greenAtFrame0, 2 * 26);  // frame 0 copies nothing and shows a 2 x 26 outline
  EXPECT_TRUE(frame20Checked);
  EXPECT_EQ(desk.shell().pointer(), Pointer::Arrow);
  EXPECT_EQ(s.Mode, Mode::Busy);  // StartBoard sets the mode afterwards
  EXPECT_TRUE(sameBlock(desk.picBack(), 0, 0, desk.picAction(), 0, 0, 240, 184));
  // The last frame covers the whole play area without an outline.
  EXPECT_TRUE(sameBlock(desk.screen(), 0, 0, desk.picBack(), 0, 0, 240, 184));

  const std::vector<Stone> stones = {
      {5, 11, FrameX(0), Sprites::DiscRow},  {7, 11, FrameX(0), Sprites::DiscRow},
      {6, 14, FrameX(0), Sprites::DiscRow},  {6, 10, FrameX(18), Sprites::DiscRow},
      {5, 13, FrameX(18), Sprites::DiscRow}, {7, 13, FrameX(18), Sprites::DiscRow},
      {6, 12, FrameX(0), Sprites::StoneRow},
  };
  // If the two faces were equal inside the mask, the checks below would pass with the colours
  // swapped.
  ASSERT_TRUE(framesDiffer(FrameX(0), 0, FrameX(18), 0, 0)) << "red and blue faces look alike";
  // All seven are compared through the mask at sheet x 0, since both resting frames share one
  // mask.
  for (const Stone& st : stones) {
    EXPECT_TRUE(faceAt(desk.picBack(), st.x, st.y, st.imageX, st.imageY, 0));
  }
  // Empty cells carry no disc.
  EXPECT_FALSE(faceAt(desk.picBack(), 6, 8, FrameX(0), 0, 0));
  EXPECT_FALSE(faceAt(desk.picBack(), 6, 16, FrameX(18), 0, 0));
  // The empty cell picture is drawn at (20x - 15, 8y - 8): its centre pixel
  // shows the cell image where its mask is black.
  const int cu = 15;
  // For cell (6, 4) the picture starts at (105, 24), so this centre pixel lands on (120, 32).
  const int cv = 8;
  ASSERT_EQ(rgbOf(sheet().pixel(Sprites::CellMaskX + cu, Sprites::CellMaskY + cv)), 0u);
  EXPECT_EQ(desk.picBack().pixel(20 * 6 - 15 + cu, 8 * 4 - 8 + cv),
            sheet().pixel(Sprites::CellImageX + cu, Sprites::CellImageY + cv));
  savePlayArea("opening.png");
}

// One move and the cells it turns over. finalFrame is the resting frame of the mover's colour, 0
// for red and 18 for blue.
struct FlipCase {
  const char* name;
  int mover;
  int x;
  int y;
  struct Turned {
    int c;
    int r;
    bool neutral;
  };
  // Listed in drawing order, since the test takes a later entry to be painted over an earlier one.
  std::vector<Turned> turned;
  int finalFrame;
};

class FlipTest : public BoardFixture, public ::testing::WithParamInterface<FlipCase> {};

// The sheet frame shown in flip frame i: red runs 17 down to 0, blue 1 up to 18.
int frameShown(int mover, int i) { return mover == 0 ? 17 - i : i + 1; }

TEST_P(FlipTest, EveryTurnedCellRunsTheMoversFrames) {
  ASSERT_TRUE(desk.sheetLoaded());
  const FlipCase& fc = GetParam();
  openedBoard(Role::Server, fc.mover);
  // Makes sure that running the frames in the wrong direction would be noticed.
  ASSERT_TRUE(framesDiffer(FrameX(1), 0, FrameX(17), 0, FrameX(1)));

  const std::uint32_t t1 = loop.tickCount();
  std::vector<std::size_t> soundsAtFrame;
  // One check for the end of each 30 ms frame. i is captured by value because the checks run long
  // after this loop has ended.
  for (int i = 0; i < 18; ++i) {
    loop.postAt(t1 + 30 * (i + 1), [&, i] {
      soundsAtFrame.push_back(desk.sound().played().size());
      const int f = frameShown(fc.mover, i);
      for (std::size_t k = 0; k < fc.turned.size(); ++k) {
        const auto& t = fc.turned[k];
        // A cell two rows below, drawn later, covers the lower edge.
        int lastRow = Sprites::FrameHeight;
        for (std::size_t j = k + 1; j < fc.turned.size(); ++j)
          if (fc.turned[j].c == t.c && fc.turned[j].r == t.r + 2) lastRow = 16;
        EXPECT_TRUE(faceAt(desk.screen(), t.c, t.r, FrameX(f),
                           t.neutral ? Sprites::StoneRow : Sprites::DiscRow, FrameX(f), lastRow))
            << "frame " << i;
      }
      if (i == 8) savePlayArea(std::string("flip-") + fc.name + "-mid.png");
    });
  }

  // Runs the whole animation, and with it the posted checks, before it returns.
  Rules::ApplyMove(s, board, fc.x, fc.y, fc.mover);

  ASSERT_EQ(soundsAtFrame.size(), 18u);
  EXPECT_EQ(soundsAtFrame.front(), 1u);  // the sound starts before the first frame
  ASSERT_EQ(desk.sound().played().size(), 1u);
  EXPECT_EQ(desk.sound().played()[0], kSoundPath);

  const int face = FrameX(fc.finalFrame);
  // The placed disc is no turned cell: it rests at frame 0 for red or 18 for blue and is compared
  // through the shared resting mask.
  EXPECT_TRUE(faceAt(desk.picBack(), fc.x, fc.y, FrameX(18 * fc.mover), Sprites::DiscRow, 0));
  for (const auto& t : fc.turned) {
    EXPECT_TRUE(faceAt(desk.picBack(), t.c, t.r, face,
                       t.neutral ? Sprites::StoneRow : Sprites::DiscRow, face));
  }
  EXPECT_TRUE(sameBlock(desk.screen(), 0, 0, desk.picBack(), 0, 0, 240, 184));
  savePlayArea(std::string("flip-") + fc.name + "-after.png");
}

// Red at (6, 8) closes a line down the column with its disc at (6, 14). Blue at (4, 10) closes a
// diagonal with its disc at (7, 13). Both lines cross the neutral stone at (6, 12), so each case
// covers a disc and the stone.
INSTANTIATE_TEST_SUITE_P(
    Movers, FlipTest,
    ::testing::Values(FlipCase{"red", 0, 6, 8, {{6, 10, false}, {6, 12, true}}, 0},
                      FlipCase{"blue", 1, 4, 10, {{5, 11, false}, {6, 12, true}}, 18}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardFixture, FlipCellsOffTheBoardAreSkipped) {
  ASSERT_TRUE(desk.sheetLoaded());
  openedBoard();
  // playFlip is called directly here, without ApplyMove, so the test enters the cell's new colour
  // itself.
  s.Board[6][10] = Cell::Red;
  // Only (6, 10) is a board cell; the others lie off the board or off the grid.
  board.playFlip(0, {{0, 0}, {1, 1}, {6, 10}, {26, 58}, {63, 63}, {-1, -1}, {6, 25}});
  EXPECT_TRUE(faceAt(desk.picBack(), 6, 10, FrameX(0), Sprites::DiscRow, 0));
  // One sound for the whole call, however many cells are listed.
  EXPECT_EQ(desk.sound().played().size(), 1u);
}

TEST_F(BoardFixture, NewDiscAndEmptyCellRedrawOnPicBack) {
  ASSERT_TRUE(desk.sheetLoaded());
  openedBoard();
  // The last argument is the player: 1 gives the blue resting face, frame 18.
  board.drawNewDisc(6, 8, 1);
  EXPECT_TRUE(faceAt(desk.picBack(), 6, 8, FrameX(18), Sprites::DiscRow, 0));
  board.redrawEmptyCell(6, 10);  // removes the resting blue disc
  EXPECT_FALSE(faceAt(desk.picBack(), 6, 10, FrameX(18), Sprites::DiscRow, 0));
  // The last of the cell's 17 rows (y 8 * 12 + 8) belongs to the cell below
  // and stays; the row above it is redrawn.
  desk.picBack().fillRect(100, 103, 140, 104, 0x0000FF);
  board.redrawEmptyCell(6, 12);
  EXPECT_EQ(countColour(desk.picBack(), 100, 104, 41, 1, 0x0000FF), 41);
  // Fewer but not none: the cell's picture starts at x 105, so the columns 100 to 104 stay blue.
  EXPECT_LT(countColour(desk.picBack(), 100, 103, 41, 1, 0x0000FF), 41);
  // The window is not touched.
  EXPECT_TRUE(faceAt(desk.screen(), 6, 10, FrameX(18), Sprites::DiscRow, 0));
}

class PassTest : public BoardFixture, public ::testing::WithParamInterface<int> {};

TEST_P(PassTest, PassNoticeInThePlayersColourThenTheBoardAgain) {
  const int p = GetParam();
  openedBoard(Role::Server, p);
  const QImage before = desk.picBack().image().copy();
  // Palette entries 1 and 2 belong to players 0 and 1.
  const Color colour = s.Palette[p + 1];
  const std::uint32_t t = loop.tickCount();
  int shown = -1;
  int aboveOrLeft = -1;
  ::testing::AssertionResult noticeAtPlace = ::testing::AssertionFailure() << "not shown";
  // One millisecond before the notice may go, so a pause cut short is seen here as well as in the
  // time check below.
  loop.postAt(t + 499, [&] {
    shown = countColour(desk.screen(), 40, 60, 200, 124, colour);
    // The two areas overlap in the top-left corner. Pixels there count twice, which does no harm
    // as the sum has to be 0.
    aboveOrLeft = countColour(desk.screen(), 0, 0, 240, 60, colour) +
                  countColour(desk.screen(), 0, 0, 40, 184, colour);
    noticeAtPlace = printedAt(desk.screen(), 40, 60, 48, colour, "Pass!!");
    if (p == 0) savePlayArea("pass.png");
  });

  board.showPass(p);

  EXPECT_GT(shown, 50);
  EXPECT_TRUE(noticeAtPlace);
  EXPECT_EQ(aboveOrLeft, 0);  // the text's top-left corner is at (40, 60)
  EXPECT_GE(loop.tickCount() - t, 500u);
  EXPECT_TRUE(desk.sound().played().empty());
  // The notice must never reach picBack, because the window is restored from it afterwards.
  EXPECT_EQ(desk.picBack().image(), before);
  EXPECT_TRUE(sameBlock(desk.screen(), 0, 0, desk.picBack(), 0, 0, 240, 184));
}

INSTANTIATE_TEST_SUITE_P(Players, PassTest, ::testing::Values(0, 1));

// The texts glow in several colours; the test looks for the first and the last of them.
struct GameSetCase {
  int selected;
  const char* result;
  Color brightest;  // ring 7 of the result
  Color darkest;    // ring 0
};

class GameSetTest : public BoardFixture, public ::testing::WithParamInterface<GameSetCase> {
 protected:
  // The copy of the text centred on (120, y), as DrawLabel places it.
  ::testing::AssertionResult brightestCopyAt(int y, double size, Color colour,
                                             const std::string& text) {
    // One pixel is enough, as this surface only measures the text.
    QtSurface measure(1, 1, 0);
    measure.setFontSize(size);
    const TextExtent ext = measure.measureText(text);
    // The extent is rounded first and then halved as an integer: a width of 75.6 becomes 76 and
    // the text starts at 120 - 38 = 82.
    return printedAt(desk.picBack(), 120 - static_cast<int>(std::lround(ext.width)) / 2,
                     y - static_cast<int>(std::lround(ext.height)) / 2, size, colour, text);
  }
};

TEST_P(GameSetTest, GlowComposedInPicBackAndCopiedOnce) {
  ASSERT_TRUE(desk.sheetLoaded());
  const GameSetCase& gc = GetParam();
  openedBoard(gc.selected, 0);
  board.setUpMatch();
  const QImage boardBefore = desk.picBack().image().copy();
  // Stands in for the window and counts the calls, while the pixels still have to reach the real
  // screen surface.
  CountingSurface window(desk.screen());
  desk.ports().screen = &window;

  board.showGameSet(gc.result);

  // A single copy and no text printed on the window mean that the glow never appears half drawn.
  EXPECT_EQ(window.blits, 1);
  EXPECT_EQ(window.lastSource, &desk.picBack());
  EXPECT_EQ(window.lastBlitW, 240);
  EXPECT_EQ(window.lastBlitH, 184);
  EXPECT_EQ(window.prints, 0);
  EXPECT_TRUE(sameBlock(desk.screen(), 0, 0, desk.picBack(), 0, 0, 240, 184));

  // The board under the texts is kept for the peek.
  EXPECT_EQ(desk.picAction().image().copy(0, 72, 240, 112), boardBefore.copy(0, 16, 240, 112));
  // The result glows around (120, 96), "Game Set" around (120, 32).
  EXPECT_GT(countColour(desk.picBack(), 20, 70, 200, 52, gc.brightest), 20);
  EXPECT_GT(countColour(desk.picBack(), 20, 70, 200, 52, gc.darkest), 20);
  // The result's colour must not reach the upper 60 lines, where "Game Set" stands in its own
  // greys.
  EXPECT_EQ(countColour(desk.picBack(), 0, 0, 240, 60, gc.brightest), 0);
  EXPECT_GT(countColour(desk.picBack(), 40, 10, 160, 44, 0xF0F0F0), 20);
  EXPECT_GT(countColour(desk.picBack(), 40, 10, 160, 44, 0x505050), 20);
  // The brightest copies sit exactly on the centre lines.
  EXPECT_TRUE(brightestCopyAt(96, 36, gc.brightest, gc.result));
  EXPECT_TRUE(brightestCopyAt(32, 24, 0xF0F0F0, "Game Set"));
  // The OK button.
  EXPECT_TRUE(
      sameBlock(desk.picBack(), 192, 160, sheet(), Sprites::ButtonX(0), Sprites::ButtonY, 48, 24));
  EXPECT_EQ(s.ButtonCount, 1);

  // The end of the game closes the chat line, stops the clocks and disables the menu item
  // together.
  EXPECT_EQ(desk.txtSpeak().text(), "(Disable)");
  EXPECT_FALSE(desk.txtSpeak().enabled());
  EXPECT_FALSE(desk.timer().enabled());
  EXPECT_FALSE(desk.mnDcn().enabled());
  // The counting surface is local and the fixture outlives it, so the port must point to the real
  // screen again before the test ends.
  desk.ports().screen = &desk.screen();
  savePlayArea(std::string("gameset-") + std::to_string(gc.selected) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Sides, GameSetTest,
                         ::testing::Values(GameSetCase{1, "You Win", 0xC0C0EF, 0x181847},
                                           GameSetCase{2, "You Lose", 0xFFC0B0, 0x571808}));

TEST_F(BoardFixture, PeekShowsTheBoardWhileThePressLasts) {
  ASSERT_TRUE(desk.sheetLoaded());
  openedBoard();
  const QImage boardBefore = desk.picBack().image().copy();
  board.showGameSet("Draw");
  // showGameSet only draws, so the test enters the dialog state that a press is judged by.
  s.Mode = Mode::Dialog;
  s.DlgState = Dlg::GameSet;
  s.Turn = -1;
  const QImage gameSet = desk.screen().image().copy(0, 0, 240, 184);
  ASSERT_NE(gameSet, boardBefore);

  // Over the OK button, or right of the play area: no peek.
  s.HoverButton = 0;
  board.MouseDown(MouseButton::Left, 200, 170);
  EXPECT_EQ(desk.screen().image().copy(0, 0, 240, 184), gameSet);
  s.HoverButton = Hover::None;
  // The play area ends at x 239 and y 183. These two presses lie one pixel past its right and
  // lower edges, with no button hovered, so only the position can refuse them.
  board.MouseDown(MouseButton::Left, 240, 100);
  board.MouseDown(MouseButton::Left, 100, 184);
  EXPECT_EQ(desk.screen().image().copy(0, 0, 240, 184), gameSet);

  board.MouseDown(MouseButton::Left, 100, 100);
  EXPECT_EQ(desk.screen().image().copy(0, 16, 240, 112), boardBefore.copy(0, 16, 240, 112));
  EXPECT_EQ(desk.screen().image().copy(0, 0, 240, 16), gameSet.copy(0, 0, 240, 16));
  EXPECT_EQ(desk.screen().image().copy(0, 128, 240, 56), gameSet.copy(0, 128, 240, 56));
  savePlayArea("peek.png");

  // The release comes from outside the play area and must still end the peek, or the board would
  // stay on show.
  board.MouseUp(MouseButton::Left, 300, 250);
  EXPECT_EQ(desk.screen().image().copy(0, 0, 240, 184), gameSet);
}

TEST_F(BoardFixture, ReviewNoteAndFinished) {
  openedBoard(Role::Review, 0);
  // Switched on first, so that the check after setUpReview shows that a replay begins without
  // running by itself.
  desk.timer().setEnabled(true);
  board.setUpReview();
  EXPECT_FALSE(board.autoForward());
  EXPECT_GT(countColour(desk.picBack(), 8, 0, 80, 24, 0xC0C0C0), 10);
  // The note starts at x 8, so the columns to its left stay free of its colour.
  EXPECT_EQ(countColour(desk.picBack(), 0, 0, 8, 24, 0xC0C0C0), 0);
  EXPECT_TRUE(sameBlock(desk.screen(), 8, 0, desk.picBack(), 8, 0, 80, 24));
  EXPECT_TRUE(sameBlock(desk.screen(), 0, 0, desk.picBack(), 0, 0, 120, 24));

  board.showFinished();
  // Right edge at x 224, vertical middle at y 168.
  EXPECT_GT(countColour(desk.picBack(), 200, 160, 25, 24, 0xFFFFFF), 5);
  // The text is aligned to its right edge, so it grows to the left and column 225 is the first
  // that must stay empty.
  EXPECT_EQ(countColour(desk.picBack(), 225, 150, 15, 34, 0xFFFFFF), 0);
  EXPECT_TRUE(sameBlock(desk.screen(), 152, 160, desk.picBack(), 152, 160, 88, 24));
  // The whole word lies inside the note's box: all of it reaches the window,
  // the "F" too.
  EXPECT_TRUE(sameBlock(desk.screen(), 120, 160, desk.picBack(), 120, 160, 120, 24));

  // autoForward follows the timer, and stopAutoForward has to switch that same timer off.
  desk.timer().setEnabled(true);
  EXPECT_TRUE(board.autoForward());
  board.stopAutoForward();
  EXPECT_FALSE(desk.timer().enabled());
}

TEST_F(BoardFixture, MatchSetUpFillsThePanel) {
  startPosition();
  desk.calendar().setDateText("2026/01/02");
  desk.calendar().setTimeText("07:08:09");
  // The text that the end of a game leaves behind; setting up a match has to clear it and enable
  // the field again.
  desk.txtSpeak().setText("(Disable)");
  board.setUpMatch();
  board.setDiscCounts(3, 3);
  EXPECT_EQ(desk.lblState(1).caption(), " 0:00:00");
  EXPECT_EQ(desk.lblState(4).caption(), " 0:00:00");
  EXPECT_EQ(desk.lblState(6).caption(), "Play Time :  0:00:00");
  EXPECT_EQ(desk.lblState(7).caption(), "(2026/01/02 07:08:09)");
  EXPECT_EQ(desk.lblState(2).caption(), "3");
  EXPECT_EQ(desk.lblState(5).caption(), "3");
  EXPECT_TRUE(desk.timer().enabled());
  EXPECT_EQ(desk.txtSpeak().text(), "");
  EXPECT_TRUE(desk.txtSpeak().enabled());
  EXPECT_TRUE(desk.mnDcn().enabled());
  // Counts appear as bare numbers without padding, and 0 is written out rather than left blank.
  board.setDiscCounts(45, 0);
  EXPECT_EQ(desk.lblState(2).caption(), "45");
  EXPECT_EQ(desk.lblState(5).caption(), "0");
}

TEST_F(BoardFixture, MarkerBlankedBesideAPlayerOnly) {
  ASSERT_TRUE(desk.sheetLoaded());
  // Paints the panel in a colour that the blank doesn't have, so erased and untouched places can
  // be told apart.
  desk.screen().fillRect(240, 0, 383, 263, 0x0000FF);
  board.eraseMarker(1);
  EXPECT_TRUE(sameBlock(desk.screen(), 248, 104, sheet(), Sprites::MarkerBlankX,
                        Sprites::MarkerBlankY, 16, 8));
  // Player 0's place still shows the fill, so only the marker asked for was erased.
  EXPECT_EQ(rgbOf(desk.screen().pixel(248, 40)), 0x0000FFu);
  board.BlankMarker(0);
  EXPECT_TRUE(sameBlock(desk.screen(), 248, 40, sheet(), Sprites::MarkerBlankX,
                        Sprites::MarkerBlankY, 16, 8));
  // Turn -1 or 3: beside nobody.
  const QImage before = desk.screen().image().copy();
  board.BlankMarker(-1);
  board.BlankMarker(3);
  // A player number other than 0 and 1 is ignored here too, or the blank would land at y 168.
  board.eraseMarker(2);
  EXPECT_EQ(desk.screen().image(), before);
}

}  // namespace
}  // namespace morvane::test
