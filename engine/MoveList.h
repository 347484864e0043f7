#pragma once

#include <array>
#include <cstdint>

#include "engine/Position.h"
#include "engine/TurnedDiscs.h"

namespace morvane::engine {

namespace detail {
// Cells worth taking early (corners) or late (next to a corner).
inline constexpr std::array<std::int8_t, BitCount> kCellKey = [] {
  std::array<std::int8_t, BitCount> key{};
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
}  // namespace detail

// The legal moves of a position with their children, in the order a search
// tries them: the table's move first, then fewest replies for the opponent.
class MoveList {
 public:
  struct Move {
    Position child;
    int key = 0;  // smaller first
    int bit = 0;
  };

  // Without byMobility, the order after the table's move is by cell alone.
  // Cells of `sooner` go a little earlier.
  MoveList(const Position& p, Bits moves, int first, bool byMobility = true, Bits sooner = 0) {
    const TurnedDiscs turned(p);
    ForEachBit(moves, [&](int bit) {
      Move& m = moves_[size_++];
      m.bit = bit;
      m.child = p.played(bit, turned(bit));
      m.key = bit == first ? -(1 << 20) : byMobility ? Key(m.child, bit) : CellKey(bit);
      if (sooner & One(bit)) m.key -= 12;
    });
    // Insertion sort: the lists are short.
    for (int i = 1; i < size_; ++i) {
      Move m = moves_[i];
      int j = i - 1;
      for (; j >= 0 && moves_[j].key > m.key; --j) moves_[j + 1] = moves_[j];
      moves_[j + 1] = m;
    }
  }

  // The moves alone in the order by cell, the table's move first; their
  // count.
  static int CellOrder(Bits moves, int first, std::array<int, Cells::Count>& bits) {
    std::array<int, Cells::Count> keys;
    int n = 0;
    ForEachBit(moves, [&](int bit) {
      const int key = bit == first ? -(1 << 20) : CellKey(bit);
      int j = n++;
      for (; j > 0 && keys[j - 1] > key; --j) {
        keys[j] = keys[j - 1];
        bits[j] = bits[j - 1];
      }
      keys[j] = key;
      bits[j] = bit;
    });
    return n;
  }

  int size() const { return size_; }
  const Move& operator[](int i) const { return moves_[i]; }

  // Corners sooner, their neighbours later: a part of the key, smaller first.
  static int CellKey(int bit) { return detail::kCellKey[bit]; }

 private:
  static int Key(const Position& child, int bit);


  std::array<Move, Cells::Count> moves_;
  int size_ = 0;
};

}  // namespace morvane::engine
