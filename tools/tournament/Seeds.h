#pragma once

#include <cstdint>
#include <string_view>

namespace morvane::tournament {

// SplitMix64's finaliser: spreads nearby numbers over the whole range.
constexpr std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// The seed of game number game of the pairing named pairing: the same game
// whatever else the run plays and on whichever thread.
constexpr std::uint64_t GameSeed(std::uint64_t seed, std::string_view pairing, int game) {
  std::uint64_t h = 0xCBF29CE484222325ull;  // FNV-1a over the name
  for (const char c : pairing) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  return Mix(Mix(seed) ^ h ^ Mix(static_cast<std::uint64_t>(game) + 0x51ED27ull));
}

}  // namespace morvane::tournament
