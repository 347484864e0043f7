#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/BoardView.h"
#include "game/Cells.h"
#include "game/MatchState.h"

namespace morvane {

// The hexagonal board and its move rules, on the match state record.
namespace Rules {

// Steps 1-3 of StartBoard: the grid, the board cells and the seven stones.
void SetUpBoard(MatchState& s);
// The whole of StartBoard; the caller has set Turn to the starting player.
void StartBoard(MatchState& s, BoardView& view);

// The cells that a move of Turn at (x, y) turns, sorted by row.
std::string FlipList(const MatchState& s, int x, int y);
void FindLegalMoves(MatchState& s);
// Whether the two-character move (a cell text or "@@") is legal for the
// player to move, Turn: an empty board cell that turns something, or a pass
// when that player has no such cell.
bool IsLegalMove(const MatchState& s, std::string_view move);

// Applies a placement at (x, y), or a pass for (0, 0), for player p. Cells
// off the grid are never read or written.
void ApplyMove(MatchState& s, BoardView& view, int x, int y, int p);
// The results a match can end in for the local player: more discs, as
// many, fewer.
inline constexpr std::array<const char*, 3> ResultTexts = {"You Win", "Draw", "You Lose"};
// The one of ResultTexts for the local player.
std::string ResultText(const MatchState& s);

// Replays the next move of SavedRecord, or acts at its end.
void ReviewStep(MatchState& s, BoardView& view);
// Sets a replay straight to the position after the first `moves` moves of
// SavedRecord (as far as the record goes), without drawing: the board, the
// disc counts, Turn, ReviewPos and GameRecord as the replay would leave
// them. True when the replay is then at its end.
bool ReviewGoTo(MatchState& s, int moves);

}  // namespace Rules
}  // namespace morvane
