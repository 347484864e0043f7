#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace morvane {

// A program run to its end with its output and error output collected.
struct CapturedRun {
  std::optional<int> status;  // nothing when it had to be killed at the timeout
  std::string out;
  std::string err;

  static CapturedRun run(const std::vector<std::string>& argv, std::chrono::milliseconds timeout);
};

}  // namespace morvane
