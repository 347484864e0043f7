#pragma once

#include <cstdint>
#include <random>

#include "tools/tournament/Player.h"

namespace morvane::tournament {

// Any legal cell with equal chance; a pass when there is none.
class RandomPlayer : public Player {
 public:
  explicit RandomPlayer(std::uint64_t seed) : rng_(seed) {}
  CellPos choose(const MatchState& s) override;

 private:
  std::mt19937_64 rng_;
};

}  // namespace morvane::tournament
