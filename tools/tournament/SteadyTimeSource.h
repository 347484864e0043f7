#pragma once

#include <chrono>

#include "engine/Engine.h"

namespace morvane::tournament {

// The engine's time, read from the monotonic clock.
class SteadyTimeSource : public engine::TimeSource {
 public:
  std::int64_t nowMicroseconds() override {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

}  // namespace morvane::tournament
