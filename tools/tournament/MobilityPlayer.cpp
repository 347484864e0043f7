#include "tools/tournament/MobilityPlayer.h"

#include <limits>

#include "game/NullBoardView.h"
#include "game/Rules.h"
#include "tools/tournament/LegalCells.h"
#include "tools/tournament/TiePick.h"

namespace morvane::tournament {

CellPos MobilityPlayer::choose(const MatchState& s) {
  NullBoardView view;
  std::vector<CellPos> best;
  std::size_t fewest = std::numeric_limits<std::size_t>::max();
  for (const CellPos& c : LegalCells(s)) {
    MatchState after = s;
    // Outside a match ApplyMove never ends the game, so the board after the
    // move is there to count on; a full board or a side without discs
    // leaves the opponent no cell anyway.
    after.Selected = Role::Review;
    Rules::ApplyMove(after, view, c.x, c.y, s.Turn);
    after.Turn = static_cast<std::int16_t>(1 - s.Turn);
    const std::size_t replies = LegalCells(after).size();
    if (replies < fewest) {
      fewest = replies;
      best.clear();
    }
    if (replies == fewest) best.push_back(c);
  }
  return TiePick(best, rng_);
}

}  // namespace morvane::tournament
