#pragma once

#include <cstdint>

#include "engine/Engine.h"
#include "tools/tournament/EngineSettings.h"
#include "tools/tournament/Player.h"
#include "tools/tournament/SteadyTimeSource.h"

namespace morvane::tournament {

// A level of the engine, through Engine::choose with the level's recipe and
// a table of its own for the game.
class EnginePlayer : public Player {
 public:
  EnginePlayer(int level, std::uint64_t seed, const EngineSettings& settings);
  CellPos choose(const MatchState& s) override;

 private:
  engine::Engine engine_;
  engine::SearchLimits limits_;
  std::uint64_t seed_;
  std::uint64_t moves_ = 0;
  SteadyTimeSource time_;
};

}  // namespace morvane::tournament
