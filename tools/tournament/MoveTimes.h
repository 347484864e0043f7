#pragma once

#include <cstdint>
#include <vector>

namespace morvane::tournament {

// The distribution of a player's time per move, in microseconds.
struct MoveTimes {
  std::size_t moves = 0;
  std::int64_t p50 = 0;
  std::int64_t p99 = 0;
  std::int64_t max = 0;

  // Percentiles by nearest rank: the smallest time that at least q of the
  // moves do not exceed. All zero for no moves.
  static MoveTimes Of(std::vector<std::int64_t> micros);
};

}  // namespace morvane::tournament
