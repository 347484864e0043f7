#pragma once

#include <cstdint>
#include <deque>
#include <random>

#include "platform/Random.h"

namespace morvane {

// Coins come from a script while it lasts, then from a fixed-seed generator.
class FakeRandom : public Random {
 public:
  explicit FakeRandom(std::uint32_t seed = 1) : engine_(seed) {}

  void seedFromClock() override { ++seedCount_; }
  int coin() override;

  void pushCoin(int value) { script_.push_back(value != 0 ? 1 : 0); }
  int seedCount() const { return seedCount_; }
  int coinCount() const { return coins_; }

 private:
  std::mt19937 engine_;
  std::deque<int> script_;
  int seedCount_ = 0;
  int coins_ = 0;
};

}  // namespace morvane
