/*
 * Keeps the path of each sound asked for, in call order, so that a test can check them.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/Sound.h"

namespace morvane {

class FakeSound : public Sound {
 public:
  void playAsync(const std::string& path) override { played_.push_back(path); }
  const std::vector<std::string>& played() const { return played_; }

 private:
  std::vector<std::string> played_;
};

}  // namespace morvane
