#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/Budget.h"
#include "engine/Engine.h"
#include "engine/Search.h"
#include "engine/TranspositionTable.h"
#include "tests/engine/RulesAgreement.h"
#include "tests/support/RandomGame.h"
#include "tests/support/TestTime.h"

namespace morvane::engine {
namespace {

using test::TestTime;

// Rules states met in random games, every tenth ply.
std::vector<MatchState> SamplePositions(int games, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<MatchState> out;
  for (int g = 0; g < games; ++g) {
    test::RandomGame game(rng, g % 2);
    for (int ply = 0; !game.ended(); ++ply) {
      if (ply % 10 == 3) out.push_back(game.state());
      game.step();
    }
  }
  return out;
}

TEST(Choose, EveryLevelPlaysALegalMoveOrPassesWhenItMust) {
  Engine engine({std::size_t{1} << 20});
  const std::vector<MatchState> positions = SamplePositions(6, 11);
  ASSERT_GT(positions.size(), 30u);
  for (int level = 1; level <= 5; ++level) {
    for (const MatchState& s : positions) {
      SearchLimits limits{*Recipe(level), 3000, 5};
      TestTime time(0);
      const MoveChoice m = engine.choose(s, limits, time);
      ASSERT_TRUE(Rules::IsLegalMove(s, Cells::Text(m.cell))) << s.GameRecord << " " << level;
    }
  }
}

TEST(Choose, PassesWithoutALegalCell) {
  MatchState s = RulesStart(0);
  for (const CellPos& c : Cells::All) {
    if (s.Board[c.x][c.y] != Cell::Neutral) s.Board[c.x][c.y] = Cell::Empty;
  }
  s.Board[1][7] = Cell::Red;
  s.Board[11][17] = Cell::Blue;
  s.Board[2][8] = Cell::Blue;
  s.Turn = 1;  // blue has no walk that ends on blue
  ASSERT_TRUE(Rules::IsLegalMove(s, Cells::PassText));
  Engine engine({std::size_t{1} << 20});
  TestTime time(0);
  EXPECT_EQ(engine.choose(s, {*Recipe(5), 1000, 1}, time).cell, (CellPos{0, 0}));
  s.Turn = 0;  // red takes (3, 9) over (2, 8)
  EXPECT_EQ(engine.choose(s, {*Recipe(5), 1000, 1}, time).cell, (CellPos{3, 9}));
}

TEST(Choose, NodeLimitedSearchIsRepeatableWhateverTheClockSays) {
  const std::vector<MatchState> positions = SamplePositions(4, 23);
  // One engine keeps its table from search to search; the other is new.
  Engine a({std::size_t{1} << 20});
  for (int level : {1, 3, 5}) {
    for (const MatchState& s : positions) {
      SearchLimits limits{*Recipe(level), 20000, 99};
      Engine b({std::size_t{1} << 20});
      TestTime still(0);
      TestTime racing(1000000);
      const MoveChoice x = a.choose(s, limits, still);
      const MoveChoice y = b.choose(s, limits, racing);
      EXPECT_EQ(x.cell, y.cell) << s.GameRecord;
      EXPECT_EQ(x.score, y.score) << s.GameRecord;
      EXPECT_EQ(x.nodes, y.nodes) << s.GameRecord;
    }
  }
}

// The level's budget on a clock that jumps 100 ms at each reading: the
// search stops at the third reading past the start, after a few thousand
// nodes, with a legal move, also when it builds on the searches before.
TEST(Choose, ATimedSearchStopsWhenItsClockRunsOut) {
  Engine engine({std::size_t{1} << 20});
  for (const MatchState& s : SamplePositions(3, 41)) {
    TestTime time(100000);
    const MoveChoice m = engine.choose(s, {*Recipe(5), 0, 3}, time);
    ASSERT_TRUE(Rules::IsLegalMove(s, Cells::Text(m.cell))) << s.GameRecord;
    EXPECT_LE(m.nodes, 4 * 4096) << s.GameRecord;
  }
}

// One thread through Engine::choose is the serial search itself: the same
// move, score and nodes as a Search run on its own table.
TEST(Choose, OneThreadWithANodeLimitIsTheSerialSearch) {
  for (const MatchState& s : SamplePositions(3, 57)) {
    const Position root = Position::FromMatch(s);
    if (root.ended || !root.legalMoves()) continue;
    SearchLimits limits{*Recipe(5), 30000, 7};
    limits.threads = 1;
    Engine engine({std::size_t{1} << 20});
    TestTime time(0);
    const MoveChoice x = engine.choose(s, limits, time);
    TranspositionTable table(std::size_t{1} << 20);
    table.newSearch();
    Budget budget(limits.nodeLimit, 0, time);
    const MoveChoice y = Search(table, budget, limits).run(root);
    EXPECT_EQ(x.cell, y.cell) << s.GameRecord;
    EXPECT_EQ(x.score, y.score) << s.GameRecord;
    EXPECT_EQ(x.nodes, y.nodes) << s.GameRecord;
  }
}

// Four threads over one table: legal moves in the mid-game, and in the
// endgame the same proven result as one thread.
TEST(Choose, ParallelSearchPlaysLegalMovesAndProvesTheSameResults) {
  Engine parallel({std::size_t{4} << 20});
  Engine serial({std::size_t{4} << 20});
  int solved = 0;
  for (const MatchState& s : SamplePositions(4, 71)) {
    SearchLimits limits{*Recipe(5), 20000, 3};
    limits.threads = 4;
    TestTime time(0);
    const MoveChoice m = parallel.choose(s, limits, time);
    ASSERT_TRUE(Rules::IsLegalMove(s, Cells::Text(m.cell))) << s.GameRecord;
    const Position root = Position::FromMatch(s);
    if (root.ended || PopCount(root.legalMoves()) < 2 || root.emptyCount() > 14) continue;
    limits.nodeLimit = 0;
    limits.recipe.exactEmpties = 14;
    const MoveChoice p = parallel.choose(s, limits, time);
    limits.threads = 1;
    const MoveChoice q = serial.choose(s, limits, time);
    ASSERT_TRUE(p.exact && q.exact) << s.GameRecord;
    EXPECT_EQ(p.score, q.score) << s.GameRecord;
    ++solved;
  }
  EXPECT_GT(solved, 0);
}

TEST(Choose, RecipesExistForLevelsOneToFiveOnly) {
  for (int level : {-1, 0, 6, 100}) EXPECT_FALSE(Recipe(level)) << level;
  for (int level = 1; level <= 5; ++level) ASSERT_TRUE(Recipe(level)) << level;
  EXPECT_GT(Recipe(1)->noise, Recipe(5)->noise);
  EXPECT_LT(Recipe(1)->maxDepth, Recipe(5)->maxDepth);
}

}  // namespace
}  // namespace morvane::engine
