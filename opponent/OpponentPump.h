#pragma once

#include <cstdint>
#include <functional>

#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtEventPump.h"

namespace morvane {

// The Qt clock and event pump, telling whether a handler is pumping events
// now: the player acts only from the idle loop, as a person's input arrives.
// While the match is not on the board nobody needs to see a frame: a wait
// for a due tick then handles what is pending and moves the program's clock
// on to that tick, so the panels before a match take no time.
class OpponentPump : public Clock, public EventPump {
 public:
  OpponentPump() : pump_(clock_) {}

  // When it answers true, frames are not waited for.
  void setSkipFrames(std::function<bool()> skip) { skip_ = std::move(skip); }

  std::uint32_t tickCount() override { return clock_.tickCount() + skipped_; }
  void processPendingEvents() override {
    ++depth_;
    pump_.processPendingEvents();
    --depth_;
  }
  void waitForEvents(std::uint32_t dueTick) override {
    ++depth_;
    if (skip_ && skip_()) {
      pump_.processPendingEvents();
      const auto remaining = static_cast<std::int32_t>(dueTick - tickCount());
      if (remaining > 0) skipped_ += static_cast<std::uint32_t>(remaining);
    } else {
      // The inner pump reads the real clock: the due tick in its terms.
      pump_.waitForEvents(dueTick - skipped_);
    }
    --depth_;
  }
  bool nested() const { return depth_ > 0; }

 private:
  QtClock clock_;
  QtEventPump pump_;
  std::function<bool()> skip_;
  std::uint32_t skipped_ = 0;
  int depth_ = 0;
};

}  // namespace morvane
