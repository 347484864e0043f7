/*
 * Keeps one unwrapped millisecond clock, now_, and runs posted events and periodic timers against
 * it without real waiting. Posting and arming only queue work; runOneDue does the running, one
 * item per call, and the methods that run or pump the loop repeat it. nextDue tells them how far
 * the clock may jump before something has to run.
 */
#include "platform/fake/FakeLoop.h"

#include <algorithm>
#include <utility>

namespace morvane {

FakeLoop::FakeLoop(std::uint32_t startTick) : offset_(startTick) {}

std::uint32_t FakeLoop::tickCount() { return static_cast<std::uint32_t>(now_) + offset_; }

std::uint64_t FakeLoop::timeOf(std::uint32_t tick) const {
  // The signed difference holds across the 32-bit wrap: when the counter reads 0xFFFFFFF0, tick
  // 0x10 is 32 ahead and gives now_ + 32.
  const auto ahead = static_cast<std::int32_t>(tick - (static_cast<std::uint32_t>(now_) + offset_));
  return ahead > 0 ? now_ + static_cast<std::uint64_t>(ahead) : now_;
}

void FakeLoop::processPendingEvents() {
  while (runOneDue()) {
  }
}

void FakeLoop::waitForEvents(std::uint32_t dueTick) {
  std::uint64_t target = timeOf(dueTick);
  std::uint64_t next = 0;
  if (nextDue(next)) target = std::min(target, next);
  now_ = std::max(now_, target);
}

void FakeLoop::post(std::function<void()> event) {
  events_.emplace(std::make_pair(now_, seq_++), std::move(event));
}

void FakeLoop::postAt(std::uint32_t tick, std::function<void()> event) {
  events_.emplace(std::make_pair(timeOf(tick), seq_++), std::move(event));
}

int FakeLoop::addTimer(std::uint32_t periodMs, std::function<bool()> enabled,
                       std::function<void()> callback) {
  const int id = nextTimerId_++;
  // With a period of 0 the timer would be due again at once and processPendingEvents would not
  // end.
  const std::uint32_t period = std::max<std::uint32_t>(periodMs, 1);
  timers_.emplace(id, Timer{period, now_ + period, std::move(enabled), std::move(callback)});
  return id;
}

void FakeLoop::restartTimer(int id) {
  const auto it = timers_.find(id);
  if (it != timers_.end()) it->second.due = now_ + it->second.period;
}

void FakeLoop::cancelTimer(int id) { timers_.erase(id); }

bool FakeLoop::nextDue(std::uint64_t& due) const {
  bool found = false;
  if (!events_.empty()) {
    due = events_.begin()->first.first;
    found = true;
  }
  for (const auto& [id, timer] : timers_) {
    if (timer.running || !timer.enabled()) continue;
    if (!found || timer.due < due) due = timer.due;
    found = true;
  }
  return found;
}

bool FakeLoop::runOneDue() {
  // Events first; a timer tick due at the same time runs after them.
  std::uint64_t eventTime = 0;
  const bool haveEvent = !events_.empty() && (eventTime = events_.begin()->first.first) <= now_;
  int timerId = 0;
  std::uint64_t timerDue = 0;
  for (const auto& [id, timer] : timers_) {
    if (timer.running || timer.due > now_ || !timer.enabled()) continue;
    if (timerId == 0 || timer.due < timerDue) {
      timerId = id;
      timerDue = timer.due;
    }
  }
  if (haveEvent && (timerId == 0 || eventTime <= timerDue)) {
    // Taken out of the queue before it runs, so a handler that pumps the loop cannot start it
    // again.
    auto node = events_.extract(events_.begin());
    node.mapped()();
    return true;
  }
  if (timerId == 0) return false;

  Timer& timer = timers_.at(timerId);
  // Ticks missed while the loop was behind merge into this one.
  timer.due += timer.period;
  // With period 100, due 100 and now_ 350, due becomes 200, still past, and then 450.
  if (timer.due <= now_) timer.due = now_ + timer.period;
  timer.running = true;
  // A copy, so that the callback may cancel its own timer.
  const std::function<void()> callback = timer.callback;
  callback();
  // Looked up again because the callback may have cancelled the timer, which leaves the reference
  // dangling.
  const auto it = timers_.find(timerId);
  if (it != timers_.end()) it->second.running = false;
  return true;
}

void FakeLoop::runFor(std::uint32_t ms) {
  const std::uint64_t end = now_ + ms;
  std::uint64_t due = 0;
  while (nextDue(due) && due <= end) {
    now_ = std::max(now_, due);
    runOneDue();
  }
  // A handler that pumps may already have taken the clock past end; it must not go back.
  now_ = std::max(now_, end);
}

bool FakeLoop::runUntil(const std::function<bool()>& cond, std::uint32_t maxMs) {
  const std::uint64_t end = now_ + maxMs;
  if (cond()) return true;
  std::uint64_t due = 0;
  while (nextDue(due) && due <= end) {
    now_ = std::max(now_, due);
    runOneDue();
    if (cond()) return true;
  }
  now_ = std::max(now_, end);
  return cond();
}

// Only the offset changes, so queued events and timers keep their remaining delay.
void FakeLoop::setTick(std::uint32_t tick) { offset_ = tick - static_cast<std::uint32_t>(now_); }

}  // namespace morvane
