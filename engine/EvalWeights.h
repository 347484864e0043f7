#pragma once

#include <cstdint>
#include <span>

namespace morvane::engine {

// FNV-1a (64 bits) of the committed weight file.
inline constexpr std::uint64_t kEvalWeightsChecksum = 0xBB85FECA3D50E159ull;

// The committed weight file as linked into the program.
std::span<const unsigned char> EvalWeightsBytes();

constexpr std::uint64_t Fnv1a(std::span<const unsigned char> bytes) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (const unsigned char b : bytes) h = (h ^ b) * 0x100000001B3ull;
  return h;
}

}  // namespace morvane::engine
