#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "tools/CommandLine.h"

namespace morvane {

// Argument i of a benchmark's command line as a whole number within
// [least, most], or fallback when there is none. Any other text is told on
// stderr and ends the program with status 2.
inline int NumberArgument(int argc, char** argv, int i, int least, int most, int fallback) {
  if (i >= argc) return fallback;
  const std::optional<int> n = tools::NumberIn<int>(argv[i], least, most);
  if (!n) {
    std::fprintf(stderr, "%s: argument %d takes a whole number from %d to %d, not \"%s\"\n",
                 argv[0], i, least, most, argv[i]);
    std::exit(2);
  }
  return *n;
}

}  // namespace morvane
