#include "platform/qt/QtEventPump.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "platform/qt/FrameLog.h"

namespace morvane {

void QtEventPump::processPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void QtEventPump::waitForEvents(std::uint32_t dueTick) {
  const auto remaining = static_cast<std::int32_t>(dueTick - clock_.tickCount());
  if (remaining <= 0) return;
  // The wake-up call: a timer of our own, so that nested waits each have one,
  // and stopped on the way out so that it never fires later.
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  wake.start(remaining);
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  wake.stop();
}

void QtEventPump::frameDue(std::uint32_t dueTick) { FrameLog::instance().frameDue(dueTick); }

}  // namespace morvane
