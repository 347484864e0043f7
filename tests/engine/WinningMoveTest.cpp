#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tests/engine/RulesAgreement.h"
#include "tests/support/TestTime.h"

namespace morvane::engine {
namespace {

using test::TestTime;

struct WinningMove {
  const char* position;  // PositionText, the player to move as 'x'
  const char* move;      // the one cell that wins, by the solver
};

// Endgames of seeded random games in which exactly one legal cell wins.
constexpr WinningMove kTable[] = {
    {".o..o.xxx..o.ooxxxxooooxoxxxooooooxooooo.xxxx*oox..xxoooooo..xxoooooooxxxoooooxxoooooxxxxxo",
     "FB"},  // 12 empties, wins by 12
    {"o.xxx.ooxxo..oxooxox.oxoooooxxxxxxxxooxx.x.xo*xxxxxx.xxxxxx..xxoooooooxxxox...xxoooooxoooo.",
     "AI"},  // 14 empties, wins by 4
    {".ooooo.oooxo...ooooo..oooxoo.o.xxxxooxo..oxoo*oooooooxooooooo.oxooxxxo.oooxxooooxxx.ooooo..",
     "DR"},  // 16 empties, wins by 4
    {"x.ooo.xxoooo.xxoooo.xxxoxoooxo.xoxxoxx...xoxx*ox..ooooooxxxxo.xxoxxoxoxxxoxxooxxxxxxox.xxxx",
     "CQ"},  // 12 empties, wins by 6
    {"..ox.....oxo.xooooxx.xoxxxxxxooooxooxxxx.oooo*xooxoxoxxoo.xxooxooxoxooxxxxxxoo.xxxxxxx..xxx",
     "FB"},  // 14 empties, wins by 4
    {"xxxxx.xxxxx.xxxxox.x.oooooooo..oxxxoxxxxxxxoo*oooo..xxooxxxooo.oox.xxooxxxxxxxo.o.xo..xxx..",
     "CO"},  // 16 empties, wins by 4
    {"...ooo..ooooo...oxoxo.xxxxxxxooxxxxoxxooxxxxx*xxxx..oxxoxoxx.xooooooxoxooooxxxoooooxxxxxxxx",
     "GC"},  // 12 empties, wins by 10
    {"xxo..o.xxo.oo.xxxoooooxxxxoxoooxxxxxoooo.xxoo*ooo..xxxxxxxxo.xxxxxxxxo.oxoxxxx.xoo.x.xooo.x",
     "JN"},  // 14 empties, wins by 4
    {".oxxxxooox.oxooxoxooooooooxx...ooooxxxxx..xxo*ox...oxxxxxxx..oxxxxx.o.oxxxxxo.oxxxooo.xxooo",
     "BN"},  // 16 empties, wins by 2
    {"oox.o.xox.oooxxooo.ooxxxooooxoxxoxoxxx...xoxx*xxoooxoxxxoxxoooooooo.ooooooo..ox.xooooxxxoo.",
     "JH"},  // 12 empties, wins by 6
};

TEST(WinningMove, TheFullLevelFindsTheOnlyWinningCellWithinASmallNodeLimit) {
  Engine engine({std::size_t{8} << 20});
  TestTime time;
  for (const WinningMove& w : kTable) {
    const std::optional<Position> p = FromText(w.position);
    ASSERT_TRUE(p) << w.position;
    const MoveChoice m = engine.choose(RulesState(*p), {*Recipe(5), 3000000, 1}, time);
    EXPECT_EQ(Cells::Text(m.cell), w.move) << w.position << " nodes " << m.nodes;
    EXPECT_GT(m.score, 0) << w.position;
  }
}

}  // namespace
}  // namespace morvane::engine
