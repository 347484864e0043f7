#pragma once

#include <cstdint>

#include "engine/Position.h"

namespace morvane::engine {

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
