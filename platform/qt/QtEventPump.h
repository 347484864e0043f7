#pragma once

#include <cstdint>

#include "platform/Clock.h"
#include "platform/EventPump.h"

namespace morvane {

// The Qt event loop seen from inside a running handler.
class QtEventPump : public EventPump {
 public:
  explicit QtEventPump(Clock& clock) : clock_(clock) {}

  void processPendingEvents() override;
  // Blocks in the event loop until an event comes or dueTick is reached;
  // the events that woke it are handled before it returns.
  void waitForEvents(std::uint32_t dueTick) override;
  // Told to the frame log (MORVANE_FRAME_LOG), when it is kept.
  void frameDue(std::uint32_t dueTick) override;

 private:
  Clock& clock_;
};

}  // namespace morvane
