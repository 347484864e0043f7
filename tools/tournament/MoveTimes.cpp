#include "tools/tournament/MoveTimes.h"

#include <algorithm>

namespace morvane::tournament {
namespace {

// In whole numbers, so that no rounding moves a rank.
std::int64_t NearestRank(const std::vector<std::int64_t>& sorted, std::size_t percent) {
  const std::size_t rank = (percent * sorted.size() + 99) / 100;
  return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

MoveTimes MoveTimes::Of(std::vector<std::int64_t> micros) {
  if (micros.empty()) return {};
  std::sort(micros.begin(), micros.end());
  return {micros.size(), NearestRank(micros, 50), NearestRank(micros, 99), micros.back()};
}

}  // namespace morvane::tournament
