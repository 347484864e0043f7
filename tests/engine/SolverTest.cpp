#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/Budget.h"
#include "engine/Engine.h"
#include "engine/Solver.h"
#include "engine/TranspositionTable.h"
#include "tests/engine/RulesAgreement.h"
#include "tests/support/RandomGame.h"
#include "tests/support/TestTime.h"

namespace morvane::engine {
namespace {

using test::TestTime;

// Endgames of seeded random games with `empties` empty cells, the player
// to move with or without a legal cell; some arise after a pass.
std::vector<Position> Endgames(int count, int empties, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<Position> out;
  while (static_cast<int>(out.size()) < count) {
    test::RandomGame game(rng, 0);
    while (!game.ended() && game.empties() > empties) game.step();
    if (!game.ended() && game.empties() == empties) {
      out.push_back(Position::FromMatch(game.state()));
    }
  }
  return out;
}

int Solve(const Position& p, int alpha, int beta) {
  TranspositionTable table(1 << 16);
  table.newSearch();
  TestTime time;
  Budget budget(0, 0, time);
  Solver solver(table, budget);
  return solver.solve(p, alpha, beta);
}

TEST(Solver, AgreesWithMinimaxByTheRules) {
  int passes = 0, wins = 0, losses = 0;
  for (int empties = 1; empties <= 10; ++empties) {
    for (const Position& p : Endgames(empties <= 8 ? 12 : 6, empties, 500 + empties)) {
      const MatchState s = RulesState(p);
      const int expected = RulesValue(s, -Cells::Count, Cells::Count);
      ASSERT_EQ(Solve(p, -Cells::Count, Cells::Count), expected) << ToText(p);
      passes += p.legalMoves() == 0;
      wins += expected > 0;
      losses += expected < 0;
    }
  }
  // The table holds positions without a legal cell, won and lost ones.
  EXPECT_GT(passes, 0);
  EXPECT_GT(wins, 0);
  EXPECT_GT(losses, 0);
}

// Boards filled at random but for `empties` cells (not all of them reachable
// in a match), either player's discs the more common, some after a pass and
// some with the empty cells around the neutral stone: many of the player to
// move or of both without a legal cell, and placements that turn nothing but
// walk over the neutral stone.
std::vector<Position> RandomBoards(int count, int empties, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<int> cells;
  ForEachBit(DiscCells, [&](int bit) { cells.push_back(bit); });
  std::vector<int> centre;
  ForEachBit(Neighbours(NeutralBits) & DiscCells, [&](int bit) { centre.push_back(bit); });
  std::vector<Position> out;
  while (static_cast<int>(out.size()) < count) {
    const unsigned ownShare = 1 + rng() % 9;  // in tenths
    Position p;
    for (int bit : cells) (rng() % 10 < ownShare ? p.own : p.other) |= One(bit);
    for (int i = 0; i < empties;) {
      std::vector<int>& from = rng() % 3 == 0 ? centre : cells;
      const Bits b = One(from[rng() % from.size()]);
      if ((p.own | p.other) & b) {
        p.own &= ~b;
        p.other &= ~b;
        ++i;
      }
    }
    p.afterPass = rng() % 4 == 0;
    if (p.own && p.other) out.push_back(p);
  }
  return out;
}

// The paths of the last few empties (the last cell, the last two, those
// without a table) against the rules on random boards, every window.
TEST(Solver, AgreesWithMinimaxByTheRulesOnTheLastEmpties) {
  int stuck = 0, bothStuck = 0, walksOverTheStone = 0;
  for (int empties = 1; empties <= 7; ++empties) {
    for (const Position& p : RandomBoards(empties <= 4 ? 300 : empties <= 6 ? 40 : 20, empties, 900 + empties)) {
      const MatchState s = RulesState(p);
      const int expected = RulesValue(s, -Cells::Count, Cells::Count);
      ASSERT_EQ(Solve(p, -Cells::Count, Cells::Count), expected) << ToText(p);
      for (int a : {expected - 1, expected}) {
        const int v = Solve(p, a, a + 1);
        if (expected <= a) {
          ASSERT_TRUE(v <= a && v >= expected) << ToText(p) << " " << a;
        } else {
          ASSERT_TRUE(v >= a + 1 && v <= expected) << ToText(p) << " " << a;
        }
      }
      stuck += p.legalMoves() == 0;
      bothStuck += p.legalMoves() == 0 && p.pass().legalMoves() == 0;
      ForEachBit(p.legalMoves(), [&](int bit) { walksOverTheStone += p.flips(bit) == 0; });
    }
  }
  EXPECT_GT(stuck, 0);
  EXPECT_GT(bothStuck, 0);
  EXPECT_GT(walksOverTheStone, 0);
}

// Narrow windows give bounds on the same side of the window as the value.
TEST(Solver, WindowsGiveSoundBounds) {
  for (const Position& p : Endgames(10, 10, 77)) {
    const int exact = Solve(p, -Cells::Count, Cells::Count);
    for (int a : {exact - 3, exact - 1, exact, exact + 2}) {
      const int v = Solve(p, a, a + 1);
      if (exact <= a) {
        EXPECT_LE(v, a) << ToText(p);
        EXPECT_GE(v, exact) << ToText(p);
      } else {
        EXPECT_GE(v, a + 1) << ToText(p);
        EXPECT_LE(v, exact) << ToText(p);
      }
    }
  }
}

// The engine in the solver's range reports the proven result, and the move
// it plays keeps it.
TEST(Solver, ChooseProvesTheResultAndPlaysAMoveThatKeepsIt) {
  Engine engine({std::size_t{1} << 20});
  TestTime time;
  for (const Position& p : Endgames(6, 8, 31)) {
    if (!p.legalMoves()) continue;
    const MatchState s = RulesState(p);
    const int expected = RulesValue(s, -Cells::Count, Cells::Count);
    const MoveChoice m = engine.choose(s, {*Recipe(4), 0, 1}, time);
    if (PopCount(p.legalMoves()) > 1) {
      EXPECT_TRUE(m.exact) << ToText(p);
      EXPECT_EQ(m.score, expected) << ToText(p);
    }
    const MatchState t = RulesChild(s, m.cell.x, m.cell.y);
    const int kept =
        RulesEnded(t) ? t.Discs[0] - t.Discs[1] : -RulesValue(t, -Cells::Count, Cells::Count);
    EXPECT_EQ(kept, expected) << ToText(p) << " " << Cells::Text(m.cell);
  }
}

}  // namespace
}  // namespace morvane::engine
