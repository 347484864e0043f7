/*
 * Passes clock and pump calls to Qt, counts the nesting depth around each pump, and in fast mode
 * adds the unwaited ticks to skipped_, which tickCount() includes.
 */
#include "tests/real/bot/BotLoop.h"

namespace morvane {

void BotLoop::processPendingEvents() {
  if (onPump_) onPump_();
  ++depth_;
  pump_.processPendingEvents();
  --depth_;
  if (onPump_) onPump_();
}

void BotLoop::waitForEvents(std::uint32_t dueTick) {
  if (!fast_) {
    ++depth_;
    pump_.waitForEvents(dueTick);
    --depth_;
    if (onPump_) onPump_();
    return;
  }
  ++depth_;
  pump_.processPendingEvents();
  --depth_;
  // The signed difference survives the counter's wrap: from 0xFFFFFFF0 to a due tick of 0x10 it is
  // 32, and a due tick already past gives a negative number and skips nothing.
  const auto remaining = static_cast<std::int32_t>(dueTick - tickCount());
  if (remaining > 0) skipped_ += static_cast<std::uint32_t>(remaining);
  if (onPump_) onPump_();
}

}  // namespace morvane
