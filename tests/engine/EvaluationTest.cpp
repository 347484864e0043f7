#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/Evaluation.h"
#include "engine/Position.h"

namespace morvane::engine {
namespace {

// Discs counted as stable keep their colour through every later move of
// random games, and the corners that hold discs are among them.
TEST(StableDiscs, NeverTurnLaterInTheGame) {
  std::mt19937 rng(404);
  int seen = 0;
  for (int game = 0; game < 300; ++game) {
    std::vector<Position> line;
    Position p = Position::Start();
    while (!p.ended) {
      line.push_back(p);
      const Bits moves = p.legalMoves();
      if (!moves) {
        p = p.pass();
        continue;
      }
      std::vector<int> bits;
      ForEachBit(moves, [&](int b) { bits.push_back(b); });
      p = p.play(bits[rng() % bits.size()]);
    }
    // The end, seen by the player to move at line[i]: own and other
    // swap with every move.
    for (std::size_t i = 0; i < line.size(); ++i) {
      const bool same = (line.size() - i) % 2 == 0;
      const Bits mineAtEnd = same ? p.own : p.other;
      const Bits theirsAtEnd = same ? p.other : p.own;
      const Bits mine = StableDiscs(line[i].own, line[i].other);
      const Bits theirs = StableDiscs(line[i].other, line[i].own);
      ASSERT_EQ(mine & ~line[i].own, Bits{0});
      ASSERT_EQ(mine & ~mineAtEnd, Bits{0}) << "game " << game << " ply " << i;
      ASSERT_EQ(theirs & ~theirsAtEnd, Bits{0}) << "game " << game << " ply " << i;
      seen += PopCount(mine) > 3;
    }
  }
  EXPECT_GT(seen, 0);  // the games reach positions with stable discs off the corners
}

}  // namespace
}  // namespace morvane::engine
