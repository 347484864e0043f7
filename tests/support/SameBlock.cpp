/*
 * Compares two blocks row by row and stops at the first pixel that differs; a block of no width or
 * height counts as equal.
 */
#include "tests/support/SameBlock.h"

namespace morvane {

::testing::AssertionResult sameBlock(const Surface& a, int ax, int ay, const Surface& b, int bx,
                                     int by, int w, int h) {
  for (int v = 0; v < h; ++v) {
    for (int u = 0; u < w; ++u) {
      if (a.pixel(ax + u, ay + v) != b.pixel(bx + u, by + v)) {
        // Both positions are given in their own surface's coordinates, offsets included.
        return ::testing::AssertionFailure()
               << "differs at (" << ax + u << "," << ay + v << ") vs (" << bx + u << "," << by + v
               << "): " << std::hex << a.pixel(ax + u, ay + v) << " vs " << b.pixel(bx + u, by + v);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace morvane
