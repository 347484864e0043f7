/*
 * Adds the timer's start reference to its elapsed time and keeps the low 32 bits.
 */
#include "platform/qt/QtClock.h"

namespace morvane {

QtClock::QtClock() { timer_.start(); }

std::uint32_t QtClock::tickCount() {
  return static_cast<std::uint32_t>(timer_.msecsSinceReference() + timer_.elapsed());
}

}  // namespace morvane
