#pragma once

#include <cstdint>

#include "engine/Position.h"

namespace morvane::engine {

// The leaves of the move tree depth plies deep: perft(0) = 1; a position
// whose match has ended is one leaf whatever depth remains; a player without
// a legal cell has exactly one move, the pass.
std::uint64_t Perft(const Position& p, int depth);

}  // namespace morvane::engine
