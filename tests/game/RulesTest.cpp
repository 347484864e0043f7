/*
 * Checks the rules on the hexagonal board: its shape, the legal moves, the discs a move turns,
 * passes and the end of a match. Most tests build a state with StartedMatch or NearlyFullBoard,
 * change a few cells or counts by hand and then call one rule. ApplyMove does not pass the turn
 * on, so a test that plays several moves sets Turn itself where the rules need it. Tests of the
 * order of steps use RecordingView, the others NullBoardView.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/NullBoardView.h"
#include "game/Rules.h"
#include "tests/game/RecordingView.h"

namespace morvane {
namespace {

// A match seen from the server (red), red to move, after StartBoard.
MatchState StartedMatch(int turn = 0, int selected = Role::Server) {
  MatchState s;
  s.Selected = static_cast<std::int16_t>(selected);
  // Set before StartBoard, which writes the starter digit from Turn and marks the legal cells only
  // if the local player begins.
  s.Turn = static_cast<std::int16_t>(turn);
  NullBoardView view;
  Rules::StartBoard(s, view);
  return s;
}

// Takes the state by value, so the marks FindLegalMoves makes stay in the copy. The lists are for
// the side in s.Turn.
std::map<std::string, std::string> LegalMovesWithLists(MatchState s) {
  Rules::FindLegalMoves(s);
  std::map<std::string, std::string> moves;
  for (int x = 0; x < GridColumns; ++x) {
    for (int y = 0; y < GridRows; ++y) {
      if (s.LegalMap[x][y]) moves[Cells::Text(x, y)] = Rules::FlipList(s, x, y);
    }
  }
  return moves;
}

// Walks the whole grid, so it can also count the Off cells around the board.
int CountCode(const MatchState& s, int code) {
  int n = 0;
  for (const auto& column : s.Board)
    for (std::int16_t c : column) n += c == code;
  return n;
}

TEST(Board, HasNinetyOneCellsInColumnsOfTheHexShape) {
  const int expected[] = {6, 7, 8, 9, 10, 11, 10, 9, 8, 7, 6};
  int total = 0;
  // Goes past the grid on both sides, since IsBoardCell must answer for any numbers, negative ones
  // too.
  for (int x = -3; x < 16; ++x) {
    int inColumn = 0;
    for (int y = -3; y < 28; ++y) inColumn += Cells::IsBoardCell(x, y);
    if (x >= 1 && x <= 11) {
      EXPECT_EQ(inColumn, expected[x - 1]) << "column " << x;
    } else {
      EXPECT_EQ(inColumn, 0) << "column " << x;
    }
    total += inColumn;
  }
  EXPECT_EQ(total, 91);
  MatchState s;
  Rules::SetUpBoard(s);
  // The 7 are the start stones: three red, three blue and the neutral one.
  EXPECT_EQ(CountCode(s, Cell::Empty) + 7, 91);
  EXPECT_EQ(CountCode(s, Cell::Off), GridColumns * GridRows - 91);
  EXPECT_EQ(s.Board[6][12], Cell::Neutral);
  // Cells in a column lie two rows apart: column 6 has the even rows 2 to 22, column 1 the odd
  // rows 7 to 17. So (6, 3) falls between two cells.
  EXPECT_TRUE(Cells::IsBoardCell(6, 2));
  EXPECT_TRUE(Cells::IsBoardCell(1, 7));
  EXPECT_FALSE(Cells::IsBoardCell(1, 6));
  EXPECT_FALSE(Cells::IsBoardCell(6, 3));
  EXPECT_FALSE(Cells::IsBoardCell(6, 24));
}

TEST(Board, CellTextsRoundTrip) {
  // Each letter is a number counted from @ as 0: F is 6 and H is 8. That makes @@ the pair (0, 0),
  // which stands for a pass.
  EXPECT_EQ(Cells::Text(6, 8), "FH");
  EXPECT_EQ(Cells::Text(0, 0), "@@");
  EXPECT_EQ(Cells::Parse("FH"), (CellPos{6, 8}));
  EXPECT_EQ(Cells::Parse("@@"), (CellPos{0, 0}));
  // FI is (6, 9), between two cells; AB is (1, 2), above the first cell of column 1; @A and A@ are
  // only half a pass.
  for (const char* bad : {"", "F", "FHX", "FI", "AB", "@A", "A@", "ZZ", "fh", "\xff\xff"}) {
    EXPECT_FALSE(Cells::Parse(bad).has_value()) << bad;
  }
}

TEST(Rules, StartPositionGivesNineMovesToEachSide) {
  // A list names the cells between the new disc and the side's own disc that closes the line. From
  // FH (6, 8) red walks over blue FJ and the neutral FL to its own (6, 14).
  const std::map<std::string, std::string> red = {{"FH", "FJFL"}, {"EI", "FJ"}, {"GI", "FJ"},
                                                  {"DL", "EM"},   {"HL", "GM"}, {"DN", "FLEM"},
                                                  {"HN", "FLGM"}, {"EO", "EM"}, {"GO", "GM"}};
  // The upper cell is listed first even when the walk goes up: from FP (6, 16) blue meets FN
  // before FL, yet the list is FLFN.
  const std::map<std::string, std::string> blue = {{"EI", "EK"},   {"GI", "GK"}, {"DJ", "EKFL"},
                                                   {"HJ", "GKFL"}, {"DL", "EK"}, {"HL", "GK"},
                                                   {"EO", "FN"},   {"GO", "FN"}, {"FP", "FLFN"}};
  EXPECT_EQ(LegalMovesWithLists(StartedMatch(0)), red);
  EXPECT_EQ(LegalMovesWithLists(StartedMatch(1)), blue);
}

TEST(Rules, RedOpeningAtFHTurnsOneDiscAndKeepsTheNeutralStone) {
  MatchState s = StartedMatch(0);
  ASSERT_EQ(Rules::FlipList(s, 6, 8), "FJFL");
  NullBoardView view;
  Rules::ApplyMove(s, view, 6, 8, 0);
  EXPECT_EQ(s.Board[6][8], Cell::Red);
  EXPECT_EQ(s.Board[6][10], Cell::Red);
  EXPECT_EQ(s.Board[6][12], Cell::Neutral);
  // Red gains the placed disc and the turned one, 3 + 2 = 5, and blue loses one. The neutral stone
  // is in the list but in neither count.
  EXPECT_EQ(s.Discs[0], 5);
  EXPECT_EQ(s.Discs[1], 2);
  EXPECT_EQ(s.GameRecord, "0FH");
  EXPECT_FALSE(s.LastWasPass);
  EXPECT_EQ(s.Mode, Mode::Board);
  EXPECT_EQ(s.Turn, 0) << "ApplyMove leaves the turn to its caller";
}

TEST(Rules, StartBoardResetsTheMatchFields) {
  MatchState s;
  s.Selected = Role::Client;
  s.Turn = 1;
  // Leftovers that no start position has, so a field that StartBoard forgets shows up below.
  s.Discs = {-1, 40};
  s.Ticks = {5, 6, 7};
  s.ChatText = "old";
  s.GameRecord = "0FHFH";
  s.LastWasPass = true;
  s.HoverX = 4;
  s.MarkerFrame = 7;
  RecordingView view(s);
  Rules::StartBoard(s, view);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"openBoard", "setDiscCounts 3 3", "setUpMatch"}));
  EXPECT_EQ(s.Discs, (std::array<std::int16_t, 2>{3, 3}));
  EXPECT_EQ(s.Ticks, (std::array<std::int32_t, 3>{0, 0, 0}));
  EXPECT_EQ(s.ChatText, "");
  EXPECT_EQ(s.GameRecord, "1");
  EXPECT_FALSE(s.LastWasPass);
  EXPECT_EQ(s.Mode, Mode::Board);
  EXPECT_EQ(s.DlgState, Dlg::Playing);
  EXPECT_EQ(s.HoverX, -1);
  // The marker's frame is not part of the reset and keeps its value.
  EXPECT_EQ(s.MarkerFrame, 7);
  // The client moves first, so its legal cells are marked.
  EXPECT_FALSE(s.NoMoves);
  // (6, 16) is FP, an opening move of blue only; (6, 8) is FH, one of red only.
  EXPECT_TRUE(s.LegalMap[6][16]);
  EXPECT_FALSE(s.LegalMap[6][8]);
}

TEST(Rules, StartBoardLeavesLegalMapAloneWhenThePeerMovesFirst) {
  MatchState s;
  s.Selected = Role::Server;
  s.Turn = 1;
  // Marks planted by hand: the server is red and blue begins, so StartBoard must not search for
  // moves here.
  s.LegalMap[3][3] = true;
  s.NoMoves = true;
  NullBoardView view;
  Rules::StartBoard(s, view);
  EXPECT_TRUE(s.LegalMap[3][3]);
  EXPECT_TRUE(s.NoMoves);
}

TEST(Rules, ApplyMoveRunsTheDrawingStepsBetweenTheRuleSteps) {
  MatchState s = StartedMatch(1);
  RecordingView view(s);
  // Blue at (4, 10) walks over red (5, 11) and the neutral stone (6, 12) to
  // its own (7, 13): list EKFL, the stone included but never changed. Each
  // cell is redrawn before it is turned.
  Rules::ApplyMove(s, view, 4, 10, 1);
  // The counts show the order: 3/4 once the disc is placed, 2/5 once red's disc at (5, 11) has
  // turned. The redraws come between and still see the old codes, 1 for red and 3 for the neutral
  // stone.
  EXPECT_EQ(view.calls, (std::vector<std::string>{
                            "eraseMarker 1 record=1",
                            "drawNewDisc 4 10 1 cell=2 discs=3/4",
                            "redrawEmptyCell 5 11 cell=1",
                            "redrawEmptyCell 6 12 cell=3",
                            "playFlip 1 EKFL discs=2/5",
                            "setDiscCounts 2 5",
                        }));
  EXPECT_EQ(s.Board[6][12], Cell::Neutral);
  EXPECT_EQ(s.Board[5][11], Cell::Blue);
}

TEST(Rules, PassesAreRecordedAndTwoInARowEndAMatch) {
  MatchState s = StartedMatch(0);
  RecordingView view(s);
  Rules::ApplyMove(s, view, 6, 8, 0);
  s.Turn = 1;
  // (0, 0) is the pass. ApplyMove takes it even if the side has legal moves; only IsLegalMove asks
  // whether a pass is forced.
  Rules::ApplyMove(s, view, 0, 0, 1);
  EXPECT_TRUE(s.LastWasPass);
  EXPECT_EQ(s.Mode, Mode::Board);
  s.Turn = 0;
  view.calls.clear();
  Rules::ApplyMove(s, view, 0, 0, 0);
  // The second pass is recorded and shown before the match ends. The server is red and leads 5 to
  // 2, so it wins.
  EXPECT_EQ(view.calls,
            (std::vector<std::string>{"eraseMarker 0 record=0FH@@", "showPass 0 record=0FH@@@@",
                                      "showGameSet You Win record=0FH@@@@"}));
  EXPECT_EQ(s.GameRecord, "0FH@@@@");
  EXPECT_EQ(s.Mode, Mode::Dialog);
  EXPECT_EQ(s.DlgState, Dlg::GameSet);
  EXPECT_EQ(s.Turn, -1);
}

TEST(Rules, APlacementClearsThePassFlag) {
  MatchState s = StartedMatch(0);
  NullBoardView view;
  Rules::ApplyMove(s, view, 0, 0, 0);
  EXPECT_TRUE(s.LastWasPass);
  s.Turn = 1;
  Rules::ApplyMove(s, view, 6, 16, 1);
  EXPECT_FALSE(s.LastWasPass);
  s.Turn = 0;
  // The second pass of red, but blue's disc at FP lies between the two, so they are not in a row.
  Rules::ApplyMove(s, view, 0, 0, 0);
  EXPECT_EQ(s.Mode, Mode::Board);
  EXPECT_EQ(s.GameRecord, "0@@FP@@");
}

TEST(Rules, TwoPassesDoNotEndAReplay) {
  MatchState s;
  s.Selected = Role::Review;
  s.SavedRecord = "0";
  NullBoardView view;
  Rules::StartBoard(s, view);
  Rules::ApplyMove(s, view, 0, 0, 0);
  Rules::ApplyMove(s, view, 0, 0, 1);
  // One pass more than would end a match, and the replay still goes on.
  Rules::ApplyMove(s, view, 0, 0, 0);
  EXPECT_EQ(s.Mode, Mode::Board);
  EXPECT_EQ(s.DlgState, Dlg::Playing);
  EXPECT_EQ(s.GameRecord, "0@@@@@@");
}

// A board with every cell filled except (x, y), for the end-of-match tests.
MatchState NearlyFullBoard(int emptyX, int emptyY, int selected) {
  MatchState s = StartedMatch(0, selected);
  int red = 0, blue = 0;
  for (int x = 1; x <= 11; ++x) {
    for (int y = 2; y <= 22; ++y) {
      // The neutral stone stays in the centre and is in neither count, so a full board has 90
      // discs on its 91 cells.
      if (!Cells::IsBoardCell(x, y) || s.Board[x][y] == Cell::Neutral) continue;
      if (x == emptyX && y == emptyY) {
        s.Board[x][y] = Cell::Empty;
      } else {
        // Blue everywhere but column 1, which red holds.
        s.Board[x][y] = x == 1 ? Cell::Red : Cell::Blue;
        (x == 1 ? red : blue)++;
      }
    }
  }
  // With (1, 17) empty this is 5 red and 84 blue. LegalMap is not worked out for the new board; a
  // test that needs it calls FindLegalMoves.
  s.Discs = {static_cast<std::int16_t>(red), static_cast<std::int16_t>(blue)};
  return s;
}

TEST(Rules, TheNinetiethDiscEndsAMatchBeforeTheTurnPasses) {
  // Red holds column 1 but for (1, 15); red's last empty cell (1, 17) turns
  // (1, 15) by the walk up to (1, 13).
  MatchState s = NearlyFullBoard(1, 17, Role::Server);
  // The counts must follow the board by hand: one disc changes sides, 5 and 84 become 4 and 85,
  // and the sum stays 89.
  s.Board[1][15] = Cell::Blue;
  --s.Discs[0];
  ++s.Discs[1];
  ASSERT_EQ(Rules::FlipList(s, 1, 17), "AO");
  ASSERT_EQ(s.Discs[0] + s.Discs[1], 89);
  RecordingView view(s);
  Rules::ApplyMove(s, view, 1, 17, 0);
  // Red places one disc and turns one, which makes 6 to 84; the server is red and loses.
  EXPECT_EQ(s.Discs[0] + s.Discs[1], 90);
  EXPECT_EQ(s.Mode, Mode::Dialog);
  EXPECT_EQ(s.DlgState, Dlg::GameSet);
  EXPECT_EQ(s.Turn, -1);
  EXPECT_EQ(view.calls.back(), "showGameSet You Lose record=0AQ");
}

TEST(Rules, TheFullBoardDoesNotEndAReplay) {
  MatchState s = NearlyFullBoard(1, 17, Role::Review);
  s.Board[1][15] = Cell::Blue;
  --s.Discs[0];
  ++s.Discs[1];
  NullBoardView view;
  // The same last move as in the match above, but in the review role the board stays up.
  Rules::ApplyMove(s, view, 1, 17, 0);
  EXPECT_EQ(s.Discs[0] + s.Discs[1], 90);
  EXPECT_EQ(s.Mode, Mode::Board);
}

TEST(Rules, WipingOutASideEndsAMatch) {
  // Blue keeps only (7, 13), which red at (8, 14) turns by walking over it
  // and the neutral stone to (5, 11).
  MatchState s = StartedMatch(0, Role::Client);
  // These two cells held blue discs at the start; with them red has five and blue one.
  s.Board[6][10] = Cell::Red;
  s.Board[5][13] = Cell::Red;
  s.Discs = {5, 1};
  ASSERT_EQ(Rules::FlipList(s, 8, 14), "FLGM");
  RecordingView view(s);
  Rules::ApplyMove(s, view, 8, 14, 0);
  EXPECT_EQ(s.Discs[1], 0);
  // Five discs, the placed one and the turned one. The client plays blue, so the text is a loss.
  EXPECT_EQ(s.Discs[0], 7);
  EXPECT_EQ(s.Mode, Mode::Dialog);
  EXPECT_EQ(s.Turn, -1);
  EXPECT_EQ(view.calls.back(), "showGameSet You Lose record=0HN");
}

TEST(Rules, ResultTextIsFromTheLocalPlayersSide) {
  struct Case {
    int selected, red, blue;
    const char* result;
  };
  // Selected 1 reads the counts as red and 2 as blue: 46 to 44 is a win for 1 and a loss for 2.
  // The board need not be full, as 10 to 11 shows.
  for (const Case& c :
       {Case{1, 46, 44, "You Win"}, Case{2, 46, 44, "You Lose"}, Case{1, 45, 45, "Draw"},
        Case{2, 45, 45, "Draw"}, Case{1, 10, 11, "You Lose"}, Case{2, 0, 3, "You Win"}}) {
    MatchState s;
    s.Selected = static_cast<std::int16_t>(c.selected);
    s.Discs = {static_cast<std::int16_t>(c.red), static_cast<std::int16_t>(c.blue)};
    EXPECT_EQ(Rules::ResultText(s), c.result) << c.selected << " " << c.red << " " << c.blue;
  }
}

TEST(Rules, NoLegalCellLeavesNoMovesTrue) {
  MatchState s = NearlyFullBoard(1, 17, Role::Server);
  // Blue's only empty cell (1, 17) sees red up to the board's edge and its
  // own discs on the other sides.
  s.Turn = 1;
  s.LegalMap[1][17] = true;
  // (2, 2) is not even a board cell, so clearing must cover the whole grid.
  s.LegalMap[2][2] = true;  // stale values are cleared too
  Rules::FindLegalMoves(s);
  EXPECT_TRUE(s.NoMoves);
  for (int x = 0; x < GridColumns; ++x)
    for (int y = 0; y < GridRows; ++y) {
      EXPECT_FALSE(s.LegalMap[x][y]) << x << "," << y;
    }
  // A pass is legal exactly because NoMoves is true; AQ, the one empty cell, turns nothing and
  // stays refused.
  EXPECT_TRUE(Rules::IsLegalMove(s, "@@"));
  EXPECT_FALSE(Rules::IsLegalMove(s, "AQ"));
}

TEST(Rules, IsLegalMoveRefusesEverythingButEmptyTurningCellsAndAForcedPass) {
  const MatchState s = StartedMatch(0);
  EXPECT_TRUE(Rules::IsLegalMove(s, "FH"));
  EXPECT_TRUE(Rules::IsLegalMove(s, "GO"));
  // Red has moves, so @@ is refused. FL, EK and FJ are occupied, FB and FD are empty but turn
  // nothing, and LL, MB and FZ lie off the board.
  for (const char* move : {"@@", "", "F", "FHF", "FL", "EK", "FB", "FJ", "FD", "@A", "A@", "LL",
                           "MB", "FZ", "F\x80", "fh"}) {
    EXPECT_FALSE(Rules::IsLegalMove(s, move)) << move;
  }
  MatchState noTurn = s;
  // -1 is the turn after a match has ended: no side moves, so even FH turns nothing.
  noTurn.Turn = -1;
  EXPECT_FALSE(Rules::IsLegalMove(noTurn, "FH"));
  EXPECT_EQ(Rules::FlipList(noTurn, 6, 8), "");
}

TEST(Rules, ApplyMoveRefusesPlacementsOffTheBoardOrOnOccupiedCells) {
  const MatchState before = StartedMatch(0);
  struct Case {
    int x, y, p;
  };
  // The last three have a good cell or a pass but a player other than 0 or 1. A refusal comes
  // before the first drawing call, so not even the marker is erased.
  for (const Case& c :
       {Case{6, 12, 0}, Case{6, 10, 0}, Case{5, 11, 0}, Case{6, 9, 0}, Case{0, 1, 0}, Case{1, 0, 0},
        Case{-1, -1, 0}, Case{12, 12, 0}, Case{13, 12, 0}, Case{6, 25, 0}, Case{100000, -7, 0},
        Case{6, 8, 2}, Case{6, 8, -1}, Case{0, 0, 5}}) {
    // A new copy for each case, so that a change made by one cannot hide in the next.
    MatchState s = before;
    RecordingView view(s);
    Rules::ApplyMove(s, view, c.x, c.y, c.p);
    EXPECT_TRUE(view.calls.empty()) << c.x << "," << c.y << " p" << c.p;
    EXPECT_EQ(s.Board, before.Board);
    EXPECT_EQ(s.Discs, before.Discs);
    EXPECT_EQ(s.GameRecord, before.GameRecord);
    EXPECT_EQ(s.LastWasPass, before.LastWasPass);
  }
}

TEST(Rules, FlipListOffTheBoardIsEmptyEvenOnAGarbageGrid) {
  MatchState s;
  // Neutral stones are walked over but never close a line, and without Off cells nothing stops a
  // walk before the grid's edge.
  for (auto& column : s.Board) column.fill(Cell::Neutral);
  // A side must be to move: without one the list is empty for good cells too, and the checks would
  // show nothing.
  s.Turn = 0;
  for (int x = -2; x <= 14; ++x)
    for (int y = -2; y <= 26; ++y)
      if (!Cells::IsBoardCell(x, y)) {
        EXPECT_EQ(Rules::FlipList(s, x, y), "");
      }
  // Walks from board cells over a grid without off-board borders stop at
  // the grid's edge.
  EXPECT_EQ(Rules::FlipList(s, 6, 12), "");
}

}  // namespace
}  // namespace morvane
