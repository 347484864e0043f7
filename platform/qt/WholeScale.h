#pragma once

#include <string>
#include <string_view>

namespace morvane {

// The window's pictures stay crisp only at a whole scale factor, where each
// client pixel is a square block of device pixels. Qt rounds the factor it
// derives from the screen's DPI by its rounding policy, but not the factors
// a desktop gives in QT_SCALE_FACTOR and QT_SCREEN_SCALE_FACTORS (125-175 %
// desktops set 1.25 to 1.75 there); these are rounded here, half up, to at
// least 1, before the application starts.
class WholeScale {
 public:
  // One factor ("1.5") or a list of screens' factors ("1.5;2" or
  // "DP-1=1.5;HDMI-1=1.25") with every number rounded half up to a whole
  // number of at least 1 ("2", "2;2", "DP-1=2;HDMI-1=1"). An entry that is
  // not a positive number is left as it is, for Qt to ignore as before.
  static std::string rounded(std::string_view factors);

  // Before the application object exists: rounds the two variables in this
  // process's environment, where set, and makes the rounding policy Round
  // whatever the environment asked.
  static void beforeApplication();
};

}  // namespace morvane
