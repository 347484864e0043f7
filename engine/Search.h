#pragma once

#include <cstdint>

#include "engine/Budget.h"
#include "engine/Engine.h"
#include "engine/Evaluation.h"
#include "engine/Position.h"
#include "engine/Solver.h"
#include "engine/TranspositionTable.h"

namespace morvane::engine {

// One choice of a move: iterative deepening over a principal-variation
// alpha-beta search with the table, and the exact solver for the last
// empties (first win, draw or loss, then the disc difference).
class Search {
 public:
  // A helper (1, 2, ...) of a parallel search searches the same tree in
  // another order to fill the shared table: the root moves after the first
  // taken from another place, and odd helpers a ply deeper.
  Search(TranspositionTable& table, Budget& budget, const SearchLimits& limits, int helper = 0);

  // The root must have a legal cell.
  MoveChoice run(const Position& root);

 private:
  struct RootResult {
    int bit = -1;
    int score = 0;
    bool complete = false;
  };

  RootResult rootSearch(const Position& root, int depth, int preferred);
  RootResult rootSolve(const Position& root, int alpha, int beta, int preferred);
  int pvs(const Position& p, const RegionStates& states, int depth, int alpha, int beta);
  int solveScaled(const Position& p, int alpha, int beta);
  // The search's view of the evaluation `estimate` of p: the level's
  // noise added, short of a proven win or loss.
  int evaluate(const Position& p, int estimate) const;

  TranspositionTable& table_;
  Budget& budget_;
  const SearchLimits& limits_;
  int helper_;
  Solver solver_;
};

}  // namespace morvane::engine
