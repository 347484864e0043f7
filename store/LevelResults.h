#pragma once

namespace morvane {

// The matches against the computer at one level, by their result for the
// person.
struct LevelResults {
  int won = 0;
  int drawn = 0;
  int lost = 0;
};

}  // namespace morvane
