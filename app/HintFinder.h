#pragma once

#include <cstdint>

#include "game/Cells.h"
#include "game/MatchState.h"

namespace morvane {

// The cell the engine plays for the player to move: full strength, within a
// node budget that keeps the window's one thread busy for a moment only.
// Each hint searches afresh, so the same position gives the same cell.
class HintFinder {
 public:
  static constexpr int Level = 5;
  static constexpr std::int64_t NodeBudget = 150000;
  static constexpr std::size_t TableBytes = std::size_t{4} << 20;
  static constexpr std::uint64_t Seed = 1;

  // The move of s.Turn on s.Board; (0, 0) when it has no legal cell.
  static CellPos Find(const MatchState& s);
};

}  // namespace morvane
