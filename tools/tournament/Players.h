#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "tools/tournament/EngineSettings.h"
#include "tools/tournament/Player.h"
#include "tools/tournament/Entrant.h"

namespace morvane::tournament {

// Makes the player of one side of one game from its seed.
using PlayerFactory =
    std::function<std::unique_ptr<Player>(const Entrant& entrant, std::uint64_t seed)>;

// The random, greedy and mobility players and the engine's levels.
PlayerFactory StandardPlayers(const EngineSettings& settings);

// A level's time budget per move in milliseconds (0: depth alone bounds
// it), or nothing for a player that is not a level.
std::optional<int> BudgetMs(const Entrant& entrant);

}  // namespace morvane::tournament
