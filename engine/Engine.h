#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "game/MatchState.h"

namespace morvane::engine {

// Where the engine reads the time. The engine keeps no clock of its own.
class TimeSource {
 public:
  virtual ~TimeSource() = default;
  // Microseconds from any fixed origin, never decreasing.
  virtual std::int64_t nowMicroseconds() = 0;
};

// The fixed recipe of one level, 1 (a beginner) to 5 (full strength).
struct LevelRecipe {
  int maxDepth = 0;          // plies of the mid-game search
  int moveMs = 0;            // budget of one move; 0: depth alone bounds it
  int exactEmpties = 0;      // the solver takes over at this many empties or fewer
  int noise = 0;             // evaluation noise, in the evaluation's units, 0: none
};

// Levels 1..5; nothing for any other number.
std::optional<LevelRecipe> Recipe(int level);

struct SearchLimits {
  LevelRecipe recipe;
  std::int64_t nodeLimit = 0;  // 0: none; with a seed, a search is deterministic
  std::uint64_t seed = 1;      // for the noise and ties
};

struct MoveChoice {
  CellPos cell;  // (0, 0): a pass, when the player to move has no legal cell
  int score = 0;
  int depth = 0;
  std::int64_t nodes = 0;
  bool exact = false;  // score is the proven final disc difference
};

class Engine {
 public:
  struct Options {
    std::size_t tableBytes = std::size_t{64} << 20;
  };
  explicit Engine(Options options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The move of player s.Turn (0 red, 1 blue) on s.Board. Always legal for
  // game/Rules; a pass exactly when the player has no legal cell.
  MoveChoice choose(const MatchState& s, const SearchLimits& limits, TimeSource& time);
};

}  // namespace morvane::engine
