#pragma once

#include "platform/Sound.h"

struct ca_context;

namespace morvane {

// Sound files played through the desktop's event-sound service. A new play
// cuts the previous one off, so every placement starts the sound afresh.
class CanberraSound : public Sound {
 public:
  CanberraSound() = default;
  ~CanberraSound() override;
  CanberraSound(const CanberraSound&) = delete;
  CanberraSound& operator=(const CanberraSound&) = delete;

  void playAsync(const std::string& path) override;

 private:
  ca_context* context_ = nullptr;
  bool failed_ = false;  // no context could be made: stay silent
};

}  // namespace morvane
