#include "engine/Analysis.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/Budget.h"
#include "engine/Evaluation.h"
#include "engine/Position.h"
#include "engine/Search.h"
#include "engine/Solver.h"
#include "engine/TranspositionTable.h"
#include "game/CheckedRecord.h"

namespace morvane::engine {
namespace {

// Beyond any final disc difference, either way.
constexpr int kOpen = Cells::Count + 1;
// The table of one estimate is fresh for each, so that an estimate depends
// on its position alone, whichever thread made it and whatever it made
// before: room for an entry per node, within these bounds.
constexpr std::size_t kLeastEstimateTableBytes = std::size_t{64} << 10;
constexpr std::size_t kMostEstimateTableBytes = std::size_t{4} << 20;
// No thread's exact table is smaller than this, whatever the share.
constexpr std::size_t kLeastTableBytes = std::size_t{16} << 20;

// The solver reads this clock every few thousand nodes: once the analysis is
// cancelled, every deadline has passed.
class CancelClock : public TimeSource {
 public:
  explicit CancelClock(const std::atomic<bool>& cancel) : cancel_(cancel) {}
  std::int64_t nowMicroseconds() override {
    return cancel_.load(std::memory_order_relaxed) ? Never : 0;
  }
  static constexpr std::int64_t Never = std::numeric_limits<std::int64_t>::max() / 4;

 private:
  const std::atomic<bool>& cancel_;
};

Position StartOf(int starter) {
  Position p = Position::Start();
  if (starter == 1) std::swap(p.own, p.other);
  return p;
}

Position After(const Position& p, CellPos cell) {
  return cell.x == 0 ? p.pass() : p.play(BitOf(cell.x, cell.y));
}

// Hundredths of a disc to the nearest tenth, halves away from zero.
int Tenths(int hundredths) {
  return hundredths >= 0 ? (hundredths + 5) / 10 * 10 : -((-hundredths + 5) / 10 * 10);
}

const char* PlayerName(int player) { return player == 0 ? "red" : "blue"; }

// The bytes of a move as they may be shown in a message.
std::string Shown(std::string_view move) {
  std::string out;
  for (const char c : move) out += (c >= 0x21 && c <= 0x7e) ? c : '?';
  return out;
}

enum class Kind { Exact, Estimate, Tail };

struct Item {
  int index = 0;  // the position before move index, or after the last move
  Kind kind = Kind::Estimate;
};

// What the threads find for one position, for its player to move.
struct Found {
  int best = 0;  // hundredths of a disc
  CellPos cell;
  bool exact = false;
  bool searched = false;  // best and cell come from a search of the position
};

class Worker {
 public:
  Worker(const Analysis::Options& options, const std::vector<Position>& positions,
         std::vector<Found>& found, std::vector<std::atomic<bool>>& solved,
         const std::atomic<bool>& cancel)
      : options_(options),
        positions_(positions),
        found_(found),
        solved_(solved),
        cancel_(cancel),
        clock_(cancel) {}

  // False once cancelled.
  bool Take(const Item& item, const std::vector<CellPos>& moves) {
    if (cancel_.load(std::memory_order_relaxed)) return false;
    const Position& p = positions_[static_cast<std::size_t>(item.index)];
    Found& f = found_[static_cast<std::size_t>(item.index)];
    if (item.kind == Kind::Exact) {
      if (!SolveMove(item.index, moves[static_cast<std::size_t>(item.index)], f)) return false;
      solved_[static_cast<std::size_t>(item.index)].store(true, std::memory_order_release);
    } else if (item.kind == Kind::Tail) {
      const bool exact = p.emptyCount() <= options_.exactEmpties;
      std::optional<int> v = exact ? Exact(p) : std::optional<int>(Estimate(p));
      if (!v) return false;
      f.best = exact ? *v * DiscScore : *v;
      f.exact = exact;
      f.searched = true;
    } else {
      const Bits legal = p.legalMoves();
      if (PopCount(legal) >= 2) {
        const MoveChoice choice = SearchOf(p);
        f.best = choice.exact ? choice.score * DiscScore : choice.score;
        f.cell = choice.cell;
        f.exact = false;
        f.searched = true;
      }
    }
    return !cancel_.load(std::memory_order_relaxed);
  }

 private:
  Solver& solver() {
    if (!table_) {
      const std::size_t share = options_.tableBytes / static_cast<std::size_t>(
                                                          std::max(1, options_.threads));
      table_ = std::make_unique<TranspositionTable>(std::max(share, kLeastTableBytes));
    }
    // Every solve reads what the solves before it proved.
    table_->newSearch(true);
    budget_ = std::make_unique<Budget>(0, CancelClock::Never, clock_);
    solver_ = std::make_unique<Solver>(*table_, *budget_);
    return *solver_;
  }

  // The exact value of p for its player to move; nothing when cancelled.
  std::optional<int> Exact(const Position& p) {
    if (p.ended) return p.discDifference();
    const int v = solver().solve(p, -kOpen, kOpen);
    if (budget_->stopped()) return std::nullopt;
    return v;
  }

  // The proven value of the position after move index, from the side of
  // the player to move there.
  std::optional<int> ExactAfter(int index) {
    const auto next = static_cast<std::size_t>(index + 1);
    if (next < solved_.size() && solved_[next].load(std::memory_order_acquire)) {
      return found_[next].best / DiscScore;
    }
    return Exact(positions_[next]);
  }

  // The position before move index solved: the move played first, then the
  // others in a fixed order, each taking the lead only when it is proven
  // better, so that the best cell is the first in this order that reaches
  // the best value, whatever the table holds.
  bool SolveMove(int index, CellPos played, Found& f) {
    const Position& p = positions_[static_cast<std::size_t>(index)];
    const std::optional<int> after = ExactAfter(index);
    if (!after) return false;
    int best = -*after;
    CellPos cell = played;
    if (played.x != 0) {
      const int playedBit = BitOf(played.x, played.y);
      struct Other {
        int replies;
        int bit;
      };
      std::vector<Other> others;
      ForEachBit(p.legalMoves() & ~One(playedBit), [&](int bit) {
        others.push_back({PopCount(p.play(bit).legalMoves()), bit});
      });
      std::sort(others.begin(), others.end(), [](const Other& a, const Other& b) {
        return a.replies != b.replies ? a.replies < b.replies : a.bit < b.bit;
      });
      for (const Other& o : others) {
        const Position child = p.play(o.bit);
        int v;
        if (child.ended) {
          v = -child.discDifference();
        } else {
          // Is the child worth less than -best to the other player?
          v = -solver().solve(child, -best - 1, -best);
          if (budget_->stopped()) return false;
          if (v > best) {
            v = -solver().solve(child, -kOpen, -best);
            if (budget_->stopped()) return false;
          }
        }
        if (v > best) {
          best = v;
          cell = CellOf(o.bit);
        }
      }
    }
    f.best = best * DiscScore;
    f.cell = cell;
    f.exact = true;
    f.searched = true;
    return true;
  }

  MoveChoice SearchOf(const Position& p) {
    SearchLimits limits;
    limits.recipe = LevelRecipe{60, 0, 0, 0};
    limits.nodeLimit = options_.estimateNodes;
    const auto perNode = static_cast<std::size_t>(std::max<std::int64_t>(limits.nodeLimit, 1)) *
                         TranspositionTable::EntryBytes;
    TranspositionTable table(
        std::clamp(std::bit_ceil(perNode), kLeastEstimateTableBytes, kMostEstimateTableBytes));
    table.newSearch();
    Budget budget(limits.nodeLimit, 0, clock_);
    Search search(table, budget, limits);
    return search.run(p);
  }

  // An estimate of p for its player to move, in hundredths of a disc.
  int Estimate(const Position& p) {
    if (p.ended) return DiscScore * p.discDifference();
    const Bits legal = p.legalMoves();
    if (!legal) return -Estimate(p.pass());
    if (PopCount(legal) == 1) return -Estimate(p.play(LowestBit(legal)));
    const MoveChoice choice = SearchOf(p);
    return choice.exact ? choice.score * DiscScore : choice.score;
  }

  const Analysis::Options& options_;
  const std::vector<Position>& positions_;
  std::vector<Found>& found_;
  std::vector<std::atomic<bool>>& solved_;
  const std::atomic<bool>& cancel_;
  CancelClock clock_;
  std::unique_ptr<TranspositionTable> table_;
  std::unique_ptr<Budget> budget_;
  std::unique_ptr<Solver> solver_;
};

}  // namespace

Analysis::Mark Analysis::MarkOf(const Move& m) {
  const int loss = m.loss();
  if (m.bestValue > 0 && m.value < 0) return Mark::Blunder;
  if (loss >= BlunderLoss) return Mark::Blunder;
  if (loss >= MistakeLoss) return Mark::Mistake;
  if (loss >= InaccuracyLoss) return Mark::Inaccuracy;
  return loss > 0 ? Mark::Good : Mark::Best;
}

Analysis::Record Analysis::Read(std::string_view text) {
  Record r;
  if (text.empty() || (text.front() != '0' && text.front() != '1')) {
    r.error = "bad record: it does not begin with 0 or 1 (the player who moves first)";
    return r;
  }
  const CheckedRecord checked = CheckedRecord::Parse(text);
  r.starter = checked.starter;
  const std::size_t written = text.size() / 2;  // moves, the last perhaps cut short
  Position p = StartOf(r.starter);
  for (std::size_t k = 0; k < written; ++k) {
    const std::string_view move = text.substr(1 + 2 * k, 2);
    const int number = static_cast<int>(k) + 1;
    const char* player = PlayerName(r.starter ^ static_cast<int>(k % 2));
    std::string why;
    if (p.ended) {
      why = "comes after the end of the match";
    } else if (k >= checked.moves.size()) {
      why = Cells::Parse(move) ? std::string("is not a legal move for ") + player
                               : std::string("is not a cell");
    }
    if (!why.empty()) {
      r.error = "bad record at move " + std::to_string(number) + ": \"" + Shown(move) + "\" " +
                why;
      r.badMove = number;
      r.moves.clear();
      return r;
    }
    const CellPos cell = checked.moves[k];
    r.moves.push_back(cell);
    p = After(p, cell);
  }
  return r;
}

std::optional<std::vector<Analysis::Move>> Analysis::Run(
    const Record& record, const Options& options, const std::atomic<bool>& cancel,
    const std::function<void(int, int)>& progress) {
  const std::size_t n = record.moves.size();
  std::vector<Position> positions{StartOf(record.starter)};
  for (const CellPos& c : record.moves) positions.push_back(After(positions.back(), c));

  // The exact positions from the end backwards, so that each solve finds
  // what the later ones proved; then the estimates.
  std::vector<Item> items;
  if (!positions[n].ended) items.push_back({static_cast<int>(n), Kind::Tail});
  for (std::size_t i = n; i-- > 0;) {
    if (positions[i].emptyCount() <= options.exactEmpties) {
      items.push_back({static_cast<int>(i), Kind::Exact});
    }
  }
  for (std::size_t i = n; i-- > 0;) {
    if (positions[i].emptyCount() > options.exactEmpties) {
      items.push_back({static_cast<int>(i), Kind::Estimate});
    }
  }

  std::vector<Found> found(n + 1);
  std::vector<std::atomic<bool>> solved(n + 1);
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stopped{false};
  std::mutex progressLock;
  int done = 0;
  const int total = static_cast<int>(items.size());
  const auto work = [&] {
    Worker worker(options, positions, found, solved, cancel);
    for (;;) {
      const std::size_t k = next.fetch_add(1);
      if (k >= items.size()) return;
      if (!worker.Take(items[k], record.moves)) {
        stopped = true;
        return;
      }
      const std::lock_guard lock(progressLock);
      ++done;
      if (progress) progress(done, total);
    }
  };
  const int threads = std::clamp(options.threads, 1, std::max(1, total));
  std::vector<std::thread> helpers;
  for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& t : helpers) t.join();
  if (stopped || cancel.load()) return std::nullopt;

  // From the end backwards: the value of a move played is that of the
  // position it leads to, for the other player.
  std::vector<Move> out(n);
  for (std::size_t i = n; i-- > 0;) {
    const Position& after = positions[i + 1];
    int nextValue;
    bool nextExact;
    if (after.ended) {
      nextValue = DiscScore * after.discDifference();
      nextExact = true;
    } else if (i + 1 == n) {
      nextValue = found[n].best;
      nextExact = found[n].exact;
    } else {
      nextValue = out[i + 1].bestValue;
      nextExact = out[i + 1].exact;
    }
    Move& m = out[i];
    m.player = record.starter ^ static_cast<int>(i % 2);
    m.cell = record.moves[i];
    m.value = -nextValue;
    const Found& f = found[i];
    if (f.exact) {
      m.bestValue = f.best;
      m.bestCell = f.cell;
      m.exact = true;
    } else if (f.searched && f.best > m.value) {
      m.bestValue = f.best;
      m.bestCell = f.cell;
      m.exact = false;
    } else {
      // A pass, a lone legal cell, or a move that the search found no
      // better than.
      m.bestValue = m.value;
      m.bestCell = m.cell;
      m.exact = nextExact && !f.searched;
    }
  }
  // Estimates are told in tenths of a disc: rounded here, the lines read
  // back give the same moves and marks.
  for (Move& m : out) {
    if (m.exact) continue;
    m.value = Tenths(m.value);
    m.bestValue = Tenths(m.bestValue);
    if (m.bestValue <= m.value) {
      m.bestValue = m.value;
      m.bestCell = m.cell;
    }
  }
  return out;
}

}  // namespace morvane::engine
