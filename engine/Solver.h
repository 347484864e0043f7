#pragma once

#include <cstdint>
#include <memory>

#include "engine/Budget.h"
#include "engine/Position.h"
#include "engine/TranspositionTable.h"

namespace morvane::engine {

// The exact search to the end of the match: the final disc difference for
// the player to move, with the rules' end (a full board, a side without
// discs, two passes in a row; empty cells count for nobody).
class Solver {
 public:
  Solver(TranspositionTable& table, Budget& budget);

  // Fail-soft within (alpha, beta): a result <= alpha is an upper bound, one
  // >= beta a lower bound, anything between exact. Meaningless once the
  // budget has stopped.
  int solve(const Position& p, int alpha, int beta);

 private:
  // parity: the wedges with an odd number of empty cells (bit w, wedge w).
  int search(const Position& p, int alpha, int beta, int empties, unsigned parity);
  // cells: the empty cells, a byte each, in the order to try them.
  // 3 to kShallow empties; moves: the legal cells of p.
  int fromShallow(const Position& p, int alpha, int beta, int empties, Bits moves,
                  unsigned parity, std::uint64_t cells);
  // tried: the places in `cells` of the cells that may be legal (bit i for
  // the i-th cell).
  template <int N>
  int shallow(const Position& p, int alpha, int beta, unsigned parity, std::uint64_t cells,
              unsigned tried);
  // a, b: the two empty cells.
  int lastTwo(const Position& p, int alpha, int beta, int a, int b);
  // moves: the legal cells of p, already known; key: p's key in the table.
  int deep(const Position& p, int alpha, int beta, int empties, Bits moves, std::uint64_t key,
           unsigned parity);
  int afterNoMove(const Position& p, int alpha, int beta, int empties, unsigned parity);

  // The table of the nodes near the leaves, made on the first solve.
  TranspositionTable& tableAt(int empties) { return empties <= NearEmpties ? *near_ : table_; }

  // Results of nodes with at most this many empties go to a small table
  // of the solver's own, which stays in the core's cache, and only for
  // the search of `table`'s present generation.
  static constexpr int NearEmpties = 6;
  static constexpr std::size_t NearBytes = std::size_t{256} << 10;

  TranspositionTable& table_;
  Budget& budget_;
  std::unique_ptr<TranspositionTable> near_;
  std::uint16_t nearGeneration_ = 0;
};

}  // namespace morvane::engine
