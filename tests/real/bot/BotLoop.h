#pragma once

#include <cstdint>
#include <functional>

#include "platform/Clock.h"
#include "platform/EventPump.h"
#include "platform/qt/QtClock.h"
#include "platform/qt/QtEventPump.h"

namespace morvane {

// The Qt clock and event pump as the program sees them, with two additions
// for the bot: it knows whether a handler is pumping events (so the person
// acts only from the idle loop, as a real person's input would arrive), and
// it can make every animation frame zero-length: a wait for a due tick
// handles what is pending and then moves the program's clock on to that tick.
class BotLoop : public Clock, public EventPump {
 public:
  explicit BotLoop(bool fastFrames) : pump_(real_), fast_(fastFrames) {}

  std::uint32_t tickCount() override { return real_.tickCount() + skipped_; }
  void processPendingEvents() override;
  void waitForEvents(std::uint32_t dueTick) override;

  // True while a running handler pumps events.
  bool nested() const { return depth_ > 0; }
  // Runs after every pump, for the state lines.
  void setOnPump(std::function<void()> onPump) { onPump_ = std::move(onPump); }

 private:
  QtClock real_;
  QtEventPump pump_;
  bool fast_;
  std::uint32_t skipped_ = 0;
  int depth_ = 0;
  std::function<void()> onPump_;
};

}  // namespace morvane
