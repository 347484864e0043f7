#include "engine/Solver.h"

#include <algorithm>
#include <array>
#include <new>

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
// In the order above kShallow, one reply less for the opponent counts
// kReply, one empty cell less next to the mover's discs (where the
// opponent may reply later) kPotential; a cell in a wedge with an odd
// number of empty cells goes this much sooner, up to kParityUpTo empties
// and further from the end.
constexpr int kReply = 40;
constexpr int kPotential = 8;
constexpr int kParityUpTo = 10;
constexpr int kParityNear = 24;
constexpr int kParityFar = 12;
// From this many empties the order also weighs the child's evaluation,
// a disc of it as kEvalWeight / kReply of a reply.
constexpr int kEvalOrder = 10;
constexpr int kEvalWeight = 6;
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

// The cells next to each cell: a cell can be legal only with one of the
// other player's discs or the neutral stone among them.
constexpr auto kNextTo = [] {
  std::array<Bits, BitCount> t{};
  for (int bit = 0; bit < BitCount; ++bit) t[bit] = Neighbours(One(bit));
  return t;
}();

// The cells of the three lines through each cell.
constexpr auto kLinesThrough = [] {
  std::array<Bits, BitCount> t{};
  for (int bit = 0; bit < BitCount; ++bit) {
    for (const Bits line : detail::kAxisLines.through[bit]) t[bit] |= line;
  }
  return t;
}();

bool MayBeLegal(const Position& p, int bit) { return kNextTo[bit] & (p.other | NeutralBits); }

#if defined(__BMI2__)
// A placement at place i of a line whose other cells are all filled, the
// placing side's discs `mine` on it: the cells it walks over to its
// nearest disc either way (the neutral stone among them, if it is there).
constexpr std::uint64_t FullLineRun(std::uint64_t mine, int i) {
  std::uint64_t run = 0;
  if (const std::uint64_t up = mine >> (i + 1)) run = ((up & (0 - up)) - 1) << (i + 1);
  if (const std::uint64_t down = mine & ((std::uint64_t{1} << i) - 1)) {
    run |=
        ((std::uint64_t{1} << i) - 1) & ~((std::uint64_t{2} << (63 - std::countl_zero(down))) - 1);
  }
  return run;
}

// The longest line, and the neutral stone's place on the lines through it.
constexpr int kLineCells = 11;
constexpr int kNeutralPlace = 5;
static_assert([] {
  for (int bit = 0; bit < BitCount; ++bit) {
    for (const detail::LineOf& l : detail::kLinesOf[bit]) {
      if (std::popcount(l.lo) + std::popcount(l.hi) > kLineCells) return false;
      if (l.neutral != 0 && l.neutral != std::uint64_t{1} << kNeutralPlace) return false;
    }
  }
  return true;
}());

// FullLineRun's cells for each place and each set of one's discs on the
// line: the count in the low four bits, the count without the cell at
// kNeutralPlace in the high four (for the lines through the neutral stone).
constexpr auto kFullLineRuns = [] {
  std::array<std::array<std::uint8_t, 1 << kLineCells>, kLineCells> t{};
  for (int i = 0; i < kLineCells; ++i) {
    for (std::uint64_t mine = 0; mine < (std::uint64_t{1} << kLineCells); ++mine) {
      if (mine >> i & 1) continue;
      const std::uint64_t run = FullLineRun(mine, i);
      const int all = std::popcount(run);
      const int besideNeutral = std::popcount(run & ~(std::uint64_t{1} << kNeutralPlace));
      t[i][mine] = static_cast<std::uint8_t>(all | besideNeutral << 4);
    }
  }
  return t;
}();

// The cells that a placement at the line's place walks over, as one count
// (see kFullLineRuns): which half counts on this line.
inline unsigned FullLineCount(const detail::LineOf& l, std::uint64_t mine, unsigned& any) {
  const unsigned e = kFullLineRuns[l.place][mine];
  any |= e & 15;
  return e >> (l.neutral ? 4 : 0) & 15;
}
#endif

// The final difference when the last empty cell is `bit`: every other cell
// holds a disc.
int LastEmpty(const Position& p, int bit) {
  const int diff = 2 * PopCount(p.own) - (kDiscCells - 1);
#if defined(__BMI2__)
  const auto lo = static_cast<std::uint64_t>(p.own);
  const auto hi = static_cast<std::uint64_t>(p.own >> 64);
  std::array<std::uint64_t, 3> mine;
  unsigned count = 0;
  unsigned legal = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const detail::LineOf& l = detail::kLinesOf[bit][axis];
    mine[axis] = _pext_u64(lo, l.lo) | _pext_u64(hi, l.hi) << l.loCells;
    count += FullLineCount(l, mine[axis], legal);
  }
  if (legal) return diff + 2 * static_cast<int>(count) + 1;
  // The player to move passes; the other player takes the cell if it can.
  if (p.afterPass) return diff;
  for (int axis = 0; axis < 3; ++axis) {
    const detail::LineOf& l = detail::kLinesOf[bit][axis];
    const int cells = std::popcount(l.lo) + std::popcount(l.hi);
    const std::uint64_t theirs = ((std::uint64_t{1} << cells) - 1) & ~mine[axis] &
                                 ~(std::uint64_t{1} << l.place) & ~l.neutral;
    count += FullLineCount(l, theirs, legal);
  }
  return legal ? diff - 2 * static_cast<int>(count) - 1 : diff;
#else
  if (const int n = p.flipCountPlusOne(bit)) return diff + 2 * n - 1;
  // The player to move passes; the other player takes the cell if it can.
  if (p.afterPass) return diff;
  if (const int n = p.pass().flipCountPlusOne(bit)) return diff - 2 * n + 1;
  return diff;
#endif
}

// The legal moves of a position in the order the solver tries them: the
// table's move, then fewest replies for the opponent, cells in wedges with
// an odd number of empty cells sooner, and far from the end the child's
// evaluation.
class Moves {
 public:
  // Built in place one by one: a node makes only as many as it has moves.
  struct Move {
    Position child;
    Bits replies;        // the child's legal cells
    std::uint64_t hash;  // the child's key in the table, with `table`
    int bit;
  };

  // With `table`, the children's keys, their buckets fetched ahead, and
  // the moves sorted at once; without, each move is found by take(i) when
  // it is reached (most nodes there end on their first move).
  Moves(const Position& p, Bits moves, int first, int empties, unsigned parity,
        const TranspositionTable* table) {
    if (empties >= kEvalOrder) {
      // The children's evaluations from the regions' states of p.
      const RegionStates states = RegionStates::Of(p);
      build(p, moves, first, empties, parity, table, &states);
    } else {
      build(p, moves, first, empties, parity, table, nullptr);
    }
    if (!table) return;
    // Insertion sort of the keys, each with its move's place in its low
    // bits, so that equal keys keep the order of the moves.
    for (int i = 1; i < size_; ++i) {
      const int k = order_[i];
      int j = i - 1;
      for (; j >= 0 && order_[j] > k; --j) order_[j + 1] = order_[j];
      order_[j + 1] = k;
    }
  }

  int size() const { return size_; }
  // The i-th move in order; without a table, once take(i) has found it.
  const Move& operator[](int i) const { return at(order_[i] & (kPlaces - 1)); }
  // Brings the least key of the places from i on to place i, without a
  // branch on the keys (which are all different: the move's place is in
  // their low bits, so the order is the sorted one).
  void take(int i) {
    int least = i;
    for (int j = i + 1; j < size_; ++j) least = order_[j] < order_[least] ? j : least;
    std::swap(order_[i], order_[least]);
  }

 private:
  static constexpr int kPlaces = 128;

  void build(const Position& p, Bits moves, int first, int empties, unsigned parity,
             const TranspositionTable* table, const RegionStates* states) {
    const Bits odd = p.empty() & kWedgeCells[parity];
    const int soonerBy = empties <= kParityUpTo ? kParityNear : kParityFar;
    ForEachBit(moves, [&](int bit) {
      Move& m = *new (&store_[sizeof(Move) * size_]) Move;
      m.bit = bit;
      const Bits turned = p.flips(bit);
      m.child = p.playedBeforeFull(bit, turned);
      m.replies = m.child.ended ? 0 : m.child.legalMoves();
      if (table) {
        m.hash = HashOf(m.child);
        table->prefetch(m.hash);
      }
      int key;
      if (bit == first) {
        key = -(1 << 20);
      } else if (m.child.ended) {
        key = m.child.own == 0 ? -(1 << 19) : 0;
      } else {
        key = kReply * PopCount(m.replies) +
              kPotential * PopCount(Neighbours(m.child.other) & m.child.empty()) +
              MoveList::CellKey(bit);
        if (odd & One(bit)) key -= soonerBy;
        if (states) key += EvaluateNext(*states, bit, turned, m.child) * kEvalWeight / DiscScore;
      }
      order_[size_] = key * kPlaces + size_;
      ++size_;
    });
  }

  const Move& at(int i) const {
    return *std::launder(reinterpret_cast<const Move*>(&store_[sizeof(Move) * i]));
  }

  alignas(Move) unsigned char store_[sizeof(Move) * Cells::Count];
  std::array<int, Cells::Count> order_;  // key * kPlaces + the move's place
  int size_ = 0;
};

// Up to kShallow empties, the empty cells as a list of bytes in the order
// they are tried within each parity class: corners first, their
// neighbours last.
using CellList = std::uint64_t;

constexpr int CellAt(CellList l, int i) { return static_cast<int>(l >> (8 * i) & 0xFF); }

// The place of `bit` in l, which holds it: the lowest byte equal to it
// (a borrow can mark only bytes above the first equal one).
int PlaceOf(CellList l, int bit) {
  constexpr CellList ones = 0x0101010101010101ull;
  const CellList x = l ^ (ones * static_cast<CellList>(bit));
  return std::countr_zero((x - ones) & ~x & (ones << 7)) >> 3;
}

// l without its i-th cell, the others in their order.
constexpr CellList Without(CellList l, int i) {
  const CellList low = (CellList{1} << (8 * i)) - 1;
  return (l & low) | (l >> 8 & ~low);
}

CellList ListOf(Bits empty) {
  std::array<int, Cells::Count> cells;
  const int n = MoveList::CellOrder(empty, TranspositionTable::NoMove, cells);
  CellList l = 0;
  for (int i = n - 1; i >= 0; --i) l = l << 8 | static_cast<CellList>(cells[i]);
  return l;
}

// The places in `cells` (bit i for the i-th cell) of the first N cells
// that `holds` takes.
template <int N, class Test>
unsigned PlacesWhere(CellList cells, Test holds) {
  unsigned places = 0;
  for (int i = 0; i < N; ++i) places |= (holds(CellAt(cells, i)) ? 1u : 0u) << i;
  return places;
}

template <int N>
unsigned PlacesIn(CellList cells, Bits set) {
  return PlacesWhere<N>(cells, [set](int bit) { return (set & One(bit)) != 0; });
}

// The places of the first N cells next to a cell of `set`.
template <int N>
unsigned PlacesNextTo(CellList cells, Bits set) {
  return PlacesWhere<N>(cells, [set](int bit) { return (kNextTo[bit] & set) != 0; });
}

// The places of the first N cells that lie in a wedge of `parity`.
template <int N>
unsigned PlacesInWedges(CellList cells, unsigned parity) {
  return PlacesWhere<N>(cells, [parity](int bit) { return (kWedgeBit[bit] & parity) != 0; });
}

}  // namespace

Solver::Solver(TranspositionTable& table, Budget& budget) : table_(table), budget_(budget) {}

int Solver::solve(const Position& p, int alpha, int beta) {
  if (p.ended) return p.discDifference();
  if (!near_ || nearGeneration_ != table_.generation()) {
    if (!near_) near_ = std::make_unique<TranspositionTable>(NearBytes);
    near_->newSearch();
    nearGeneration_ = table_.generation();
  }
  const int empties = p.emptyCount();
  const unsigned parity = ParityOf(p.empty());
  if (beta - alpha <= 2 || empties <= kShallow) return search(p, alpha, beta, empties, parity);
  // A wide window: null-window tests from the evaluation's guess, each
  // moving the bound that fails, until the two meet (the table keeps
  // what each test proved).
  int lower = alpha, upper = beta;
  int guess = std::clamp(Evaluate(p) / DiscScore, alpha + 1, beta - 1);
  for (;;) {
    const int b = guess == lower ? guess + 1 : guess;
    const int v = search(p, b - 1, b, empties, parity);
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

int Solver::search(const Position& p, int alpha, int beta, int empties, unsigned parity) {
  if (budget_.spend()) return 0;
  if (empties == 1) return LastEmpty(p, LowestBit(p.empty()));
  if (empties == 2) {
    const CellList cells = ListOf(p.empty());
    return lastTwo(p, alpha, beta, CellAt(cells, 0), CellAt(cells, 1));
  }
  if (empties <= kShallow) {
    return fromShallow(p, alpha, beta, empties, p.legalMoves(), parity, ListOf(p.empty()));
  }
  return deep(p, alpha, beta, empties, p.legalMoves(), HashOf(p), parity);
}

int Solver::fromShallow(const Position& p, int alpha, int beta, int empties, Bits moves,
                        unsigned parity, CellList cells) {
  if (empties == 3) return shallow<3>(p, alpha, beta, parity, cells, PlacesIn<3>(cells, moves));
  if (empties == 4) return shallow<4>(p, alpha, beta, parity, cells, PlacesIn<4>(cells, moves));
  return shallow<5>(p, alpha, beta, parity, cells, PlacesIn<5>(cells, moves));
}

// The player to move has no legal cell: a pass, or the end after a pass.
int Solver::afterNoMove(const Position& p, int alpha, int beta, int empties, unsigned parity) {
  if (p.afterPass) return p.discDifference();
  return -search(p.pass(), -beta, -alpha, empties, parity);
}

int Solver::lastTwo(const Position& p, int alpha, int beta, int a, int b) {
  int best = -Cells::Count;
  bool moved = false;
  for (const auto& [bit, rest] : {std::pair{a, b}, std::pair{b, a}}) {
    if (!MayBeLegal(p, bit)) continue;
    const Bits run = p.run(bit);
    if (!run) continue;
    moved = true;
    const Position child = p.playedBeforeFull(bit, run & ~NeutralBits);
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
  return -lastTwo(p.pass(), -beta, -alpha, a, b);
}

template <int N>
int Solver::shallow(const Position& p, int alpha, int beta, unsigned parity, CellList cells,
                    unsigned tried) {
  if (alpha >= kDiscCells - 2 * PopCount(p.other)) {
    // The other player's discs on no line through an empty cell never turn.
    Bits open = 0;
    for (int i = 0; i < N; ++i) open |= kLinesThrough[CellAt(cells, i)];
    const int most = kDiscCells - 2 * PopCount(p.other & ~open);
    if (most <= alpha) return most;
  }
  const unsigned odd = PlacesInWedges<N>(cells, parity);
  int best = -Cells::Count;
  bool moved = false;
  // The cells of wedges with an odd number of empty cells, then the others.
  for (unsigned order : {tried & odd, tried & ~odd}) {
    for (; order; order &= order - 1) {
      const int i = std::countr_zero(order);
      const int bit = CellAt(cells, i);
      const Bits run = p.run(bit);
      if (!run) continue;
      moved = true;
      const Position child = p.playedBeforeFull(bit, run & ~NeutralBits);
      int v;
      if (child.ended) {
        v = -child.discDifference();
      } else if (budget_.spend()) {
        return 0;
      } else {
        const CellList rest = Without(cells, i);
        if constexpr (N == 3) {
          v = -lastTwo(child, -beta, -alpha, CellAt(rest, 0), CellAt(rest, 1));
        } else {
          v = -shallow<N - 1>(child, -beta, -alpha, parity ^ kWedgeBit[bit], rest,
                              PlacesNextTo<N - 1>(rest, child.other | NeutralBits));
        }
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
  if (moved) return best;
  if (p.afterPass) return p.discDifference();
  if (budget_.spend()) return 0;
  const Position passed = p.pass();
  return -shallow<N>(passed, -beta, -alpha, parity, cells,
                     PlacesNextTo<N>(cells, passed.other | NeutralBits));
}

int Solver::deep(const Position& p, int alpha, int beta, int empties, Bits moves,
                 std::uint64_t key, unsigned parity) {
  // The other player's discs that can never turn bound the result from
  // above (the empty cells count for nobody).
  if (alpha >= kDiscCells - 2 * PopCount(p.other)) {
    const int most = kDiscCells - 2 * PopCount(StableDiscs(p.other, p.empty()));
    if (most <= alpha) return most;
  }
  if (!moves) return afterNoMove(p, alpha, beta, empties, parity);
  int first = TranspositionTable::NoMove;
  if (TranspositionTable::Entry e; tableAt(empties).find(key, e)) {
    first = e.move;
    const int v = e.score / DiscScore;
    if (e.depth == TranspositionTable::SolvedDepth &&
        TranspositionTable::Settles(e.bound, v, alpha, beta)) {
      return v;
    }
  }
  const bool childrenInTable = empties - 1 > kShallow;
  TranspositionTable& childTable = tableAt(empties - 1);
  Moves list(p, moves, first, empties, parity, childrenInTable ? &childTable : nullptr);
  if (childrenInTable) {
    // A child whose proven bound already refutes the window.
    for (int i = 0; i < list.size(); ++i) {
      const Moves::Move& m = list[i];
      if (m.child.ended) continue;
      TranspositionTable::Entry e;
      if (!childTable.find(m.hash, e) || e.depth != TranspositionTable::SolvedDepth) continue;
      const int v = -e.score / DiscScore;
      if (e.bound != TranspositionTable::Lower && v >= beta) return v;
    }
  }
  // The children of kShallow empties take their cells from p's list.
  const CellList cells = childrenInTable ? 0 : ListOf(p.empty());
  const auto child = [&](const Moves::Move& m, int a, int b) {
    if (budget_.spend()) return 0;
    const unsigned next = parity ^ kWedgeBit[m.bit];
    if (childrenInTable) return deep(m.child, a, b, empties - 1, m.replies, m.hash, next);
    return fromShallow(m.child, a, b, empties - 1, m.replies, next,
                       Without(cells, PlaceOf(cells, m.bit)));
  };
  const int alpha0 = alpha;
  int best = -Cells::Count;
  int bestBit = TranspositionTable::NoMove;
  for (int i = 0; i < list.size(); ++i) {
    if (!childrenInTable) list.take(i);
    const Moves::Move& m = list[i];
    int v;
    if (m.child.ended) {
      v = -m.child.discDifference();
    } else if (i == 0) {
      v = -child(m, -beta, -alpha);
    } else {
      v = -child(m, -alpha - 1, -alpha);
      if (v > alpha && v < beta && !budget_.stopped()) v = -child(m, -beta, -v);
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
  tableAt(empties).store(key, TranspositionTable::SolvedDepth, best * DiscScore,
                         TranspositionTable::BoundOf(best, alpha0, beta), bestBit);
  return best;
}

}  // namespace morvane::engine
