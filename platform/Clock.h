#pragma once

#include <cstdint>

namespace morvane {

// The millisecond tick counter. It wraps after 2^32 ms: differences of two
// readings are taken as unsigned 32-bit differences.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint32_t tickCount() = 0;
};

}  // namespace morvane
