#pragma once

#include "platform/Timer.h"

namespace morvane {

// A timer that never ticks: the clocks and the blinking marker that its
// ticks drive are for a window that somebody sees.
class NullTimer : public Timer {
 public:
  void setEnabled(bool enabled) override { enabled_ = enabled; }
  bool enabled() const override { return enabled_; }

 private:
  bool enabled_ = false;
};

}  // namespace morvane
