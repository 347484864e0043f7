#pragma once

#include <cstdint>

namespace morvane {

// Handles the window's pending events (pointer, keys, menu commands, timer,
// socket, repaint) from inside a running handler.
class EventPump {
 public:
  virtual ~EventPump() = default;
  // Handles every event that is pending now and returns.
  virtual void processPendingEvents() = 0;
  // Sleeps until an event is pending or the tick counter reaches dueTick,
  // whichever comes first, without handling anything. Never spins.
  virtual void waitForEvents(std::uint32_t dueTick) = 0;
  // The animation frame just drawn is due on the window at dueTick. Only a
  // measurement of frame lateness listens.
  virtual void frameDue(std::uint32_t /*dueTick*/) {}
};

}  // namespace morvane
