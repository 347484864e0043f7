#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/Position.h"
#include "engine/PositionText.h"
#include "engine/Stability.h"

namespace morvane::engine {
namespace {

// A random legal move, or the pass.
Position RandomStep(const Position& p, std::mt19937& rng) {
  const Bits moves = p.legalMoves();
  if (!moves) return p.pass();
  std::vector<int> bits;
  ForEachBit(moves, [&](int b) { bits.push_back(b); });
  return p.play(bits[rng() % bits.size()]);
}

// The discs called stable keep their colour in every random continuation
// to the end; the sample holds stable discs on the edges and inside.
TEST(Stability, StableDiscsNeverTurn) {
  std::mt19937 rng(4242);
  int corners = 0, others = 0;
  const Bits cornerCells = [] {
    Bits b = 0;
    ForEachBit(BoardBits, [&](int bit) {
      if (NeighbourCount(bit) == 3) b |= One(bit);
    });
    return b;
  }();
  for (int game = 0; game < 300; ++game) {
    Position p = Position::Start();
    const int stopAt = 4 + static_cast<int>(rng() % 30);
    while (!p.ended && p.emptyCount() > stopAt) p = RandomStep(p, rng);
    if (p.ended) continue;
    // The player to move's discs are red here, the other's blue.
    const Bits red = StableDiscs(p.own, p.empty());
    const Bits blue = StableDiscs(p.other, p.empty());
    ASSERT_EQ(red & ~p.own, Bits{0});
    ASSERT_EQ(blue & ~p.other, Bits{0});
    corners += PopCount((red | blue) & cornerCells);
    others += PopCount((red | blue) & ~cornerCells);
    for (int run = 0; run < 20; ++run) {
      Position q = p;
      bool redToMove = true;
      while (!q.ended) {
        q = RandomStep(q, rng);
        redToMove = !redToMove;
        const Bits nowRed = redToMove ? q.own : q.other;
        const Bits nowBlue = redToMove ? q.other : q.own;
        ASSERT_EQ(red & ~nowRed, Bits{0}) << ToText(p);
        ASSERT_EQ(blue & ~nowBlue, Bits{0}) << ToText(p);
      }
    }
  }
  EXPECT_GT(corners, 0);
  EXPECT_GT(others, corners);
}

// A corner disc is always stable; a disc with an empty neighbour on each
// axis inside the board never is.
TEST(Stability, CornersAlwaysOpenDiscsNever) {
  std::mt19937 rng(99);
  for (int game = 0; game < 200; ++game) {
    Position p = Position::Start();
    const int stopAt = 10 + static_cast<int>(rng() % 60);
    while (!p.ended && p.emptyCount() > stopAt) p = RandomStep(p, rng);
    const Bits stable = StableDiscs(p.own, p.empty());
    ForEachBit(p.own, [&](int bit) {
      if (NeighbourCount(bit) == 3) {
        EXPECT_TRUE(stable & One(bit)) << ToText(p);
      }
      // Empty on both sides of every axis: any disc there can turn later.
      bool open = true;
      for (int d = 0; d < 3; ++d) {
        const int a = bit + Offsets[d], b = bit + Offsets[5 - d];
        const bool emptyA = a >= 0 && a < BitCount && (p.empty() & One(a));
        const bool emptyB = b >= 0 && b < BitCount && (p.empty() & One(b));
        open = open && emptyA && emptyB;
      }
      if (open) {
        EXPECT_FALSE(stable & One(bit)) << ToText(p);
      }
    });
  }
}

}  // namespace
}  // namespace morvane::engine
