#pragma once

#include <QElapsedTimer>
#include <cstdint>

#include "platform/Clock.h"

namespace morvane {

// Milliseconds of the monotonic clock (time since boot on Linux), as a 32-bit
// counter that wraps.
class QtClock : public Clock {
 public:
  QtClock();
  std::uint32_t tickCount() override;

 private:
  QElapsedTimer timer_;
};

}  // namespace morvane
