/*
 * Drops every request to play, so callers need no check.
 */
#pragma once

#include <string>

#include "platform/Sound.h"

namespace morvane {

// Silence.
class NullSound : public Sound {
 public:
  void playAsync(const std::string&) override {}
};

}  // namespace morvane
