#pragma once

#include <string>

namespace morvane {

// The main window's caption for a registered name.
inline std::string CaptionFor(const std::string& name) {
  return name.empty() ? std::string("Morvane (No Entry)") : "Morvane - " + name;
}

}  // namespace morvane
