#pragma once

#include <cstddef>
#include <cstdint>

namespace morvane::tournament {

// What every engine player of a run shares.
struct EngineSettings {
  std::size_t tableBytes = std::size_t{16} << 20;
  // 0: each level's own recipe. Otherwise the search of every move stops
  // at this many nodes and the level's time budget is off, so that the
  // games repeat exactly.
  std::int64_t nodeLimit = 0;
};

}  // namespace morvane::tournament
