#include "tools/tournament/Players.h"

#include "tools/tournament/EnginePlayer.h"
#include "tools/tournament/GreedyPlayer.h"
#include "tools/tournament/MobilityPlayer.h"
#include "tools/tournament/RandomPlayer.h"

namespace morvane::tournament {

PlayerFactory StandardPlayers(const EngineSettings& settings) {
  return [settings](const PlayerSpec& spec, std::uint64_t seed) -> std::unique_ptr<Player> {
    switch (spec.kind) {
      case PlayerSpec::Kind::Random:
        return std::make_unique<RandomPlayer>(seed);
      case PlayerSpec::Kind::Greedy:
        return std::make_unique<GreedyPlayer>(seed);
      case PlayerSpec::Kind::Mobility:
        return std::make_unique<MobilityPlayer>(seed);
      case PlayerSpec::Kind::Level:
        break;
    }
    return std::make_unique<EnginePlayer>(spec.level, seed, settings);
  };
}

std::optional<int> BudgetMs(const PlayerSpec& spec) {
  if (spec.kind != PlayerSpec::Kind::Level) return std::nullopt;
  const auto recipe = engine::Recipe(spec.level);
  if (!recipe) return std::nullopt;
  return recipe->moveMs;
}

}  // namespace morvane::tournament
