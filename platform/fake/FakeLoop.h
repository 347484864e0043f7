#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "platform/Clock.h"
#include "platform/EventPump.h"

namespace morvane {

// A deterministic event loop for tests: one fake millisecond clock that moves
// only when the loop runs, and a queue of events in time order. Several fake
// programs may share one loop, so that their sockets and timers interleave
// as on one machine.
class FakeLoop : public Clock, public EventPump {
 public:
  explicit FakeLoop(std::uint32_t startTick = 100000);

  std::uint32_t tickCount() override;
  // Runs every event due at the current time, in the order posted (events
  // posted meanwhile for the current time too).
  void processPendingEvents() override;
  // Moves the clock to dueTick or to the next event's time, whichever comes
  // first, without running anything.
  void waitForEvents(std::uint32_t dueTick) override;

  // An event pending now, or at a later tick.
  void post(std::function<void()> event);
  void postAt(std::uint32_t tick, std::function<void()> event);

  // A periodic timer: while enabled() returns true the callback runs every
  // periodMs, counted from the moment it was armed; ticks that fall due while
  // the loop is behind are merged into one. Returns an id for cancelTimer.
  int addTimer(std::uint32_t periodMs, std::function<bool()> enabled,
               std::function<void()> callback);
  // Re-arms a timer so that its next tick is periodMs from now (a timer that
  // is switched on starts counting then).
  void restartTimer(int id);
  void cancelTimer(int id);

  // Runs the loop as the idle main loop would for ms milliseconds: events and
  // timer ticks in time order; handlers that pump events move the clock on
  // themselves.
  void runFor(std::uint32_t ms);
  // Runs until cond() holds, checked after every event, or until maxMs have
  // passed. True when cond() held.
  bool runUntil(const std::function<bool()>& cond, std::uint32_t maxMs);

  // Sets the clock, for tests of the counter's wrap.
  void setTick(std::uint32_t tick);

 private:
  struct Timer {
    std::uint32_t period;
    std::uint64_t due;  // unwrapped time of the next tick
    std::function<bool()> enabled;
    std::function<void()> callback;
    bool running = false;  // its callback is on the stack: no nested tick
  };
  // The unwrapped time of a tick reading: ticks in the past read as now.
  std::uint64_t timeOf(std::uint32_t tick) const;
  // Runs the earliest event or timer tick due by now; false when none is.
  bool runOneDue();
  // The time of the earliest pending event or armed timer tick.
  bool nextDue(std::uint64_t& due) const;

  std::uint64_t now_ = 0;  // unwrapped time, never set back
  std::uint32_t offset_;   // tickCount() is the low 32 bits of now_ plus offset_
  std::uint64_t seq_ = 0;
  std::multimap<std::pair<std::uint64_t, std::uint64_t>, std::function<void()>> events_;
  std::map<int, Timer> timers_;
  int nextTimerId_ = 1;
};

}  // namespace morvane
