#pragma once

#include <array>
#include <cstdint>

#include "engine/Bits.h"

namespace morvane::engine {

// The regions of the board the evaluation reads as a whole: the lines of
// the three directions (those through the centre without the neutral
// stone) and, around each corner, the nine cells within two steps of it.
//
// A region's state is a number in base 3, one digit per cell: 0 empty,
// 1 a disc of the player to move, 2 one of the other player. Regions that a
// rotation of the board maps onto each other share one class and read their
// cells in the order the rotation gives; a class's weights are the same for
// a state and its mirror image, so a line may also be read in bit order
// (which is its class order or the reverse).
namespace patterns {

// Cube coordinates around the centre: the board is every (a, b, c) with
// a + b + c = 0 and none beyond 5 either way.
struct Cube {
  int a = 0, b = 0, c = 0;
};
constexpr Cube CubeOf(int bit) {
  const CellPos p = CellOf(bit);
  const int a = p.x - 6;
  const int b = (p.y - 12 - a) / 2;
  return {a, b, -a - b};
}
constexpr int BitOfCube(Cube q) { return BitOf(q.a + 6, 12 + q.a + 2 * q.b); }
// A turn of the board by a sixth.
constexpr Cube Turn(Cube q) { return {-q.b, -q.c, -q.a}; }

inline constexpr int MaxCells = 10;
inline constexpr int ClassCount = 7;
inline constexpr int RegionCount = 6 * 5 + 3 + 6;

struct ClassInfo {
  int cells;
  int offset;  // of the class's first state in a phase's table
};
constexpr int Pow3(int n) { return n == 0 ? 1 : 3 * Pow3(n - 1); }
// Lines of 6 to 10 cells, the three lines through the centre (10 cells
// without the neutral stone), the corner regions.
inline constexpr std::array<ClassInfo, ClassCount> Classes = [] {
  std::array<ClassInfo, ClassCount> c{};
  const int cells[ClassCount] = {6, 7, 8, 9, 10, 10, 9};
  int offset = 0;
  for (int i = 0; i < ClassCount; ++i) {
    c[i] = {cells[i], offset};
    offset += Pow3(cells[i]);
  }
  return c;
}();
inline constexpr int TableSize = Classes[ClassCount - 1].offset + Pow3(Classes[ClassCount - 1].cells);
inline constexpr int CornerClass = ClassCount - 1;

struct Region {
  int cls = 0;
  int cells = 0;
  std::array<int, MaxCells> bits{};  // in class order
  Bits mask = 0;
};

inline constexpr std::array<Region, RegionCount> Regions = [] {
  std::array<Region, RegionCount> out{};
  int n = 0;
  const auto add = [&](int cls, const std::array<Cube, MaxCells>& cubes, int cells) {
    Region r;
    r.cls = cls;
    r.cells = cells;
    for (int i = 0; i < cells; ++i) {
      r.bits[i] = BitOfCube(cubes[i]);
      r.mask |= One(r.bits[i]);
    }
    out[n++] = r;
  };
  // Lines: the cells with a = d, by rising b, turned five times (the line
  // through the centre only twice: the third turn gives it back reversed).
  for (int d = 0; d <= 5; ++d) {
    std::array<Cube, MaxCells> line{};
    int cells = 0;
    for (int b = -5; b <= 5; ++b) {
      const int c = -d - b;
      if (c < -5 || c > 5 || (d == 0 && b == 0)) continue;
      line[cells++] = {d, b, c};
    }
    const int cls = d == 0 ? 5 : 5 - d;
    for (int t = 0; t < (d == 0 ? 3 : 6); ++t) {
      add(cls, line, cells);
      for (int i = 0; i < cells; ++i) line[i] = Turn(line[i]);
    }
  }
  // Corners: the nine cells within two steps of (5, -5, 0), by rows.
  std::array<Cube, MaxCells> corner{};
  int cells = 0;
  for (int a = 5; a >= 3; --a) {
    for (int b = -5; b <= -3; ++b) corner[cells++] = {a, b, -a - b};
  }
  for (int t = 0; t < 6; ++t) {
    add(CornerClass, corner, cells);
    for (int i = 0; i < cells; ++i) corner[i] = Turn(corner[i]);
  }
  return out;
}();

// The digit of a state that a class's mirror image puts at each digit:
// lines reverse, the corner regions swap across the line through the corner.
inline constexpr std::array<std::array<int, MaxCells>, ClassCount> MirrorDigits = [] {
  std::array<std::array<int, MaxCells>, ClassCount> m{};
  for (int cls = 0; cls < ClassCount; ++cls) {
    const int n = Classes[cls].cells;
    for (int i = 0; i < n; ++i) m[cls][i] = n - 1 - i;
  }
  // Corner digits are rows a = 5, 4, 3 by rising b; the mirror swaps a and
  // -b: (a, b) -> (-b, -a).
  for (int i = 0; i < 9; ++i) {
    const int a = 5 - i / 3, b = -5 + i % 3;
    const int ma = -b, mb = -a;
    m[CornerClass][i] = (5 - ma) * 3 + (mb + 5);
  }
  return m;
}();

// The state of a class's mirror image.
constexpr int Mirror(int cls, int state) {
  int out = 0;
  for (int i = 0; i < Classes[cls].cells; ++i) {
    out += (state % 3) * Pow3(MirrorDigits[cls][i]);
    state /= 3;
  }
  return out;
}

// The state of a region, cell by cell in class order.
constexpr int StateOf(const Region& r, Bits own, Bits other) {
  int s = 0;
  for (int i = r.cells - 1; i >= 0; --i) {
    const Bits b = One(r.bits[i]);
    s = 3 * s + ((own & b) ? 1 : (other & b) ? 2 : 0);
  }
  return s;
}

}  // namespace patterns
}  // namespace morvane::engine
