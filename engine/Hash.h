#pragma once

#include <cstdint>

#include "engine/Position.h"

namespace morvane::engine {

// splitmix64's finaliser: a good 64-bit mix of a 64-bit value.
constexpr std::uint64_t Mix(std::uint64_t z) {
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The key of a position in the transposition table; the pass flag is part
// of it, since a second pass in a row ends the match.
inline std::uint64_t HashOf(const Position& p) {
  const auto o0 = static_cast<std::uint64_t>(p.own);
  const auto o1 = static_cast<std::uint64_t>(p.own >> 64);
  const auto t0 = static_cast<std::uint64_t>(p.other);
  const auto t1 = static_cast<std::uint64_t>(p.other >> 64);
  std::uint64_t h = Mix(o0 ^ (o1 << 7) ^ (p.afterPass ? 0x5851F42D4C957F2Dull : 0));
  h = Mix(h ^ t0 ^ (t1 << 11));
  return h ^ (o1 * 0xD6E8FEB86659FD93ull) ^ (t1 * 0xA0761D6478BD642Full);
}

}  // namespace morvane::engine
