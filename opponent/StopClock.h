#pragma once

#include <QElapsedTimer>
#include <cstdint>
#include <limits>

#include "engine/Engine.h"
#include "platform/qt/SignalPipe.h"

namespace morvane {

// The engine's time: the monotonic clock, which jumps to the far future
// once SIGINT or SIGTERM has come, so that a running search ends at once.
class StopClock : public engine::TimeSource {
 public:
  StopClock() { timer_.start(); }
  std::int64_t nowMicroseconds() override {
    if (SignalPipe::raised()) return std::numeric_limits<std::int64_t>::max() / 2;
    return timer_.nsecsElapsed() / 1000;
  }

 private:
  QElapsedTimer timer_;
};

}  // namespace morvane
