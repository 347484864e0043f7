#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/BoardView.h"
#include "game/MatchState.h"

namespace morvane {

struct CellPos {
  int x = 0;
  int y = 0;
  bool operator==(const CellPos&) const = default;
};

// The hexagonal board and its move rules, on the match state record.
namespace Rules {

// True for the 91 cells of the board (x 1..11, y 2..22 with the row parity of
// the column), whatever x and y are.
bool IsBoardCell(int x, int y);
// chr(x + 64) then chr(y + 64); "@@" for (0, 0).
std::string CellText(int x, int y);
// The cell of a two-character text: a board cell, or (0, 0) for "@@".
// Anything else gives nothing.
std::optional<CellPos> ParseCell(std::string_view text);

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
// "You Win", "Draw" or "You Lose" for the local player.
std::string ResultText(const MatchState& s);

// Replays the next move of SavedRecord, or acts at its end.
void ReviewStep(MatchState& s, BoardView& view);

}  // namespace Rules
}  // namespace morvane
