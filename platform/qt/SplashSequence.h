#pragma once

#include <cstdint>
#include <optional>

#include "platform/Color.h"

namespace morvane {

// What the splash does on each of its 50 ms ticks: the frame fades from
// white to black over ticks 1..15, the logo slides in over ticks 16..28 and
// stands whole from then on, and tick 50 shows the main window.
class SplashSequence {
 public:
  struct Step {
    // The colour to draw the outermost ring in, on ticks 1..15.
    std::optional<Color> outline;
    // The first row of the logo picture to show at (1, 1), on ticks 16..28.
    std::optional<int> logoRow;
    // Stop the timer and show the main window (tick 50).
    bool showMain = false;
  };

  // Advances SplashTicks by one and tells what this tick does.
  Step tick();

  int ticks() const { return ticks_; }
  int logoOffset() const { return logoOffset_; }

 private:
  std::int16_t ticks_ = 0;
  std::int32_t logoOffset_ = 96;
};

}  // namespace morvane
