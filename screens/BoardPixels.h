#pragma once

#include "game/Cells.h"

namespace morvane {

// Where the cells of the board lie in the play area, in pixels: the one home
// of the board's pixel formulas. Columns are 20 pixels apart, rows 8.
namespace BoardPixels {

// The top-left corner of the picture of cell (x, y), 30 x 17.
constexpr int CellLeft(int x) { return 20 * x - 15; }
constexpr int CellTop(int y) { return 8 * y - 8; }

// The top-left corner of the disc box of cell (x, y), 20 x 24.
constexpr int DiscLeft(int x) { return 20 * x - 10; }
constexpr int DiscTop(int y) { return 8 * y - 16; }

// The centre of cell (x, y): the pixel that picks it (CellAt gives it back).
constexpr int CentreX(int x) { return 20 * x; }
constexpr int CentreY(int y) { return 8 * y; }

// Floor division for a positive divisor, also for negative pixels.
constexpr int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// The grid position of the cell under the pixel (px, py), on the board or
// not: the column whose centre 20 * x is nearest, then the row of that
// column's parity whose 16-pixel band holds py.
constexpr CellPos CellAt(int px, int py) {
  const int x = FloorDiv(px + 10, 20);
  const int y = (x % 2 != 0) ? 2 * FloorDiv(py, 16) + 1 : 2 * FloorDiv(py + 8, 16);
  return {x, y};
}

static_assert(CellAt(CentreX(1), CentreY(3)) == CellPos{1, 3});
static_assert(CellAt(CentreX(2), CentreY(4)) == CellPos{2, 4});
static_assert(CellAt(CentreX(11), CentreY(21)) == CellPos{11, 21});

}  // namespace BoardPixels
}  // namespace morvane
