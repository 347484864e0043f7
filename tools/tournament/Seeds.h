#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Bits.h"

namespace morvane::tournament {

using engine::Mix;

// The seed of game number game of the pairing named pairing: the same game
// whatever else the run plays and on whichever thread.
constexpr std::uint64_t GameSeed(std::uint64_t seed, std::string_view pairing, int game) {
  std::uint64_t h = 0xCBF29CE484222325ull;  // FNV-1a over the name
  for (const char c : pairing) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  return Mix(Mix(seed) ^ h ^ Mix(static_cast<std::uint64_t>(game) + 0x51ED27ull));
}

}  // namespace morvane::tournament
