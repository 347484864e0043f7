#include "engine/Search.h"

#include <algorithm>

#include "engine/Evaluation.h"
#include "engine/Hash.h"
#include "engine/MoveList.h"

namespace morvane::engine {
namespace {

constexpr int kInfinity = 30000;  // beyond any score, within the table's 16 bits
constexpr int kWin = Cells::Count * DiscScore;
// Up to this many empty cells an exact solve takes a few hundred thousand
// nodes at most.
constexpr int kQuickSolve = 14;
// Nodes nearer the leaves than this neither read nor write the table: its
// entries there save less than the cache misses of reading them cost, and
// they would push out entries of deeper searches.
constexpr int kTableDepth = 4;
// From this depth on the moves go by the opponent's mobility.
constexpr int kMobilityDepth = 3;

// The n-th root move a search tries: the list's order, or for a helper the
// first move and then the others from a place of its own.
int RootOrder(int n, int size, int helper) {
  if (helper == 0 || n == 0 || size <= 2) return n;
  return 1 + (n - 1 + helper) % (size - 1);
}

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int CeilDiv(int a, int b) { return -FloorDiv(-a, b); }

}  // namespace

Search::Search(TranspositionTable& table, Budget& budget, const SearchLimits& limits, int helper)
    : table_(table), budget_(budget), limits_(limits), helper_(helper), solver_(table, budget) {}

int Search::evaluate(const Position& p, int estimate) const {
  int v = estimate;
  if (const int n = limits_.recipe.noise; n > 0) {
    // The same position gets the same noise throughout one search.
    const std::uint64_t h = Mix(HashOf(p) ^ Mix(limits_.seed));
    v += static_cast<int>(h % static_cast<std::uint64_t>(2 * n + 1)) - n;
  }
  return std::clamp(v, -kWin + 1, kWin - 1);
}

// The solver's disc differences in the search's units, on a window widened
// to whole discs.
int Search::solveScaled(const Position& p, int alpha, int beta) {
  const int a = std::max(FloorDiv(alpha, DiscScore), -Cells::Count);
  const int b = std::min(CeilDiv(beta, DiscScore), Cells::Count);
  return DiscScore * solver_.solve(p, a, b);
}

int Search::pvs(const Position& p, const RegionStates& states, int depth, int alpha, int beta) {
  if (p.ended) return DiscScore * p.discDifference();
  const int empties = p.emptyCount();
  if (depth >= empties) return solveScaled(p, alpha, beta);
  if (budget_.spend()) return 0;
  if (depth <= 0) return evaluate(p, Evaluate(states.mover, p));
  const Bits moves = p.legalMoves();
  if (!moves) {
    if (p.afterPass) return DiscScore * p.discDifference();
    return -pvs(p.pass(), states.passed(), depth, -beta, -alpha);
  }
  if (depth == 1) {
    int best = -kInfinity;
    ForEachBit(moves, [&](int bit) {
      if (best >= beta) return;
      const Bits turned = p.flips(bit);
      const Position child = p.played(bit, turned);
      int v;
      if (child.ended) {
        v = -DiscScore * child.discDifference();
      } else {
        budget_.spend();
        v = -evaluate(child, EvaluateNext(states, bit, turned, child));
      }
      best = std::max(best, v);
    });
    return best;
  }
  const bool tabled = depth >= kTableDepth;
  const std::uint64_t key = tabled ? HashOf(p) : 0;
  int first = TranspositionTable::NoMove;
  if (TranspositionTable::Entry e; tabled && table_.find(key, e)) {
    first = e.move;
    if (e.depth >= depth && TranspositionTable::Settles(e.bound, e.score, alpha, beta)) {
      return e.score;
    }
  }
  const int alpha0 = alpha;
  int best = -kInfinity;
  int bestBit = TranspositionTable::NoMove;
  // Searches the i-th move; true at a cut-off or once the budget has run out.
  const auto search = [&](int i, int bit, const Position& child) {
    const RegionStates next = states.played(bit, child.other & p.other);
    int v;
    if (i == 0) {
      v = -pvs(child, next, depth - 1, -beta, -alpha);
    } else {
      v = -pvs(child, next, depth - 1, -alpha - 1, -alpha);
      if (v > alpha && v < beta && !budget_.stopped()) v = -pvs(child, next, depth - 1, -beta, -v);
    }
    if (budget_.stopped()) return true;
    if (v > best) {
      best = v;
      bestBit = bit;
      if (v > alpha) {
        if (v >= beta) return true;
        alpha = v;
      }
    }
    return false;
  };
  if (depth >= kMobilityDepth) {
    const MoveList list(p, moves, first);
    for (int i = 0; i < list.size() && !search(i, list[i].bit, list[i].child); ++i) {
    }
  } else {
    // Near the leaves the opponent's mobility costs more than it saves: the
    // moves go by cell alone, each played only when its turn comes (after a
    // cut-off the rest are never played).
    std::array<int, Cells::Count> bits;
    const int count = MoveList::CellOrder(moves, first, bits);
    for (int i = 0; i < count && !search(i, bits[i], p.play(bits[i])); ++i) {
    }
  }
  if (budget_.stopped()) return 0;
  if (tabled) {
    table_.store(key, depth, best, TranspositionTable::BoundOf(best, alpha0, beta), bestBit);
  }
  return best;
}

Search::RootResult Search::rootSearch(const Position& root, int depth, int preferred) {
  const MoveList list(root, root.legalMoves(), preferred);
  const RegionStates states = RegionStates::Of(root);
  RootResult r;
  int alpha = -kInfinity;
  for (int n = 0; n < list.size(); ++n) {
    const int i = RootOrder(n, list.size(), helper_);
    const Position& child = list[i].child;
    const RegionStates next = states.played(list[i].bit, child.other & root.other);
    int v;
    if (n == 0) {
      v = -pvs(child, next, depth - 1, -kInfinity, kInfinity);
    } else {
      v = -pvs(child, next, depth - 1, -alpha - 1, -alpha);
      if (v > alpha && !budget_.stopped()) v = -pvs(child, next, depth - 1, -kInfinity, -v);
    }
    if (budget_.stopped()) return r;
    if (v > alpha) {
      alpha = v;
      r.bit = list[i].bit;
      r.score = v;
    }
  }
  r.complete = true;
  return r;
}

Search::RootResult Search::rootSolve(const Position& root, int alpha, int beta, int preferred) {
  const MoveList list(root, root.legalMoves(), preferred);
  RootResult r;
  r.score = -Cells::Count - 1;
  for (int n = 0; n < list.size(); ++n) {
    const int i = RootOrder(n, list.size(), helper_);
    const Position& child = list[i].child;
    const int lo = std::max(alpha, r.score);
    int v;
    if (n == 0) {
      v = -solver_.solve(child, -beta, -lo);
    } else {
      v = -solver_.solve(child, -lo - 1, -lo);
      if (v > lo && v < beta && !budget_.stopped()) v = -solver_.solve(child, -beta, -v);
    }
    if (budget_.stopped()) return r;
    if (v > r.score) {
      r.score = v;
      r.bit = list[i].bit;
      if (v >= beta) break;
    }
  }
  r.complete = true;
  return r;
}

MoveChoice Search::run(const Position& root) {
  MoveChoice choice;
  const Bits moves = root.legalMoves();
  // Ties go to the first of the moves in an order drawn from the seed.
  int preferred = LowestBit(moves);
  {
    std::uint64_t bestKey = ~std::uint64_t{0};
    ForEachBit(moves, [&](int bit) {
      const std::uint64_t k =
          Mix(limits_.seed * 0x9E3779B97F4A7C15ull + static_cast<unsigned>(bit));
      if (k < bestKey) {
        bestKey = k;
        preferred = bit;
      }
    });
  }
  const auto finish = [&](int bit) {
    choice.cell = CellOf(bit);
    choice.nodes = budget_.nodes();
    return choice;
  };
  choice.cell = CellOf(preferred);
  if (PopCount(moves) == 1) return finish(preferred);

  const int empties = root.emptyCount();
  const bool solve = empties <= limits_.recipe.exactEmpties;
  const int maxDepth = std::min(std::max(1, limits_.recipe.maxDepth), empties);
  int best = preferred;
  // Before a solve, the mid-game search gives the solver its first move and
  // the answer should the solve run out of budget: a small share where the
  // solve is quick, half the budget where it may not finish in time.
  const double share = solve && empties <= kQuickSolve ? 0.1 : 0.5;
  // A helper of a solve starts solving at once.
  const int firstDepth = solve && helper_ > 0 ? maxDepth + 1 : 1 + (helper_ & 1);
  for (int depth = firstDepth; depth <= maxDepth; ++depth) {
    const RootResult r = rootSearch(root, depth, best);
    if (!r.complete) {
      // A move proven better than the last iteration's best before the
      // budget ran out is kept.
      if (r.bit >= 0 && r.bit != best) best = r.bit;
      break;
    }
    best = r.bit;
    choice.score = r.score;
    choice.depth = depth;
    if (depth >= empties) {
      choice.exact = true;
      choice.score /= DiscScore;
      return finish(best);
    }
    // An iteration takes a few times the one before.
    if (budget_.used() > share) break;
  }
  if (!solve || budget_.stopped()) return finish(best);

  // Win, draw or loss first, then the exact difference.
  const RootResult wld = rootSolve(root, -1, 1, best);
  if (!wld.complete) return finish(best);
  best = wld.bit;
  choice.score = DiscScore * std::clamp(wld.score, -1, 1);
  choice.depth = empties;
  const RootResult exact = rootSolve(root, -Cells::Count, Cells::Count, best);
  if (!exact.complete) return finish(best);
  choice.score = exact.score;
  choice.exact = true;
  return finish(exact.bit);
}

}  // namespace morvane::engine
