#pragma once

namespace morvane {

// The window's periodic timer. Its ticks reach Form1::Timer1_Timer; a tick
// that falls due while a handler runs is dropped, not queued.
class Timer {
 public:
  virtual ~Timer() = default;
  virtual void setEnabled(bool enabled) = 0;
  virtual bool enabled() const = 0;
};

}  // namespace morvane
