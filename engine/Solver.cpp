#include "engine/Solver.h"

#include <array>

#include "engine/Evaluation.h"
#include "engine/Hash.h"
#include "engine/MoveList.h"

namespace morvane::engine {
namespace {

// Up to this many empties the solver tries the empty cells in bit order
// without a table; above, it orders the moves and keeps results.
constexpr int kShallow = 6;

// The six wedges of the board around the centre.
constexpr auto kWedges = [] {
  std::array<Bits, 6> w{};
  for (const CellPos& c : Cells::All) {
    const int a = c.x - 6;  // cube coordinates around the centre
    const int b = (c.y - 12 - a) / 2;
    const int d = -a - b;
    const int aa = a < 0 ? -a : a, ab = b < 0 ? -b : b, ad = d < 0 ? -d : d;
    int wedge;
    if (aa >= ab && aa >= ad) {
      wedge = a > 0 ? 0 : 1;
    } else if (ab >= ad) {
      wedge = b > 0 ? 2 : 3;
    } else {
      wedge = d > 0 ? 4 : 5;
    }
    if (a != 0 || b != 0) w[wedge] |= One(BitOf(c.x, c.y));
  }
  return w;
}();

// The empty cells in wedges with an odd number of them: the last move of
// a region is worth having.
Bits OddWedges(Bits empty) {
  Bits odd = 0;
  for (const Bits w : kWedges) {
    if (PopCount(empty & w) & 1) odd |= w;
  }
  return odd & empty;
}

int LastEmpty(const Position& p) {
  const int bit = LowestBit(p.empty());
  const int diff = p.discDifference();
  if (const Bits run = p.run(bit)) return diff + 2 * PopCount(run & ~NeutralBits) + 1;
  // The player to move passes; the other player takes the cell if it can.
  if (p.afterPass) return diff;
  const Position q = p.pass();
  if (const Bits run = q.run(bit)) return diff - 2 * PopCount(run & ~NeutralBits) - 1;
  return diff;
}

}  // namespace

int Solver::solve(const Position& p, int alpha, int beta) {
  if (p.ended) return p.discDifference();
  return search(p, alpha, beta, p.emptyCount());
}

int Solver::search(const Position& p, int alpha, int beta, int empties) {
  if (budget_.spend()) return 0;
  if (empties == 1) return LastEmpty(p);
  if (empties <= kShallow) return shallow(p, alpha, beta, empties);
  return deep(p, alpha, beta, empties);
}

// The player to move has no legal cell: a pass, or the end after a pass.
int Solver::afterNoMove(const Position& p, int alpha, int beta, int empties) {
  if (p.afterPass) return p.discDifference();
  return -search(p.pass(), -beta, -alpha, empties);
}

int Solver::shallow(const Position& p, int alpha, int beta, int empties) {
  int best = -Cells::Count;
  bool moved = false;
  auto lo = static_cast<std::uint64_t>(p.empty());
  auto hi = static_cast<std::uint64_t>(p.empty() >> 64);
  for (int half = 0; half < 2; ++half) {
    for (std::uint64_t w = half ? hi : lo; w; w &= w - 1) {
      const int bit = std::countr_zero(w) + 64 * half;
      const Bits run = p.run(bit);
      if (!run) continue;
      moved = true;
      const Position child = p.played(bit, run & ~NeutralBits);
      const int v =
          child.ended ? -child.discDifference() : -search(child, -beta, -alpha, empties - 1);
      if (v > best) {
        best = v;
        if (v > alpha) {
          if (v >= beta) return v;
          alpha = v;
        }
      }
    }
  }
  return moved ? best : afterNoMove(p, alpha, beta, empties);
}

int Solver::deep(const Position& p, int alpha, int beta, int empties) {
  const Bits moves = p.legalMoves();
  if (!moves) return afterNoMove(p, alpha, beta, empties);
  const std::uint64_t key = HashOf(p);
  int first = TranspositionTable::NoMove;
  if (TranspositionTable::Entry e; table_.find(key, e)) {
    first = e.move;
    if (e.depth == TranspositionTable::SolvedDepth) {
      const int v = e.score / DiscScore;
      if (e.bound == TranspositionTable::Exact) return v;
      if (e.bound == TranspositionTable::Lower && v >= beta) return v;
      if (e.bound == TranspositionTable::Upper && v <= alpha) return v;
    }
  }
  const MoveList list(p, moves, first, true, OddWedges(p.empty()));
  const int alpha0 = alpha;
  int best = -Cells::Count;
  int bestBit = TranspositionTable::NoMove;
  for (int i = 0; i < list.size(); ++i) {
    const MoveList::Move& m = list[i];
    int v;
    if (m.child.ended) {
      v = -m.child.discDifference();
    } else if (i == 0) {
      v = -search(m.child, -beta, -alpha, empties - 1);
    } else {
      v = -search(m.child, -alpha - 1, -alpha, empties - 1);
      if (v > alpha && v < beta && !budget_.stopped()) {
        v = -search(m.child, -beta, -v, empties - 1);
      }
    }
    if (budget_.stopped()) return 0;
    if (v > best) {
      best = v;
      bestBit = m.bit;
      if (v > alpha) {
        if (v >= beta) break;
        alpha = v;
      }
    }
  }
  const auto bound = best >= beta     ? TranspositionTable::Lower
                     : best <= alpha0 ? TranspositionTable::Upper
                                      : TranspositionTable::Exact;
  table_.store(key, TranspositionTable::SolvedDepth, best * DiscScore, bound, bestBit);
  return best;
}

}  // namespace morvane::engine
