#include "tests/socket/QtTestLoop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace morvane {

void ensureCoreApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
}

bool pumpUntil(const std::function<bool()>& cond, int boundMs) {
  ensureCoreApplication();
  const QDeadlineTimer deadline(boundMs);
  // Wakes the wait below now and then, so that the bound is kept.
  QTimer wake;
  wake.start(10);
  QEventLoop loop;
  while (!cond()) {
    if (deadline.hasExpired()) return cond();
    loop.processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}

}  // namespace morvane
