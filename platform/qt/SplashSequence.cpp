#include "platform/qt/SplashSequence.h"

namespace morvane {

SplashSequence::Step SplashSequence::tick() {
  Step step;
  const int before = ticks_;
  // The counter stays where it is once the main window has been asked for.
  if (before >= 50) return step;
  const int n = before + 1;
  ticks_ = static_cast<std::int16_t>(n);
  if (before == 49) {
    step.showMain = true;
    return step;
  }
  if (n >= 29) return step;
  if (n <= 15) {
    step.outline = static_cast<Color>(rgbOf(0x02F0F0F0 - n * 0x101010));
  } else {
    logoOffset_ -= n - 14;
    if (logoOffset_ < 0) logoOffset_ = 0;
    step.logoRow = logoOffset_;
  }
  return step;
}

}  // namespace morvane
