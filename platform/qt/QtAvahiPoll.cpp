/*
 * Runs Avahi's client library on the Qt event loop by building its watches on QSocketNotifier and
 * its timeouts on QTimer. A Qt signal leads to fire or timeoutRun, which calls back into Avahi,
 * and Avahi may update or free that same object from inside the call. The running count and freed
 * flag handle this: a free during a callback only marks the object, and the outermost call
 * disposes of it once the callback has returned.
 */
#include "platform/qt/QtAvahiPoll.h"

#include <avahi-common/timeval.h>

#include <QSocketNotifier>
#include <QTimer>
#include <memory>

// Avahi declares these two types and leaves their definition to the main
// loop that implements them.
struct AvahiWatch {
  // The descriptor stays the caller's: deleting the watch or its notifiers does not close it.
  int fd = -1;
  AvahiWatchCallback callback = nullptr;
  void* userdata = nullptr;
  std::unique_ptr<QSocketNotifier> read;
  std::unique_ptr<QSocketNotifier> write;
  // What woke the callback now running; 0 outside it.
  AvahiWatchEvent happened = static_cast<AvahiWatchEvent>(0);
  // A count and not a flag, as a callback that runs a nested event loop can be entered again.
  int running = 0;
  bool freed = false;
};

struct AvahiTimeout {
  AvahiTimeoutCallback callback = nullptr;
  void* userdata = nullptr;
  QTimer timer;
  int running = 0;
  bool freed = false;
};

namespace morvane {

namespace {

void enable(AvahiWatch* w, AvahiWatchEvent events) {
  // Asking for hang-ups or errors switches on the read notifier, whose signal is reported to the
  // callback as AVAHI_WATCH_IN.
  w->read->setEnabled((events & (AVAHI_WATCH_IN | AVAHI_WATCH_HUP | AVAHI_WATCH_ERR)) != 0);
  w->write->setEnabled((events & AVAHI_WATCH_OUT) != 0);
}

void fire(AvahiWatch* w, AvahiWatchEvent event) {
  if (w->freed) return;
  ++w->running;
  w->happened = event;
  w->callback(w, w->fd, event, w->userdata);
  w->happened = static_cast<AvahiWatchEvent>(0);
  --w->running;
  if (w->freed && w->running == 0) {
    // Freed from inside the callback: its notifiers may only go once the
    // signal that called it has returned.
    w->read.release()->deleteLater();
    w->write.release()->deleteLater();
    // The notifiers outlive w for a moment and their lambdas still hold it, but watchFree has
    // already disabled both.
    delete w;
  }
}

AvahiWatch* watchNew(const AvahiPoll* /*api*/, int fd, AvahiWatchEvent events,
                     AvahiWatchCallback callback, void* userdata) {
  auto* w = new AvahiWatch;
  w->fd = fd;
  w->callback = callback;
  w->userdata = userdata;
  w->read = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  w->write = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
  QObject::connect(w->read.get(), &QSocketNotifier::activated, w->read.get(),
                   [w] { fire(w, AVAHI_WATCH_IN); });
  QObject::connect(w->write.get(), &QSocketNotifier::activated, w->write.get(),
                   [w] { fire(w, AVAHI_WATCH_OUT); });
  enable(w, events);
  return w;
}

void watchUpdate(AvahiWatch* w, AvahiWatchEvent events) {
  if (!w->freed) enable(w, events);
}

AvahiWatchEvent watchGetEvents(AvahiWatch* w) { return w->happened; }

void watchFree(AvahiWatch* w) {
  // Both are disabled even when the delete has to wait, so a freed watch gets no new wake-ups.
  w->read->setEnabled(false);
  w->write->setEnabled(false);
  if (w->running > 0) {
    w->freed = true;
    return;
  }
  delete w;
}

void arm(AvahiTimeout* t, const struct timeval* tv) {
  if (tv == nullptr) {
    t->timer.stop();
    return;
  }
  // avahi_age is how long ago tv was: negative for a time to come.
  const AvahiUsec wait = -avahi_age(tv);
  // Microseconds are rounded up to whole milliseconds so the timer does not run early: 1500 gives
  // (1500 + 999) / 1000 = 2. A time already past gives 0, which fires on the next pass of the
  // event loop.
  const auto ms = wait <= 0 ? 0 : static_cast<int>((wait + 999) / 1000);
  t->timer.start(ms);
}

void timeoutRun(AvahiTimeout* t) {
  if (t->freed) return;
  ++t->running;
  t->callback(t, t->userdata);
  --t->running;
  if (t->freed && t->running == 0) {
    t->timer.disconnect();
    // The timer is running its timeout signal now.
    QTimer::singleShot(0, [t] { delete t; });
  }
}

AvahiTimeout* timeoutNew(const AvahiPoll* /*api*/, const struct timeval* tv,
                         AvahiTimeoutCallback callback, void* userdata) {
  auto* t = new AvahiTimeout;
  t->callback = callback;
  t->userdata = userdata;
  // A timeout fires once for each time it is given; timeoutUpdate arms it again, also from inside
  // the callback.
  t->timer.setSingleShot(true);
  QObject::connect(&t->timer, &QTimer::timeout, &t->timer, [t] { timeoutRun(t); });
  arm(t, tv);
  return t;
}

void timeoutUpdate(AvahiTimeout* t, const struct timeval* tv) {
  if (!t->freed) arm(t, tv);
}

void timeoutFree(AvahiTimeout* t) {
  t->timer.stop();
  if (t->running > 0) {
    t->freed = true;
    return;
  }
  delete t;
}

}  // namespace

QtAvahiPoll::QtAvahiPoll() {
  // The functions above do not read this pointer, as each watch and timeout carries its own state.
  // Avahi keeps using the table, so this object must outlive a client made with it.
  api_.userdata = this;
  api_.watch_new = watchNew;
  api_.watch_update = watchUpdate;
  api_.watch_get_events = watchGetEvents;
  api_.watch_free = watchFree;
  api_.timeout_new = timeoutNew;
  api_.timeout_update = timeoutUpdate;
  api_.timeout_free = timeoutFree;
}

}  // namespace morvane
