#include "engine/Engine.h"

#include <atomic>
#include <thread>
#include <vector>

#include "engine/Budget.h"
#include "engine/Position.h"
#include "engine/Search.h"
#include "engine/TranspositionTable.h"

namespace morvane::engine {

Engine::Engine(Options options)
    : table_(std::make_unique<TranspositionTable>(options.tableBytes)) {}
Engine::~Engine() = default;

MoveChoice Engine::choose(const MatchState& s, const SearchLimits& limits, TimeSource& time) {
  const Position root = Position::FromMatch(s);
  if (root.ended || !root.legalMoves()) return MoveChoice{};
  // A timed search is not repeatable anyway: it may build on the results of
  // the searches before it.
  table_->newSearch(limits.nodeLimit == 0 && limits.recipe.moveMs > 0);
  const std::int64_t deadline =
      limits.recipe.moveMs > 0 ? time.nowMicroseconds() + std::int64_t{limits.recipe.moveMs} * 1000
                               : 0;
  Budget budget(limits.nodeLimit, deadline, time);
  Search search(*table_, budget, limits);
  if (limits.threads <= 1) return search.run(root);

  // Lazy parallel search: helpers search the same root over the shared
  // table until the main search ends; the main search's move is the answer.
  // The helpers never read the clock.
  std::atomic<bool> halt{false};
  std::vector<std::int64_t> helperNodes(static_cast<std::size_t>(limits.threads - 1), 0);
  std::vector<std::thread> helpers;
  for (int h = 1; h < limits.threads; ++h) {
    helpers.emplace_back([&, h] {
      Budget own(0, 0, time, &halt);
      Search(*table_, own, limits, h).run(root);
      helperNodes[static_cast<std::size_t>(h - 1)] = own.nodes();
    });
  }
  MoveChoice choice = search.run(root);
  halt.store(true, std::memory_order_relaxed);
  for (std::thread& t : helpers) t.join();
  for (const std::int64_t n : helperNodes) choice.nodes += n;
  return choice;
}

}  // namespace morvane::engine
