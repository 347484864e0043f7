#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace morvane::tournament {

// What every engine player of a run shares.
struct EngineSettings {
  std::size_t tableBytes = std::size_t{16} << 20;
  // 0: each level's own recipe. Otherwise the search of every move stops
  // at this many nodes and the level's time budget is off, so that the
  // games repeat exactly.
  std::int64_t nodeLimit = 0;
  // 0: each level's own budget; otherwise the budget of every level that
  // has one (the outside program's too), ms a move.
  int moveMs = 0;
  int threads = 1;  // of each engine player's search
  std::string program;  // the outside program of "P1".."P5"
};

}  // namespace morvane::tournament
