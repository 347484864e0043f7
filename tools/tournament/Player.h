#pragma once

#include "game/Cells.h"
#include "game/MatchState.h"

namespace morvane::tournament {

// One side of a tournament game. A player is made for one game and asked
// for every move of its side, passes included.
class Player {
 public:
  virtual ~Player() = default;
  // The move of s.Turn on s.Board: a board cell, or (0, 0) for a pass. The
  // referee checks it; a player may answer anything.
  virtual CellPos choose(const MatchState& s) = 0;
};

}  // namespace morvane::tournament
