/*
 * Holds one loop timer for the object's whole life. The destructor must cancel it, as the loop's
 * callbacks capture this; switching on restarts the count.
 */
#include "platform/fake/FakeTimer.h"

namespace morvane {

FakeTimer::FakeTimer(FakeLoop& loop, std::uint32_t periodMs)
    : loop_(loop),
      id_(loop.addTimer(
          periodMs, [this] { return enabled_; },
          [this] {
            ++ticks_;
            if (onTick_) onTick_();
          })) {}

FakeTimer::~FakeTimer() { loop_.cancelTimer(id_); }

void FakeTimer::setEnabled(bool enabled) {
  if (enabled && !enabled_) loop_.restartTimer(id_);
  enabled_ = enabled;
}

}  // namespace morvane
