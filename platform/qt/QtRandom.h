/*
 * Holds one engine, seeded at construction, so coin() needs no earlier seedFromClock() call.
 */
#pragma once

#include <random>

#include "platform/Random.h"

namespace morvane {

class QtRandom : public Random {
 public:
  QtRandom() { seedFromClock(); }
  void seedFromClock() override;
  int coin() override;

 private:
  std::mt19937 engine_;
};

}  // namespace morvane
