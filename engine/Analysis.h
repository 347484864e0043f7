#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Cells.h"

namespace morvane::engine {

// The analysis of a game record, move by move: for the player to move
// before each move, the value of the move played and the best value with a
// cell that reaches it, as the final disc difference (own discs less the
// other's at the end). Proven by the solver where the position before the
// move has few enough empty cells, estimated by a node-limited search
// before that, so the result depends on the record and the options alone.
class Analysis {
 public:
  struct Options {
    // Positions with this many empty cells or fewer are solved exactly.
    int exactEmpties = 20;
    // Nodes of the search behind each estimate.
    std::int64_t estimateNodes = 200000;
    // The table of the exact solves: one for the whole record on each thread.
    std::size_t tableBytes = std::size_t{64} << 20;
    // Threads that take positions in turn; each has its own table.
    int threads = 1;
  };

  struct Move {
    int player = 0;      // 0 red, 1 blue
    CellPos cell;        // as played; (0, 0) a pass
    int value = 0;       // of the move played, hundredths of a disc
    CellPos bestCell;    // the played cell when it is best; (0, 0) a forced pass
    int bestValue = 0;   // hundredths of a disc
    bool exact = false;  // both values proven
    int loss() const { return bestValue > value ? bestValue - value : 0; }
  };

  // How a move is judged by the discs it loses: none (Best), under 2, from
  // 2, 6 and 12; and always a blunder when it turns a won position into a
  // lost one.
  enum class Mark { Best, Good, Inaccuracy, Mistake, Blunder };
  static constexpr int InaccuracyLoss = 200;  // hundredths of a disc
  static constexpr int MistakeLoss = 600;
  static constexpr int BlunderLoss = 1200;
  static Mark MarkOf(const Move& move);

  // A record read for analysis: the starter and the moves, or what is
  // wrong with it.
  struct Record {
    int starter = 0;
    std::vector<CellPos> moves;
    // Empty for a sound record; else one line that names the first bad move.
    std::string error;
    // The number (from 1) of the first bad move; 0 when the starter is bad.
    int badMove = 0;
  };

  // A record in the stored review format: the starter digit, then one
  // two-character cell or "@@" per move, every move legal and none after
  // the match has ended.
  static Record Read(std::string_view text);

  // Nothing when cancelled (checked between positions and inside the
  // solver). progress(done, total) is called after each position, from
  // whichever thread finished it, one call at a time.
  static std::optional<std::vector<Move>> Run(
      const Record& record, const Options& options, const std::atomic<bool>& cancel,
      const std::function<void(int done, int total)>& progress = {});
};

}  // namespace morvane::engine
