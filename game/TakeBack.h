#pragma once

#include <string>

#include "game/MatchState.h"

namespace morvane {

// Taking back moves of a match: the record cut back, and the record's board
// set up again without drawing anything.
namespace TakeBack {

// The record as it stood before player's last placement, which takes with
// it everything after (the other side's reply, passes); empty when player
// has placed no disc in the record. Moves alternate from the starter digit.
std::string Cut(const std::string& record, int player);

// The board, counts, record and player to move of a match after record, as
// its moves applied in turn leave them; LegalMap is found for the player to
// move. record is taken as far as its moves are legal. The state's mode,
// dialog state and clocks are not touched.
void SetUp(MatchState& s, const std::string& record);

}  // namespace TakeBack
}  // namespace morvane
