#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

#include "platform/Timer.h"

namespace morvane {

// The main window's periodic timer. A tick delivered more than one period
// after it fell due was held up by a running handler and is dropped, so a
// busy handler never leaves a burst of ticks behind.
class QtTimer : public QObject, public Timer {
  Q_OBJECT

 public:
  explicit QtTimer(int periodMs, QObject* parent = nullptr);

  void setOnTick(std::function<void()> onTick) { onTick_ = std::move(onTick); }

  void setEnabled(bool enabled) override;
  bool enabled() const override { return enabled_; }

  // For tests: the number of ticks dropped so far.
  int droppedTicks() const { return dropped_; }

 private:
  void fire();

  QTimer timer_;
  QElapsedTimer clock_;
  qint64 due_ = 0;
  int period_;
  bool enabled_ = false;
  int dropped_ = 0;
  std::function<void()> onTick_;
};

}  // namespace morvane
