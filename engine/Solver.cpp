#include "engine/Solver.h"

#include <algorithm>
#include <array>

#include "engine/Evaluation.h"
#include "engine/Hash.h"
#include "engine/MoveList.h"
#include "engine/Stability.h"

namespace morvane::engine {
namespace {

// Up to this many empties the solver tries the empty cells without move
// lists and without a table, cells in wedges with an odd number of empty
// cells first; above, it orders the moves and keeps results in the table.
constexpr int kShallow = 5;
// In the order above kShallow, one reply less for the opponent counts 16;
// a cell in a wedge with an odd number of empty cells goes this much
// sooner, up to kParityUpTo empties and further from the end.
constexpr int kParityUpTo = 10;
constexpr int kParityNear = 24;
constexpr int kParityFar = 12;
// From this many empties the order also weighs the child's evaluation,
// a disc of it as a quarter of a reply.
constexpr int kEvalOrder = 10;
constexpr int kEvalWeight = 4;
// Above this many empties the solver looks for its children's proven
// bounds in the table before it searches them.
constexpr int kEtc = 6;
// The cells a disc can stand on.
constexpr int kDiscCells = Cells::Count - 1;

// The wedge of each cell: the six wedges of the board around the centre,
// -1 for the centre and the bits off the board.
constexpr auto kWedgeOf = [] {
  std::array<int, BitCount> w{};
  w.fill(-1);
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
    if (a != 0 || b != 0) w[BitOf(c.x, c.y)] = wedge;
  }
  return w;
}();

// The cells of the wedges of each set of wedges (bit w for wedge w).
constexpr auto kWedgeCells = [] {
  std::array<Bits, 64> t{};
  for (int bit = 0; bit < BitCount; ++bit) {
    if (kWedgeOf[bit] < 0) continue;
    for (int set = 0; set < 64; ++set) {
      if (set >> kWedgeOf[bit] & 1) t[set] |= One(bit);
    }
  }
  return t;
}();

// The parity bit a placement at each cell flips.
constexpr auto kWedgeBit = [] {
  std::array<unsigned, BitCount> t{};
  for (int bit = 0; bit < BitCount; ++bit) t[bit] = kWedgeOf[bit] < 0 ? 0 : 1u << kWedgeOf[bit];
  return t;
}();

// The wedges with an odd number of empty cells, as a set of wedges.
unsigned ParityOf(Bits empty) {
  unsigned parity = 0;
  ForEachBit(empty, [&](int bit) { parity ^= kWedgeBit[bit]; });
  return parity;
}

// The final difference when the last empty cell is `bit`.
int LastEmpty(const Position& p, int bit) {
  const int diff = p.discDifference();
  if (const int n = p.flipCountPlusOne(bit)) return diff + 2 * n - 1;
  // The player to move passes; the other player takes the cell if it can.
  if (p.afterPass) return diff;
  if (const int n = p.pass().flipCountPlusOne(bit)) return diff - 2 * n + 1;
  return diff;
}

// The legal moves of a position in the order the solver tries them: the
// table's move, then fewest replies for the opponent, cells in wedges with
// an odd number of empty cells sooner, and far from the end the child's
// evaluation.
class Moves {
 public:
  struct Move {
    Position child;
    Bits replies = 0;  // the child's legal cells
    int key = 0;       // smaller first
    int bit = 0;
  };

  Moves(const Position& p, Bits moves, int first, int empties) {
    const Bits odd = p.empty() & kWedgeCells[ParityOf(p.empty())];
    const int soonerBy = empties <= kParityUpTo ? kParityNear : kParityFar;
    ForEachBit(moves, [&](int bit) {
      Move& m = moves_[size_++];
      m.bit = bit;
      m.child = p.play(bit);
      if (!m.child.ended) m.replies = m.child.legalMoves();
      if (bit == first) {
        m.key = -(1 << 20);
      } else if (m.child.ended) {
        m.key = m.child.own == 0 ? -(1 << 19) : 0;
      } else {
        m.key = 16 * PopCount(m.replies) + MoveList::CellKey(bit);
        if (odd & One(bit)) m.key -= soonerBy;
        if (empties >= kEvalOrder) m.key += Evaluate(m.child) * kEvalWeight / DiscScore;
      }
    });
    for (int i = 1; i < size_; ++i) {
      Move m = moves_[i];
      int j = i - 1;
      for (; j >= 0 && moves_[j].key > m.key; --j) moves_[j + 1] = moves_[j];
      moves_[j + 1] = m;
    }
  }

  int size() const { return size_; }
  const Move& operator[](int i) const { return moves_[i]; }

 private:
  std::array<Move, Cells::Count> moves_;
  int size_ = 0;
};

}  // namespace

int Solver::solve(const Position& p, int alpha, int beta) {
  if (p.ended) return p.discDifference();
  const int empties = p.emptyCount();
  if (beta - alpha <= 2 || empties <= kShallow) return search(p, alpha, beta, empties);
  // A wide window: null-window tests from the evaluation's guess, each
  // moving the bound that fails, until the two meet (the table keeps
  // what each test proved).
  int lower = alpha, upper = beta;
  int guess = std::clamp(Evaluate(p) / DiscScore, alpha + 1, beta - 1);
  for (;;) {
    const int b = guess == lower ? guess + 1 : guess;
    const int v = search(p, b - 1, b, empties);
    if (budget_.stopped()) return 0;
    if (v < b) {
      upper = v;
      if (v <= alpha) return v;
    } else {
      lower = v;
      if (v >= beta) return v;
    }
    if (lower >= upper) return v;
    guess = v;
  }
}

int Solver::search(const Position& p, int alpha, int beta, int empties) {
  if (budget_.spend()) return 0;
  if (empties == 1) return LastEmpty(p, LowestBit(p.empty()));
  if (empties == 2) return lastTwo(p, alpha, beta);
  if (empties <= kShallow) return shallow(p, alpha, beta, empties, ParityOf(p.empty()));
  return deep(p, alpha, beta, empties, p.legalMoves());
}

int Solver::searchKnown(const Position& p, int alpha, int beta, int empties, Bits moves) {
  if (empties <= kShallow) return search(p, alpha, beta, empties);
  if (budget_.spend()) return 0;
  return deep(p, alpha, beta, empties, moves);
}

// The player to move has no legal cell: a pass, or the end after a pass.
int Solver::afterNoMove(const Position& p, int alpha, int beta, int empties) {
  if (p.afterPass) return p.discDifference();
  return -search(p.pass(), -beta, -alpha, empties);
}

int Solver::lastTwo(const Position& p, int alpha, int beta) {
  const Bits empty = p.empty();
  const int a = LowestBit(empty);
  const int b = HighestBit(empty);
  int best = -Cells::Count;
  bool moved = false;
  for (const auto& [bit, rest] : {std::pair{a, b}, std::pair{b, a}}) {
    const Bits run = p.run(bit);
    if (!run) continue;
    moved = true;
    const Position child = p.played(bit, run & ~NeutralBits);
    budget_.spend();
    const int v = child.ended ? -child.discDifference() : -LastEmpty(child, rest);
    if (v > best) {
      best = v;
      if (v >= beta) return v;
    }
  }
  if (moved) return best;
  if (p.afterPass) return p.discDifference();
  budget_.spend();
  return -lastTwo(p.pass(), -beta, -alpha);
}

int Solver::shallow(const Position& p, int alpha, int beta, int empties, unsigned parity) {
  int best = -Cells::Count;
  bool moved = false;
  const Bits empty = p.empty();
  const Bits odd = empty & kWedgeCells[parity];
  const Bits even = empty & ~odd;
  for (const Bits cells : {odd, even}) {
    auto lo = static_cast<std::uint64_t>(cells);
    auto hi = static_cast<std::uint64_t>(cells >> 64);
    for (int half = 0; half < 2; ++half) {
      for (std::uint64_t w = half ? hi : lo; w; w &= w - 1) {
        const int bit = std::countr_zero(w) + 64 * half;
        const Bits run = p.run(bit);
        if (!run) continue;
        moved = true;
        const Position child = p.played(bit, run & ~NeutralBits);
        int v;
        if (child.ended) {
          v = -child.discDifference();
        } else if (budget_.spend()) {
          return 0;
        } else if (empties == 3) {
          v = -lastTwo(child, -beta, -alpha);
        } else {
          v = -shallow(child, -beta, -alpha, empties - 1, parity ^ kWedgeBit[bit]);
        }
        if (v > best) {
          best = v;
          if (v > alpha) {
            if (v >= beta) return v;
            alpha = v;
          }
        }
      }
    }
  }
  if (moved) return best;
  if (p.afterPass) return p.discDifference();
  if (budget_.spend()) return 0;
  return -shallow(p.pass(), -beta, -alpha, empties, parity);
}

int Solver::deep(const Position& p, int alpha, int beta, int empties, Bits moves) {
  // The other player's discs that can never turn bound the result from
  // above (the empty cells count for nobody).
  if (alpha >= kDiscCells - 2 * PopCount(p.other)) {
    const int most = kDiscCells - 2 * PopCount(StableDiscs(p.other, p.empty()));
    if (most <= alpha) return most;
  }
  if (!moves) return afterNoMove(p, alpha, beta, empties);
  const std::uint64_t key = HashOf(p);
  int first = TranspositionTable::NoMove;
  if (TranspositionTable::Entry e; table_.find(key, e)) {
    first = e.move;
    const int v = e.score / DiscScore;
    if (e.depth == TranspositionTable::SolvedDepth &&
        TranspositionTable::Settles(e.bound, v, alpha, beta)) {
      return v;
    }
  }
  const Moves list(p, moves, first, empties);
  if (empties > kEtc) {
    // A child whose proven bound already refutes the window.
    for (int i = 0; i < list.size(); ++i) {
      const Moves::Move& m = list[i];
      if (m.child.ended) continue;
      TranspositionTable::Entry e;
      if (!table_.find(HashOf(m.child), e) || e.depth != TranspositionTable::SolvedDepth) continue;
      const int v = -e.score / DiscScore;
      if (e.bound != TranspositionTable::Lower && v >= beta) return v;
    }
  }
  const int alpha0 = alpha;
  int best = -Cells::Count;
  int bestBit = TranspositionTable::NoMove;
  for (int i = 0; i < list.size(); ++i) {
    const Moves::Move& m = list[i];
    int v;
    if (m.child.ended) {
      v = -m.child.discDifference();
    } else if (i == 0) {
      v = -searchKnown(m.child, -beta, -alpha, empties - 1, m.replies);
    } else {
      v = -searchKnown(m.child, -alpha - 1, -alpha, empties - 1, m.replies);
      if (v > alpha && v < beta && !budget_.stopped()) {
        v = -searchKnown(m.child, -beta, -v, empties - 1, m.replies);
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
  table_.store(key, TranspositionTable::SolvedDepth, best * DiscScore,
               TranspositionTable::BoundOf(best, alpha0, beta), bestBit);
  return best;
}

}  // namespace morvane::engine
