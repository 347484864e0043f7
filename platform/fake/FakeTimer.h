#pragma once

#include <cstdint>
#include <functional>

#include "platform/Timer.h"
#include "platform/fake/FakeLoop.h"

namespace morvane {

// A periodic timer on a FakeLoop; switching it on starts its count then.
class FakeTimer : public Timer {
 public:
  explicit FakeTimer(FakeLoop& loop, std::uint32_t periodMs = 80);
  ~FakeTimer() override;
  FakeTimer(const FakeTimer&) = delete;
  FakeTimer& operator=(const FakeTimer&) = delete;

  void setEnabled(bool enabled) override;
  bool enabled() const override { return enabled_; }

  // What each tick runs.
  void setOnTick(std::function<void()> onTick) { onTick_ = std::move(onTick); }
  int tickCount() const { return ticks_; }

 private:
  FakeLoop& loop_;
  int id_;
  bool enabled_ = false;
  int ticks_ = 0;
  std::function<void()> onTick_;
};

}  // namespace morvane
