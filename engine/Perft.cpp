#include "engine/Perft.h"

namespace morvane::engine {

std::uint64_t Perft(const Position& p, int depth) {
  if (depth == 0 || p.ended) return 1;
  const Bits moves = p.legalMoves();
  if (!moves) return Perft(p.pass(), depth - 1);
  // The last ply in bulk: every child is one leaf, ended or not.
  if (depth == 1) return static_cast<std::uint64_t>(PopCount(moves));
  std::uint64_t n = 0;
  ForEachBit(moves, [&](int bit) { n += Perft(p.play(bit), depth - 1); });
  return n;
}

}  // namespace morvane::engine
