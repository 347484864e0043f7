#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "game/Cells.h"

namespace morvane::engine {

// A set of board cells, one bit per cell.
//
// The hexagon is laid out as a rhombus of 11 x 11 bits: bit = 11 * q + s,
// where q = x - 1 is the column and s = (x + y - 8) / 2 counts the cells up
// a column's diagonal. The six neighbours of a cell are then the bits at the
// fixed offsets +-1 (y +-2), +-11 (x +-1, y -+1) and +-12 (x +-1, y +-1).
// The rhombus corners outside the hexagon are never set, and a shift that
// leaves the hexagon always lands on such a corner bit or beyond bit 120, so
// masking a shifted set with a set of board cells stops every walk at the
// edge: no direction needs a mask of its own.
__extension__ typedef unsigned __int128 Bits;

inline constexpr int BitCount = 121;
inline constexpr int Stride = 11;

constexpr int BitOf(int x, int y) { return (x - 1) * Stride + (x + y - 8) / 2; }
constexpr CellPos CellOf(int bit) {
  const int x = bit / Stride + 1;
  return {x, 2 * (bit % Stride) + 8 - x};
}
constexpr Bits One(int bit) { return Bits{1} << bit; }

inline constexpr Bits BoardBits = [] {
  Bits b = 0;
  for (const CellPos& c : Cells::All) b |= One(BitOf(c.x, c.y));
  return b;
}();
inline constexpr int NeutralBit = BitOf(Cells::Centre.x, Cells::Centre.y);
inline constexpr Bits NeutralBits = One(NeutralBit);
// The cells a disc can stand on: every board cell but the neutral stone's.
inline constexpr Bits DiscCells = BoardBits & ~NeutralBits;

// The six step offsets, in the walk order of game/Rules:
// (-1,-1) (-1,+1) (0,-2) (0,+2) (+1,-1) (+1,+1).
inline constexpr std::array<int, 6> Offsets = {-12, -11, -1, +1, +11, +12};

template <int k>
constexpr Bits Shift(Bits b) {
  if constexpr (k > 0) {
    return b << k;
  } else {
    return b >> -k;
  }
}

constexpr int PopCount(Bits b) {
  return std::popcount(static_cast<std::uint64_t>(b)) +
         std::popcount(static_cast<std::uint64_t>(b >> 64));
}

inline int LowestBit(Bits b) {
  const auto lo = static_cast<std::uint64_t>(b);
  return lo ? std::countr_zero(lo) : 64 + std::countr_zero(static_cast<std::uint64_t>(b >> 64));
}

// b must not be empty.
inline int HighestBit(Bits b) {
  const auto hi = static_cast<std::uint64_t>(b >> 64);
  return hi ? 127 - std::countl_zero(hi) : 63 - std::countl_zero(static_cast<std::uint64_t>(b));
}

// Calls f(bit) for each set bit, lowest first.
template <class F>
inline void ForEachBit(Bits b, F&& f) {
  auto lo = static_cast<std::uint64_t>(b);
  auto hi = static_cast<std::uint64_t>(b >> 64);
  while (lo) {
    f(std::countr_zero(lo));
    lo &= lo - 1;
  }
  while (hi) {
    f(64 + std::countr_zero(hi));
    hi &= hi - 1;
  }
}

// The board cells beyond each cell in each direction, index [bit][direction]
// with the directions of Offsets.
inline constexpr auto Rays = [] {
  std::array<std::array<Bits, 6>, BitCount> rays{};
  constexpr std::array<CellPos, 6> steps = {
      {{-1, -1}, {-1, +1}, {0, -2}, {0, +2}, {+1, -1}, {+1, +1}}};
  for (const CellPos& c : Cells::All) {
    for (int d = 0; d < 6; ++d) {
      Bits r = 0;
      for (int x = c.x + steps[d].x, y = c.y + steps[d].y; Cells::IsBoardCell(x, y);
           x += steps[d].x, y += steps[d].y) {
        r |= One(BitOf(x, y));
      }
      rays[BitOf(c.x, c.y)][d] = r;
    }
  }
  return rays;
}();

// One(i), and the bits above bit i, for i 0..127.
inline constexpr auto SingleBits = [] {
  std::array<Bits, 128> t{};
  for (int i = 0; i < 128; ++i) t[i] = One(i);
  return t;
}();
inline constexpr auto BitsAbove = [] {
  std::array<Bits, 128> t{};
  for (int i = 0; i < 127; ++i) t[i] = ~((One(i) << 1) - 1);
  return t;
}();

// The board cells next to any cell of b.
constexpr Bits Neighbours(Bits b) {
  return (Shift<1>(b) | Shift<-1>(b) | Shift<11>(b) | Shift<-11>(b) | Shift<12>(b) |
          Shift<-12>(b)) &
         BoardBits;
}

// The number of board cells next to the cell at bit: 3 at a corner.
constexpr int NeighbourCount(int bit) { return PopCount(Neighbours(One(bit))); }

// splitmix64's finaliser: a good 64-bit mix of a 64-bit value.
constexpr std::uint64_t Mix(std::uint64_t z) {
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace morvane::engine
