#include "engine/MoveList.h"

namespace morvane::engine {

int MoveList::Key(const Position& child, int bit) {
  if (child.ended) return child.own == 0 ? -(1 << 19) : 0;
  // Fewest legal cells for the opponent; corners sooner, their neighbours later.
  return 16 * PopCount(child.legalMoves()) + CellKey(bit);
}

}  // namespace morvane::engine
