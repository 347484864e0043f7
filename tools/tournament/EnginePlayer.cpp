/*
 * Fixes the search limits once, when the player is made, then asks its own engine for each move
 * under them. Only the seed in the limits changes from move to move.
 */
#include "tools/tournament/EnginePlayer.h"

#include <stdexcept>
#include <string>

#include "tools/tournament/Seeds.h"

namespace morvane::tournament {

EnginePlayer::EnginePlayer(int level, std::uint64_t seed, const EngineSettings& settings)
    : engine_(engine::Engine::Options{settings.tableBytes}), seed_(seed) {
  const std::optional<engine::LevelRecipe> recipe = engine::Recipe(level);
  if (!recipe) throw std::invalid_argument("no recipe for level " + std::to_string(level));
  limits_.recipe = *recipe;
  if (settings.moveMs > 0 && limits_.recipe.moveMs > 0) limits_.recipe.moveMs = settings.moveMs;
  limits_.threads = settings.threads;
  // A node limit wins over moveMs: a budget set just above is cleared again.
  if (settings.nodeLimit > 0) {
    limits_.recipe.moveMs = 0;
    limits_.nodeLimit = settings.nodeLimit;
  }
}

CellPos EnginePlayer::choose(const MatchState& s) {
  limits_.seed = Mix(seed_ + moves_++);
  return engine_.choose(s, limits_, time_).cell;
}

}  // namespace morvane::tournament
