/*
 * Maps an entrant to the object that plays it. The function that StandardPlayers returns makes a
 * new player on each call, so games share no player state through it; BudgetMs reads a level's
 * budget straight from its recipe.
 */
#include "tools/tournament/Players.h"

#include <stdexcept>

#include "tools/tournament/EnginePlayer.h"
#include "tools/tournament/GreedyPlayer.h"
#include "tools/tournament/MobilityPlayer.h"
#include "tools/tournament/ProgramPlayer.h"
#include "tools/tournament/RandomPlayer.h"

namespace morvane::tournament {

PlayerFactory StandardPlayers(const EngineSettings& settings) {
  // The settings are captured by value, so the factory stays usable after the caller's object is
  // gone.
  return [settings](const Entrant& entrant, std::uint64_t seed) -> std::unique_ptr<Player> {
    switch (entrant.kind) {
      case Entrant::Kind::Random:
        return std::make_unique<RandomPlayer>(seed);
      case Entrant::Kind::Greedy:
        return std::make_unique<GreedyPlayer>(seed);
      case Entrant::Kind::Mobility:
        return std::make_unique<MobilityPlayer>(seed);
      case Entrant::Kind::Level:
        break;
      case Entrant::Kind::Program:
        // Checked when such a player is made, so a run without P1..P5 needs no program.
        if (settings.program.empty()) throw std::invalid_argument("P1..P5 need --program");
        return std::make_unique<ProgramPlayer>(settings.program, entrant.level, settings.moveMs,
                                               settings.tableBytes, seed);
    }
    return std::make_unique<EnginePlayer>(entrant.level, seed, settings);
  };
}

std::optional<int> BudgetMs(const Entrant& entrant) {
  if (entrant.kind != Entrant::Kind::Level) return std::nullopt;
  const auto recipe = engine::Recipe(entrant.level);
  if (!recipe) return std::nullopt;
  return recipe->moveMs;
}

}  // namespace morvane::tournament
