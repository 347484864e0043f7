#pragma once

#include <string>

namespace morvane {

class Sound {
 public:
  virtual ~Sound() = default;
  // Starts playing the file and returns at once; a missing file or device is
  // silence.
  virtual void playAsync(const std::string& path) = 0;
};

}  // namespace morvane
