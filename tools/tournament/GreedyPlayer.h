#pragma once

#include <cstdint>
#include <random>

#include "tools/tournament/Player.h"

namespace morvane::tournament {

// The legal cell that turns the most discs; ties at random.
class GreedyPlayer : public Player {
 public:
  explicit GreedyPlayer(std::uint64_t seed) : rng_(seed) {}
  CellPos choose(const MatchState& s) override;

 private:
  std::mt19937_64 rng_;
};

}  // namespace morvane::tournament
