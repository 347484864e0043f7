#pragma once

#include <cstdint>
#include <random>

#include "tools/tournament/Player.h"

namespace morvane::tournament {

// The legal cell after which the opponent has the fewest legal cells (none
// when the move ends the game); ties at random.
class MobilityPlayer : public Player {
 public:
  explicit MobilityPlayer(std::uint64_t seed) : rng_(seed) {}
  CellPos choose(const MatchState& s) override;

 private:
  std::mt19937_64 rng_;
};

}  // namespace morvane::tournament
