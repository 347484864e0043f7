#pragma once

#include <cstdint>

#include "engine/Engine.h"

namespace morvane::test {

// The engine's clock in tests: it stands still, or moves on by a fixed step
// at every reading, so a search reads the same times on every run.
class TestTime : public engine::TimeSource {
 public:
  explicit TestTime(std::int64_t stepMicroseconds = 0) : step_(stepMicroseconds) {}
  std::int64_t nowMicroseconds() override { return now_ += step_; }

 private:
  std::int64_t now_ = 0;
  std::int64_t step_;
};

}  // namespace morvane::test
