#pragma once

#include <random>
#include <vector>

#include "game/Cells.h"

namespace morvane::tournament {

// One of the cells with equal chance; the pass (0, 0) when there are none.
inline CellPos TiePick(const std::vector<CellPos>& cells, std::mt19937_64& rng) {
  if (cells.empty()) return {0, 0};
  std::uniform_int_distribution<std::size_t> pick(0, cells.size() - 1);
  return cells[pick(rng)];
}

}  // namespace morvane::tournament
