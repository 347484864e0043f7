#include "app/HintFinder.h"

#include "engine/Engine.h"

namespace morvane {

namespace {
// Never read: a search with a node limit does not look at the time.
class NoTime : public engine::TimeSource {
 public:
  std::int64_t nowMicroseconds() override { return 0; }
};
}  // namespace

CellPos HintFinder::Find(const MatchState& s) {
  if (!IsPlayer(s.Turn)) return {0, 0};
  engine::Engine::Options options;
  options.tableBytes = TableBytes;
  engine::Engine engine(options);
  engine::SearchLimits limits;
  limits.recipe = *engine::Recipe(Level);
  limits.nodeLimit = NodeBudget;
  limits.seed = Seed;
  NoTime time;
  return engine.choose(s, limits, time).cell;
}

}  // namespace morvane
