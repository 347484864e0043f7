#pragma once

#include <vector>

#include "game/Cells.h"
#include "game/MatchState.h"

namespace morvane::tournament {

// The cells where s.Turn may place, by game/Rules, in the order of
// Cells::All; empty when that player must pass.
std::vector<CellPos> LegalCells(const MatchState& s);

// The discs of the opponent that a placement of s.Turn at c turns (the
// neutral stone, which never changes, is not counted).
int TurnedDiscs(const MatchState& s, CellPos c);

}  // namespace morvane::tournament
