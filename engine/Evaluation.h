#pragma once

#include "engine/Position.h"

namespace morvane::engine {

// Scores are in hundredths of a disc, for the player to move.
inline constexpr int DiscScore = 100;

// The static estimate of a position's final disc difference.
int Evaluate(const Position& p);

}  // namespace morvane::engine
