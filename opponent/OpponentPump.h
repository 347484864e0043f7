#pragma once

#include <cstdint>

#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtEventPump.h"

namespace morvane {

// The Qt clock and event pump, telling whether a handler is pumping events
// now: the player acts only from the idle loop, as a person's input arrives.
class OpponentPump : public Clock, public EventPump {
 public:
  OpponentPump() : pump_(clock_) {}

  std::uint32_t tickCount() override { return clock_.tickCount(); }
  void processPendingEvents() override {
    ++depth_;
    pump_.processPendingEvents();
    --depth_;
  }
  void waitForEvents(std::uint32_t dueTick) override {
    ++depth_;
    pump_.waitForEvents(dueTick);
    --depth_;
  }
  bool nested() const { return depth_ > 0; }

 private:
  QtClock clock_;
  QtEventPump pump_;
  int depth_ = 0;
};

}  // namespace morvane
