#pragma once

#include <array>

#include "engine/Position.h"

namespace morvane::engine {

// Scores are in hundredths of a disc, for the player to move.
inline constexpr int DiscScore = 100;

// What the evaluation measures of a position, each as the figure of the
// player to move less that of the other player.
struct Features {
  enum Index {
    Mobility,           // legal cells
    PotentialMobility,  // empty cells next to the other player's discs
    Corners,            // the six corners
    CornerNeighbours,   // cells next to an empty corner
    Edges,              // the other edge cells
    Stable,             // discs that can never turn
    Discs,
    Parity,  // +1 when the player to move would place last
    Count
  };
  std::array<int, Count> values{};
};

// The evaluation's weights fall into phases by the number of empty cells.
inline constexpr int PhaseCount = 12;
constexpr int PhaseOf(int empties) {
  const int phase = (84 - empties) / 7;
  return phase < 0 ? 0 : (phase >= PhaseCount ? PhaseCount - 1 : phase);
}

// Hundredths of a disc per unit of each feature, by phase.
using WeightTable = std::array<std::array<int, Features::Count>, PhaseCount>;
extern const WeightTable Weights;

Features Measure(const Position& p);
// The static estimate of a position's final disc difference.
int Evaluate(const Position& p);
int Evaluate(const Position& p, const WeightTable& weights);

// Discs of `mine` that no sequence of moves can turn; a subset of the
// truly stable ones.
Bits StableDiscs(Bits mine, Bits theirs);

}  // namespace morvane::engine
