/*
 * Draws 0 or 1 with equal chance from a clock-seeded engine.
 */
#include "platform/qt/QtRandom.h"

#include <chrono>

namespace morvane {

void QtRandom::seedFromClock() {
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  // Folds the count's high bits into the 32 that seed the engine.
  engine_.seed(static_cast<std::mt19937::result_type>(now ^ (now >> 32)));
}

int QtRandom::coin() { return std::uniform_int_distribution<int>(0, 1)(engine_); }

}  // namespace morvane
