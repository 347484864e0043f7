#include "engine/Engine.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/Evaluation.h"
#include "engine/Position.h"

namespace morvane::engine {
namespace {

constexpr int kInfinity = 1 << 20;

std::uint64_t Mix(std::uint64_t z) {
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

class Searcher {
 public:
  Searcher(const SearchLimits& limits, TimeSource& time) : limits_(limits), time_(time) {
    if (limits.nodeLimit == 0 && limits.recipe.moveMs > 0) {
      deadline_ = time.nowMicroseconds() + std::int64_t{limits.recipe.moveMs} * 1000;
    }
  }

  bool aborted() const { return aborted_; }
  std::int64_t nodes() const { return nodes_; }

  int evaluate(const Position& p) {
    int v = Evaluate(p);
    if (limits_.recipe.noise > 0) {
      const std::uint64_t h =
          Mix(Mix(static_cast<std::uint64_t>(p.own) ^ limits_.seed) ^
              static_cast<std::uint64_t>(p.own >> 64) ^ Mix(static_cast<std::uint64_t>(p.other)) ^
              Mix(static_cast<std::uint64_t>(p.other >> 64) + 1));
      const int n = limits_.recipe.noise;
      v += static_cast<int>(h % static_cast<std::uint64_t>(2 * n + 1)) - n;
    }
    return v;
  }

  // Negamax alpha-beta; exact play to the end when depth is large.
  int search(const Position& p, int depth, int alpha, int beta) {
    if (tick()) return 0;
    if (p.ended) return DiscScore * p.discDifference();
    if (depth == 0) return evaluate(p);
    const Bits moves = p.legalMoves();
    if (!moves) return -search(p.pass(), depth, -beta, -alpha);
    int best = -kInfinity;
    auto lo = static_cast<std::uint64_t>(moves);
    auto hi = static_cast<std::uint64_t>(moves >> 64);
    for (int half = 0; half < 2; ++half) {
      std::uint64_t w = half == 0 ? lo : hi;
      while (w) {
        const int bit = std::countr_zero(w) + 64 * half;
        w &= w - 1;
        const int v = -search(p.play(bit), depth - 1, -beta, -alpha);
        if (aborted_) return 0;
        if (v > best) {
          best = v;
          if (v > alpha) alpha = v;
          if (alpha >= beta) return best;
        }
      }
    }
    return best;
  }

 private:
  bool tick() {
    if (aborted_) return true;
    ++nodes_;
    if (limits_.nodeLimit > 0 && nodes_ >= limits_.nodeLimit) aborted_ = true;
    if (deadline_ && (nodes_ & 1023) == 0 && time_.nowMicroseconds() >= deadline_) {
      aborted_ = true;
    }
    return aborted_;
  }

  const SearchLimits& limits_;
  TimeSource& time_;
  std::int64_t deadline_ = 0;
  std::int64_t nodes_ = 0;
  bool aborted_ = false;
};

}  // namespace

std::optional<LevelRecipe> Recipe(int level) {
  switch (level) {
    case 1: return LevelRecipe{1, 0, 0, 800};
    case 2: return LevelRecipe{2, 0, 6, 300};
    case 3: return LevelRecipe{4, 0, 10, 100};
    case 4: return LevelRecipe{7, 0, 14, 0};
    case 5: return LevelRecipe{60, 300, 18, 0};
    default: return std::nullopt;
  }
}

Engine::Engine(Options) {}
Engine::~Engine() = default;

MoveChoice Engine::choose(const MatchState& s, const SearchLimits& limits, TimeSource& time) {
  const Position root = Position::FromMatch(s);
  MoveChoice choice;
  const Bits moves = root.ended ? Bits{0} : root.legalMoves();
  if (!moves) return choice;
  std::vector<int> order;
  ForEachBit(moves, [&](int bit) { order.push_back(bit); });
  // Ties go to the earlier move; the seed decides the order.
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return Mix(limits.seed ^ static_cast<std::uint64_t>(a)) <
           Mix(limits.seed ^ static_cast<std::uint64_t>(b));
  });
  const CellPos first = CellOf(order.front());
  choice.cell = first;
  if (order.size() == 1) return choice;

  Searcher searcher(limits, time);
  const bool solve = root.emptyCount() <= limits.recipe.exactEmpties;
  const int maxDepth = solve ? BitCount : std::max(1, limits.recipe.maxDepth);
  for (int depth = solve ? maxDepth : 1; depth <= maxDepth; ++depth) {
    int alpha = -kInfinity;
    int bestBit = -1;
    for (int bit : order) {
      const int v = -searcher.search(root.play(bit), depth - 1, -kInfinity, -alpha);
      if (searcher.aborted()) break;
      if (v > alpha) {
        alpha = v;
        bestBit = bit;
      }
    }
    if (searcher.aborted()) break;
    choice.cell = CellOf(bestBit);
    choice.score = solve ? alpha / DiscScore : alpha;
    choice.depth = solve ? root.emptyCount() : depth;
    choice.exact = solve;
    // The best move first in the next iteration.
    std::rotate(order.begin(), std::find(order.begin(), order.end(), bestBit),
                std::find(order.begin(), order.end(), bestBit) + 1);
    if (depth >= root.emptyCount()) break;
  }
  choice.nodes = searcher.nodes();
  return choice;
}

}  // namespace morvane::engine
