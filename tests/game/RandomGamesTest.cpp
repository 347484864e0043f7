#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "game/CheckedRecord.h"
#include "game/Rules.h"
#include "tests/support/RandomGame.h"

namespace morvane {
namespace {

constexpr CellPos kNeutral{6, 12};
constexpr CellPos kAroundNeutral[] = {{5, 11}, {5, 13}, {6, 10}, {6, 14}, {7, 11}, {7, 13}};

void CheckBoardInvariants(const MatchState& s, const std::string& record) {
  int counted[4] = {};
  int badCells = 0;
  for (int x = 0; x < GridColumns; ++x) {
    for (int y = 0; y < GridRows; ++y) {
      const std::int16_t code = s.Board[x][y];
      if (!Cells::IsBoardCell(x, y)) {
        badCells += code != Cell::Off;
      } else if (code < Cell::Empty || code > Cell::Neutral) {
        ++badCells;
      } else {
        ++counted[code];
      }
    }
  }
  ASSERT_EQ(badCells, 0) << record;
  ASSERT_EQ(s.Discs[0], counted[Cell::Red]) << record;
  ASSERT_EQ(s.Discs[1], counted[Cell::Blue]) << record;
  ASSERT_EQ(counted[Cell::Neutral], 1);
  ASSERT_EQ(s.Board[kNeutral.x][kNeutral.y], Cell::Neutral);
  int emptyAround = 0;
  for (const CellPos& c : kAroundNeutral) emptyAround += s.Board[c.x][c.y] == Cell::Empty;
  ASSERT_EQ(emptyAround, 0) << record;
}

// Plays random legal games from the start to their end, as two machines of
// a match would: a player without a legal cell passes.
TEST(RandomGames, EveryGameKeepsTheBoardSoundAndEndsByTheRules) {
  std::mt19937 rng(20240611);
  int endedFull = 0, endedWipeOut = 0, endedPasses = 0;
  for (int game = 0; game < 2000; ++game) {
    test::RandomGame walk(rng, static_cast<int>(rng() % 2));
    const MatchState& s = walk.state();
    ASSERT_NO_FATAL_FAILURE(CheckBoardInvariants(s, s.GameRecord));
    int moves = 0;
    while (s.Mode == Mode::Board) {
      ASSERT_LT(++moves, 200) << "a game that does not end: " << s.GameRecord;
      const int p = s.Turn;
      const std::vector<CellPos> legal = test::RandomGame::LegalCells(s);
      // Nothing off the board is marked legal.
      std::vector<CellPos> marked;
      for (int x = 0; x < GridColumns; ++x)
        for (int y = 0; y < GridRows; ++y)
          if (s.LegalMap[x][y]) marked.push_back({x, y});
      ASSERT_EQ(marked, legal) << s.GameRecord;
      ASSERT_EQ(s.NoMoves, legal.empty());
      const auto before = s.Discs;
      const CellPos c = walk.choose();
      if (legal.empty()) {
        ASSERT_TRUE(Rules::IsLegalMove(s, "@@"));
        walk.play(c);
        ASSERT_EQ(s.Discs, before);
      } else {
        ASSERT_FALSE(Rules::IsLegalMove(s, "@@"));
        ASSERT_TRUE(Rules::IsLegalMove(s, Cells::Text(c.x, c.y)));
        walk.play(c);
        // The new disc and at least one turned disc of the opponent.
        ASSERT_GE(s.Discs[p] - before[p], 2) << s.GameRecord;
        ASSERT_EQ(s.Discs[p] - before[p], 1 + (before[1 - p] - s.Discs[1 - p]));
      }
      ASSERT_NO_FATAL_FAILURE(CheckBoardInvariants(s, s.GameRecord));
      if (s.Mode == Mode::Board) {
        ASSERT_EQ(s.Turn, 1 - p);
      }
    }
    ASSERT_EQ(s.Mode, Mode::Dialog);
    ASSERT_EQ(s.DlgState, Dlg::GameSet);
    ASSERT_EQ(s.Turn, -1);
    const std::string& r = s.GameRecord;
    const bool full = s.Discs[0] + s.Discs[1] == 90;
    const bool wipedOut = s.Discs[0] == 0 || s.Discs[1] == 0;
    const bool twoPasses = r.size() >= 5 && r.ends_with("@@@@");
    ASSERT_TRUE(full || wipedOut || twoPasses) << r;
    endedFull += full;
    endedWipeOut += wipedOut;
    endedPasses += twoPasses;
    // The record checker accepts every record a real game writes.
    const CheckedRecord checked = CheckedRecord::Parse(r);
    ASSERT_EQ(checked.text, r);
    ASSERT_EQ(checked.moves.size() * 2 + 1, r.size());
  }
  // Random play reaches a full board and the two-pass end; a wiped-out side
  // is rare in random play and has a test of its own.
  EXPECT_GT(endedFull, 0);
  EXPECT_GT(endedPasses, 0);
  std::printf("ends: %d full, %d wiped out, %d by passes\n", endedFull, endedWipeOut, endedPasses);
}

}  // namespace
}  // namespace morvane
