#include "engine/Perft.h"

#include "engine/TurnedDiscs.h"

namespace morvane::engine {

std::uint64_t Perft(const Position& p, int depth) {
  if (depth == 0 || p.ended) return 1;
  const Bits moves = p.legalMoves();
  if (!moves) return Perft(p.pass(), depth - 1);
  // The last ply in bulk: every child is one leaf, ended or not.
  if (depth == 1) return static_cast<std::uint64_t>(PopCount(moves));
  const TurnedDiscs turned(p);
  std::uint64_t n = 0;
  if (depth == 2) {
    // A child after a placement that has ended (a full board or a side
    // without discs) has no legal cell, and a child without a legal cell
    // has its one leaf, the pass or the end: its leaves are its legal
    // cells, or 1 when it has none.
    ForEachBit(moves, [&](int bit) {
      const int cells = PopCount(p.played(bit, turned(bit)).legalMoves());
      n += static_cast<std::uint64_t>(cells + (cells == 0));
    });
    return n;
  }
  ForEachBit(moves, [&](int bit) { n += Perft(p.played(bit, turned(bit)), depth - 1); });
  return n;
}

}  // namespace morvane::engine
