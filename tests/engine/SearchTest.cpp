#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <vector>

#include "engine/Engine.h"
#include "engine/Evaluation.h"
#include "engine/Position.h"
#include "tests/engine/RulesAgreement.h"
#include "tests/support/RandomGame.h"
#include "tests/support/TestTime.h"

namespace morvane::engine {
namespace {

using test::RandomGame;
using test::TestTime;

// The value of p for its player to move by plain negamax, `depth` plies
// deep: an ended match scores its final disc difference, a player without a
// legal cell passes (a pass takes no ply), and at depth 0 the evaluation.
int Negamax(const Position& p, int depth) {
  if (p.ended) return DiscScore * p.discDifference();
  if (depth == 0) return Evaluate(p);
  const Bits moves = p.legalMoves();
  if (!moves) return -Negamax(p.pass(), depth);
  int best = INT_MIN;
  ForEachBit(moves, [&](int bit) { best = std::max(best, -Negamax(p.play(bit), depth - 1)); });
  return best;
}

// Positions of seeded random games, every `every` plies, where a search of
// `depth` plies has a choice to make and never reaches the end of the board
// (the solver would take over there).
std::vector<MatchState> Positions(unsigned seed, int games, int every, int depth) {
  std::mt19937 rng(seed);
  std::vector<MatchState> out;
  for (int g = 0; g < games; ++g) {
    RandomGame game(rng, g % 2);
    for (int ply = 0; !game.ended(); ++ply) {
      const MatchState& s = game.state();
      if (ply % every == every - 1 && game.empties() > depth &&
          RandomGame::LegalCells(s).size() >= 2) {
        out.push_back(s);
      }
      game.step();
    }
  }
  return out;
}

SearchLimits FixedDepth(int depth, std::uint64_t seed) {
  SearchLimits limits;
  limits.recipe = {depth, 0, 0, 0};  // depth alone, the solver off, no noise
  limits.seed = seed;
  return limits;
}

// A search bounded by depth alone, with no noise and the solver off, is
// alpha-beta over the evaluation: its score is the negamax value, and its
// move one of those that reach it, whatever the table and the move order
// did on the way.
TEST(Search, FixedDepthScoreIsTheNegamaxValue) {
  struct Case {
    int depth;
    int games;
    int every;
  };
  // Fewer positions the deeper the search: the reference visits every leaf.
  constexpr Case kCases[] = {{1, 4, 5}, {2, 4, 5}, {3, 3, 9}, {4, 2, 19}};
  Engine engine({std::size_t{1} << 20});
  for (const Case& c : kCases) {
    const std::vector<MatchState> positions = Positions(100 + c.depth, c.games, c.every, c.depth);
    ASSERT_GE(positions.size(), 6u) << c.depth;
    for (const MatchState& s : positions) {
      TestTime time;
      const MoveChoice m = engine.choose(s, FixedDepth(c.depth, s.GameRecord.size()), time);
      const Position root = Position::FromMatch(s);
      const int value = Negamax(root, c.depth);
      EXPECT_FALSE(m.exact) << s.GameRecord;
      EXPECT_EQ(m.depth, c.depth) << s.GameRecord;
      EXPECT_EQ(m.score, value) << "depth " << c.depth << " " << s.GameRecord;
      ASSERT_TRUE(Cells::IsBoardCell(m.cell.x, m.cell.y)) << s.GameRecord;
      const int bit = BitOf(m.cell.x, m.cell.y);
      ASSERT_TRUE(root.legalMoves() & One(bit)) << s.GameRecord;
      EXPECT_EQ(-Negamax(root.play(bit), c.depth - 1), value)
          << "depth " << c.depth << " " << s.GameRecord << " + " << Cells::Text(m.cell);
    }
  }
}

// A search bounded by depth or by nodes reads only what it wrote itself: an
// engine that has searched other positions, and this one deeper, answers as
// a new engine does.
TEST(Search, ABoundedSearchDependsOnItsInputsAlone) {
  const std::vector<MatchState> positions = Positions(7, 1, 11, 6);
  ASSERT_GE(positions.size(), 5u);
  Engine used({std::size_t{1} << 20});
  for (const MatchState& s : positions) {
    TestTime time;
    used.choose(s, {*Recipe(4), 0, 5}, time);
    // Levels 1 to 4 bounded by depth (with their noise and solver), and the
    // full level within a node limit.
    for (int level = 1; level <= 5; ++level) {
      const SearchLimits limits{*Recipe(level), level == 5 ? 4000 : 0, 5};
      const MoveChoice x = used.choose(s, limits, time);
      Engine fresh({std::size_t{1} << 20});
      const MoveChoice y = fresh.choose(s, limits, time);
      EXPECT_EQ(x.cell, y.cell) << "level " << level << " " << s.GameRecord;
      EXPECT_EQ(x.score, y.score) << "level " << level << " " << s.GameRecord;
      EXPECT_EQ(x.nodes, y.nodes) << "level " << level << " " << s.GameRecord;
    }
  }
}

// A timed search builds on the searches before it: after a deeper search of
// the same position, the table's results cut its tree short. The clock stands
// still, so the search ends at its depth.
TEST(Search, ATimedSearchReadsTheResultsOfTheSearchesBefore) {
  const std::vector<MatchState> positions = Positions(9, 1, 11, 6);
  ASSERT_GE(positions.size(), 5u);
  std::int64_t fresh = 0;
  std::int64_t afterDeeper = 0;
  for (const MatchState& s : positions) {
    SearchLimits timed = FixedDepth(4, 3);
    timed.recipe.moveMs = 1000;
    TestTime time;
    Engine a({std::size_t{1} << 20});
    const MoveChoice x = a.choose(s, timed, time);
    Engine b({std::size_t{1} << 20});
    b.choose(s, FixedDepth(6, 3), time);
    const MoveChoice y = b.choose(s, timed, time);
    ASSERT_TRUE(Rules::IsLegalMove(s, Cells::Text(y.cell))) << s.GameRecord;
    EXPECT_EQ(x.score, Negamax(Position::FromMatch(s), 4)) << s.GameRecord;
    fresh += x.nodes;
    afterDeeper += y.nodes;
  }
  EXPECT_LT(afterDeeper, fresh);
}

}  // namespace
}  // namespace morvane::engine
