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
