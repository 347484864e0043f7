/*
 * Each timeout is compared with a due time on the elapsed clock, then either calls the tick
 * handler or counts as dropped.
 */
#include "platform/qt/QtTimer.h"

namespace morvane {

QtTimer::QtTimer(int periodMs, QObject* parent) : QObject(parent), period_(periodMs) {
  timer_.setInterval(periodMs);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { fire(); });
  clock_.start();
}

void QtTimer::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled) {
    due_ = clock_.elapsed() + period_;
    timer_.start();
  } else {
    timer_.stop();
  }
}

void QtTimer::fire() {
  if (!enabled_) return;
  const qint64 now = clock_.elapsed();
  const bool late = now - due_ > period_;
  // With period 50 and due 100, firing at 120 makes 150 due next, so small delays do not add up;
  // firing at 151 is late and gives 201.
  due_ = late ? now + period_ : due_ + period_;
  if (late) {
    ++dropped_;
    return;
  }
  if (onTick_) onTick_();
}

}  // namespace morvane
