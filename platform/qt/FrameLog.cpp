#include "platform/qt/FrameLog.h"

#include <QDeadlineTimer>
#include <QtGlobal>

namespace morvane {

FrameLog& FrameLog::instance() {
  static FrameLog log;
  return log;
}

FrameLog::FrameLog() {
  const QByteArray path = qgetenv("MORVANE_FRAME_LOG");
  if (path.isEmpty()) return;
  file_ = std::fopen(path.constData(), "w");
  // Lines are read while the program runs.
  if (file_ != nullptr) std::setvbuf(file_, nullptr, _IOLBF, 0);
}

FrameLog::~FrameLog() {
  if (file_ != nullptr) std::fclose(file_);
}

void FrameLog::writeShown() {
  pending_ = false;
  // The millisecond counter is QtClock's: the monotonic clock in whole
  // milliseconds, kept to 32 bits.
  const qint64 ns = QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs();
  const auto ms = static_cast<std::uint32_t>(ns / 1000000);
  const double fraction = static_cast<double>(ns % 1000000) / 1e6;
  const double late = static_cast<double>(static_cast<std::int32_t>(ms - due_)) + fraction;
  std::fprintf(file_, "frame %u %.3f\n", static_cast<unsigned>(due_), late);
}

}  // namespace morvane
