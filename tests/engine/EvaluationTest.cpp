#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/EvalWeights.h"
#include "engine/Evaluation.h"
#include "engine/Patterns.h"
#include "engine/Position.h"
#include "tests/support/RandomGame.h"

namespace morvane::engine {
namespace {

using patterns::Cube;
using patterns::Regions;

// Positions of seeded random games, every ply of each game.
std::vector<Position> RandomLine(std::mt19937& rng) {
  std::vector<Position> line;
  test::RandomGame game(rng, 0);
  game.playOut([&](const MatchState& s) { line.push_back(Position::FromMatch(s)); });
  return line;
}

Bits Map(Bits b, Cube (*f)(Cube)) {
  Bits out = 0;
  ForEachBit(b, [&](int bit) { out |= One(patterns::BitOfCube(f(patterns::CubeOf(bit)))); });
  return out;
}
Cube Reflect(Cube q) { return {q.a, q.c, q.b}; }
bool OnBoard(int bit) { return bit >= 0 && bit < BitCount && (BoardBits & One(bit)); }

TEST(Regions, AreTheLinesOfEachDirectionAndTheCornerRegions) {
  std::array<int, BitCount> lines{};
  for (const patterns::Region& r : Regions) {
    ASSERT_EQ(r.cells, patterns::Classes[r.cls].cells);
    ASSERT_EQ(PopCount(r.mask), r.cells);
    ASSERT_EQ(r.mask & ~DiscCells, Bits{0});
    if (r.cls == patterns::CornerClass) {
      // The nine cells within two steps of the one corner among them.
      int corners = 0;
      ForEachBit(r.mask, [&](int bit) {
        corners += PopCount(Neighbours(One(bit))) == 3;
      });
      ASSERT_EQ(corners, 1);
      const Cube c = patterns::CubeOf(r.bits[0]);
      ForEachBit(r.mask, [&](int bit) {
        const Cube q = patterns::CubeOf(bit);
        EXPECT_LE(std::max({std::abs(q.a - c.a), std::abs(q.b - c.b), std::abs(q.c - c.c)}), 2);
      });
      continue;
    }
    // One step of the same direction from each cell to the next, the
    // neutral stone's cell skipped; no board cell beyond either end.
    const bool centre = r.cls == 5;
    const int step = r.bits[1] - r.bits[0];
    ASSERT_NE(std::find(Offsets.begin(), Offsets.end(), step), Offsets.end());
    for (int i = 1; i < r.cells; ++i) {
      const int gap = r.bits[i] - r.bits[i - 1];
      const bool overCentre = centre && r.bits[i - 1] + step == NeutralBit;
      EXPECT_EQ(gap, overCentre ? 2 * step : step);
    }
    EXPECT_FALSE(OnBoard(r.bits[0] - step));
    EXPECT_FALSE(OnBoard(r.bits[r.cells - 1] + step));
    ForEachBit(r.mask, [&](int bit) { ++lines[bit]; });
  }
  // Every cell but the neutral stone's lies on one line of each direction.
  ForEachBit(DiscCells, [&](int bit) { EXPECT_EQ(lines[bit], 3) << bit; });
  EXPECT_EQ(lines[NeutralBit], 0);
}

TEST(Regions, MirrorIsItsOwnInverseAndMapsStatesOfAClassOntoItself) {
  std::mt19937 rng(11);
  for (int cls = 0; cls < patterns::ClassCount; ++cls) {
    const int states = patterns::Pow3(patterns::Classes[cls].cells);
    for (int i = 0; i < 2000; ++i) {
      const int s = static_cast<int>(rng() % states);
      const int m = patterns::Mirror(cls, s);
      ASSERT_LT(m, states);
      ASSERT_EQ(patterns::Mirror(cls, m), s);
    }
  }
}

// A table of random weights: the fast forms must read the same entries as
// the cell-by-cell reference, whatever the weights.
std::unique_ptr<EvalWeights> RandomWeights(unsigned seed) {
  auto w = std::make_unique<EvalWeights>();
  std::mt19937 rng(seed);
  for (auto& phase : w->states) {
    for (auto& v : phase) v = static_cast<std::int8_t>(static_cast<int>(rng() % 255) - 127);
  }
  // A scale of its own for each class and phase: a fast form that scaled a
  // region by another class's step would differ.
  for (auto& phase : w->scales) {
    for (auto& v : phase) v = static_cast<std::int16_t>(1 + rng() % 40);
  }
  for (auto& phase : w->scalars) {
    for (auto& v : phase) v = static_cast<std::int16_t>(static_cast<int>(rng() % 2001) - 1000);
  }
  return w;
}

TEST(Evaluation, EqualsTheCellByCellReference) {
  const auto random = RandomWeights(5);
  std::mt19937 rng(2024);
  int positions = 0;
  for (int game = 0; game < 60; ++game) {
    for (const Position& p : RandomLine(rng)) {
      for (const EvalWeights* w : {&Weights(), static_cast<const EvalWeights*>(random.get())}) {
        const int slow = EvaluateSlowly(p, *w);
        ASSERT_EQ(Evaluate(p, *w), slow) << "game " << game;
        ASSERT_EQ(Evaluate(RegionStates::Of(p).mover, p, *w), slow);
      }
      ++positions;
    }
  }
  EXPECT_GT(positions, 3000);
}

TEST(Evaluation, RegionStatesFollowTheMovesOfRandomGames) {
  const auto random = RandomWeights(7);
  std::mt19937 rng(99);
  for (int game = 0; game < 200; ++game) {
    const std::vector<Position> line = RandomLine(rng);
    RegionStates states = RegionStates::Of(line.front());
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      const Position& p = line[i];
      const Position& q = line[i + 1];
      if (q.afterPass) {
        states = states.passed();
      } else {
        const Bits placed = q.other & ~p.own & ~p.other;
        ASSERT_EQ(PopCount(placed), 1);
        const int bit = LowestBit(placed);
        const Bits turned = q.other & p.other;
        ASSERT_EQ(states.next(bit, turned), states.played(bit, turned).mover);
        // A leaf's evaluation from its parent's states, as the search reads it.
        for (const EvalWeights* w : {&Weights(), static_cast<const EvalWeights*>(random.get())}) {
          ASSERT_EQ(EvaluateNext(states, bit, turned, q, *w), EvaluateSlowly(q, *w))
              << "game " << game << " ply " << i;
        }
        states = states.played(bit, turned);
      }
      ASSERT_EQ(states, RegionStates::Of(q)) << "game " << game << " ply " << i;
    }
  }
}

// The board turned by a sixth or mirrored is the same position to the
// evaluation: a state and its mirror image share a weight, and the regions
// of a class are turns of each other read in the same order.
TEST(Evaluation, IsTheSameForTheBoardTurnedOrMirrored) {
  std::mt19937 rng(31);
  for (int game = 0; game < 40; ++game) {
    for (const Position& p : RandomLine(rng)) {
      const int v = Evaluate(p);
      Position turned = p;
      turned.own = Map(p.own, patterns::Turn);
      turned.other = Map(p.other, patterns::Turn);
      Position mirrored = p;
      mirrored.own = Map(p.own, Reflect);
      mirrored.other = Map(p.other, Reflect);
      ASSERT_EQ(Evaluate(turned), v);
      ASSERT_EQ(Evaluate(mirrored), v);
    }
  }
}

TEST(EvalWeights, FileIsTheCommittedOne) {
  const std::span<const unsigned char> bytes = EvalWeightsBytes();
  EXPECT_EQ(bytes.size(), sizeof(EvalWeights));
  EXPECT_EQ(Fnv1a(bytes), kEvalWeightsChecksum);
  // Fitted weights, not an empty table: the corners matter in every phase
  // after the first few moves.
  for (int phase = 3; phase < PhaseCount; ++phase) {
    int nonZero = 0;
    for (const std::int8_t v : Weights().states[phase]) nonZero += v != 0;
    EXPECT_GT(nonZero, 1000) << phase;
  }
}

}  // namespace
}  // namespace morvane::engine
