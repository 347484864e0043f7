/*
 * Hands the whole list of legal cells to TiePick, which draws one of them.
 */
#include "tools/tournament/RandomPlayer.h"

#include "tools/tournament/LegalCells.h"
#include "tools/tournament/TiePick.h"

namespace morvane::tournament {

CellPos RandomPlayer::choose(const MatchState& s) { return TiePick(LegalCells(s), rng_); }

}  // namespace morvane::tournament
