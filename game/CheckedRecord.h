#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/Rules.h"

namespace morvane {

// A game record checked against the rules: the starter and the longest prefix
// of moves that are board cells or "@@" and legal in turn.
struct CheckedRecord {
  int starter = -1;  // 0 or 1; -1 when the record has no valid starter
  std::vector<CellPos> moves;
  // The checked record as text: the starter digit and the valid moves, or
  // empty when there is no valid starter.
  std::string text;
  // Red's and blue's discs after the valid moves.
  std::array<int, 2> discs{Cells::StartDiscCount, Cells::StartDiscCount};

  static CheckedRecord Parse(std::string_view record);
};

}  // namespace morvane
