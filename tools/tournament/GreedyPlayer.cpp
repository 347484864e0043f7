/*
 * Scans the legal cells once, keeps those that share the highest count so far, and lets TiePick
 * draw among them.
 */
#include "tools/tournament/GreedyPlayer.h"

#include "tools/tournament/LegalCells.h"
#include "tools/tournament/TiePick.h"

namespace morvane::tournament {

CellPos GreedyPlayer::choose(const MatchState& s) {
  std::vector<CellPos> best;
  int most = -1;
  for (const CellPos& c : LegalCells(s)) {
    const int turned = TurnedDiscs(s, c);
    // Counts of 2, 5, 5 leave the last two cells in best.
    if (turned > most) {
      most = turned;
      best.clear();
    }
    if (turned == most) best.push_back(c);
  }
  return TiePick(best, rng_);
}

}  // namespace morvane::tournament
