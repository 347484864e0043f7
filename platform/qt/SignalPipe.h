#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace morvane {

// SIGINT and SIGTERM, turned into a call from the event loop: the handler
// only sets a flag and writes a byte to a pipe that the loop watches.
class SignalPipe {
 public:
  SignalPipe();
  ~SignalPipe();
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;

  // False when the pipe or the handlers could not be set up.
  bool ok() const { return ok_; }
  void setOnSignal(std::function<void()> onSignal) { onSignal_ = std::move(onSignal); }
  // True once a signal has come; safe to ask at any moment (a search asks).
  static bool raised();

 private:
  static void handler(int sig);

  bool ok_ = false;
  std::unique_ptr<QSocketNotifier> notifier_;
  std::function<void()> onSignal_;
};

}  // namespace morvane
