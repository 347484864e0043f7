#include "engine/Engine.h"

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
  return search.run(root);
}

}  // namespace morvane::engine
