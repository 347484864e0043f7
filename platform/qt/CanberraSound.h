#pragma once

#include "platform/Sound.h"

struct ca_context;

namespace morvane {

// Sound files played through the desktop's event-sound service. A new play
// cuts the previous one off, so every placement starts the sound afresh.
// Where no sound device answers, the first play says once on stderr that
// sound is off, and from then on nothing is played or printed: the sound
// library's own complaints never reach the terminal.
class CanberraSound : public Sound {
 public:
  CanberraSound() = default;
  ~CanberraSound() override;
  CanberraSound(const CanberraSound&) = delete;
  CanberraSound& operator=(const CanberraSound&) = delete;

  void playAsync(const std::string& path) override;

  // Whether a play failed and sound is off for the rest of the run.
  bool off() const { return off_; }

 private:
  ca_context* context_ = nullptr;
  bool off_ = false;
};

}  // namespace morvane
