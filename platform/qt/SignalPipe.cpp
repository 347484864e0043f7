/*
 * A signal passes from the handler through a non-blocking pipe to a notifier, whose slot calls
 * onSignal_ in the event loop. The pipe and flag are shared by the whole process, because a signal
 * handler receives no object.
 */
#include "platform/qt/SignalPipe.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>

namespace morvane {

namespace {
int pipeFds[2] = {-1, -1};
// Never cleared, so raised() stays true after the first signal.
volatile std::sig_atomic_t signalled = 0;
}  // namespace

void SignalPipe::handler(int /*sig*/) {
  signalled = 1;
  const char byte = 1;
  // A full pipe already holds a wake-up; the result does not matter.
  [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], &byte, 1);
}

bool SignalPipe::raised() { return signalled != 0; }

SignalPipe::SignalPipe() {
  if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action {};
  action.sa_handler = &SignalPipe::handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  if (sigaction(SIGINT, &action, nullptr) != 0 || sigaction(SIGTERM, &action, nullptr) != 0) {
    return;
  }
  notifier_ = std::make_unique<QSocketNotifier>(pipeFds[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
    char buffer[64];
    // Empties the pipe until read fails, so several waiting signals may give one call.
    while (::read(pipeFds[0], buffer, sizeof buffer) > 0) {
    }
    if (onSignal_) onSignal_();
  });
  ok_ = true;
}

SignalPipe::~SignalPipe() {
  struct sigaction action {};
  // Default handling returns before the pipe closes, so the handler cannot write to a closed
  // descriptor.
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  notifier_.reset();
  for (int& fd : pipeFds) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

}  // namespace morvane
