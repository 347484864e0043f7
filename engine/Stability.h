#pragma once

#include <array>

#include "engine/Bits.h"

namespace morvane::engine {

namespace detail {
// The line of each axis (directions a and 5 - a of Offsets) through each
// cell, as its set of board cells; the cells whose step in each direction
// leaves the board.
struct AxisLines {
  std::array<std::array<Bits, 3>, BitCount> through{};
  std::array<Bits, 6> edge{};
};
inline constexpr AxisLines kAxisLines = [] {
  AxisLines l;
  for (int bit = 0; bit < BitCount; ++bit) {
    if (!(BoardBits & One(bit))) continue;
    for (int axis = 0; axis < 3; ++axis) {
      l.through[bit][axis] = One(bit) | Rays[bit][axis] | Rays[bit][5 - axis];
    }
  }
  for (int bit = 0; bit < BitCount; ++bit) {
    if (!(BoardBits & One(bit))) continue;
    for (int d = 0; d < 6; ++d) {
      const int to = bit + Offsets[d];
      if (to < 0 || to >= BitCount || !(BoardBits & One(to))) l.edge[d] |= One(bit);
    }
  }
  return l;
}();

// The cells whose neighbour at offset k is in b.
template <int k>
constexpr Bits StepFrom(Bits b) {
  return Shift<-k>(b);
}

}  // namespace detail

// Discs of `discs` that no move can turn: on every axis, the line through
// the disc is full, or the disc's neighbour on one side is off the board
// or such a disc itself.
inline Bits StableDiscs(Bits discs, Bits empty) {
  // The full lines of each axis: the board but the lines through an empty
  // cell.
  std::array<Bits, 3> open{};
  ForEachBit(empty, [&](int bit) {
    const auto& through = detail::kAxisLines.through[bit];
    for (int axis = 0; axis < 3; ++axis) open[axis] |= through[axis];
  });
  const std::array<Bits, 3> safe = {BoardBits & ~open[0], BoardBits & ~open[1],
                                    BoardBits & ~open[2]};
  const Bits e = detail::kAxisLines.edge[0] | detail::kAxisLines.edge[5];
  const Bits f = detail::kAxisLines.edge[1] | detail::kAxisLines.edge[4];
  const Bits g = detail::kAxisLines.edge[2] | detail::kAxisLines.edge[3];
  Bits stable = discs & (safe[0] | e) & (safe[1] | f) & (safe[2] | g);
  for (;;) {
    const Bits next =
        stable | (discs & (safe[0] | e | detail::StepFrom<-12>(stable) | detail::StepFrom<12>(stable)) &
                  (safe[1] | f | detail::StepFrom<-11>(stable) | detail::StepFrom<11>(stable)) &
                  (safe[2] | g | detail::StepFrom<-1>(stable) | detail::StepFrom<1>(stable)));
    if (next == stable) return stable;
    stable = next;
  }
}

}  // namespace morvane::engine
