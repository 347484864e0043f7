#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "game/MatchState.h"

namespace morvane::engine {

class TranspositionTable;

// Where the engine reads the time. The engine keeps no clock of its own.
class TimeSource {
 public:
  virtual ~TimeSource() = default;
  // Microseconds from any fixed origin, never decreasing.
  virtual std::int64_t nowMicroseconds() = 0;
};

// The fixed recipe of one level, 1 (a beginner) to 5 (full strength).
struct LevelRecipe {
  int maxDepth = 0;      // plies of the mid-game search
  int moveMs = 0;        // budget of one move; 0: depth alone bounds it
  int exactEmpties = 0;  // the solver takes over at this many empties or fewer
  int noise = 0;         // evaluation noise, hundredths of a disc either way, 0: none
};

// Levels 1..5; nothing for any other number.
std::optional<LevelRecipe> Recipe(int level);

// The threads a level searches with unless told otherwise, on a machine with
// that many cores: one at levels 1 to 4 (bounded by depth, their play does
// not depend on the machine), and at level 5 every core but one, at most 4.
int DefaultThreads(int level, unsigned cores);
// The threads of a search that runs while nobody waits for a move (the
// analysis of a match): every core but one.
int BackgroundThreads(unsigned cores);

struct SearchLimits {
  LevelRecipe recipe;
  // 0: none. With a node limit the clock is never read, so a search is
  // determined by the position, the limits and the seed alone.
  std::int64_t nodeLimit = 0;
  std::uint64_t seed = 1;  // for the noise and ties
  // Threads searching at once over the shared table (1 or more). With one
  // thread and a node limit the search is repeatable; with more, the move
  // may depend on how the threads ran.
  int threads = 1;
};

struct MoveChoice {
  CellPos cell;  // (0, 0): a pass, when the player to move has no legal cell
  // For the player to move: the final disc difference when exact, else
  // the estimate in hundredths of a disc (a solved win, draw or loss
  // without the margin: +100, 0, -100).
  int score = 0;
  int depth = 0;  // plies of the last complete iteration, or the empties solved
  std::int64_t nodes = 0;  // of every thread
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

 private:
  std::unique_ptr<TranspositionTable> table_;
};

}  // namespace morvane::engine
