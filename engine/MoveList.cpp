#include "engine/MoveList.h"

namespace morvane::engine {
namespace {

// Cells worth taking early (corners) or late (next to a corner).
constexpr std::array<int, BitCount> kCellKey = [] {
  std::array<int, BitCount> key{};
  for (const CellPos& c : Cells::All) {
    const int bit = BitOf(c.x, c.y);
    if (NeighbourCount(bit) == 3) key[bit] = -24;
  }
  for (const CellPos& c : Cells::All) {
    const int bit = BitOf(c.x, c.y);
    for (int offset : Offsets) {
      const int to = bit + offset;
      if (to >= 0 && to < BitCount && key[to] == -24 && key[bit] == 0) key[bit] = 12;
    }
  }
  return key;
}();

}  // namespace

int MoveList::CellKey(int bit) { return kCellKey[bit]; }

int MoveList::Key(const Position& child, int bit) {
  if (child.ended) return child.own == 0 ? -(1 << 19) : 0;
  // Fewest legal cells for the opponent; corners sooner, their neighbours later.
  return 16 * PopCount(child.legalMoves()) + kCellKey[bit];
}

}  // namespace morvane::engine
