/*
 * Builds positions from the opening discs or from a match's board, sorting the discs by who is to
 * move rather than by colour.
 */
#include "engine/Position.h"

namespace morvane::engine {

Position Position::Start() {
  Position p;
  for (const CellPos& c : Cells::StartDiscs[0]) p.own |= One(BitOf(c.x, c.y));
  for (const CellPos& c : Cells::StartDiscs[1]) p.other |= One(BitOf(c.x, c.y));
  return p;
}

Position Position::FromMatch(const MatchState& s) {
  Bits red = 0;
  Bits blue = 0;
  for (const CellPos& c : Cells::All) {
    const std::int16_t code = s.Board[c.x][c.y];
    if (code == Cell::Red) red |= One(BitOf(c.x, c.y));
    if (code == Cell::Blue) blue |= One(BitOf(c.x, c.y));
  }
  // The centre is the neutral stone's, whatever the board says.
  red &= DiscCells;
  blue &= DiscCells;
  Position p;
  p.own = s.Turn == 1 ? blue : red;
  p.other = s.Turn == 1 ? red : blue;
  p.afterPass = s.LastWasPass;
  // A last move that was a pass leaves ended false: only a second pass, made through pass(), ends
  // the match.
  p.ended = p.own == 0 || p.other == 0 || (p.own | p.other) == DiscCells;
  return p;
}

}  // namespace morvane::engine
