#pragma once

#include <avahi-common/watch.h>

namespace morvane {

// Avahi's main-loop interface (AvahiPoll) over the Qt event loop: file
// descriptor watches are QSocketNotifiers, timeouts single-shot QTimers.
// Every callback runs from the event loop of the thread that made the
// object. A watch or timeout may be freed from inside its own callback.
class QtAvahiPoll {
 public:
  QtAvahiPoll();
  QtAvahiPoll(const QtAvahiPoll&) = delete;
  QtAvahiPoll& operator=(const QtAvahiPoll&) = delete;

  const AvahiPoll* api() const { return &api_; }

 private:
  AvahiPoll api_{};
};

}  // namespace morvane
