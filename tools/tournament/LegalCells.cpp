/*
 * Asks the rules which cells may be played and what a move turns.
 */
#include "tools/tournament/LegalCells.h"

#include "game/Rules.h"

namespace morvane::tournament {

std::vector<CellPos> LegalCells(const MatchState& s) {
  // FindLegalMoves leaves its result in LegalMap, so it runs on a copy and s stays unchanged.
  MatchState probe = s;
  Rules::FindLegalMoves(probe);
  std::vector<CellPos> cells;
  for (const CellPos& c : Cells::All) {
    if (probe.LegalMap[c.x][c.y]) cells.push_back(c);
  }
  return cells;
}

int TurnedDiscs(const MatchState& s, CellPos c) {
  const std::string list = Rules::FlipList(s, c.x, c.y);
  int turned = 0;
  // Two characters name one cell.
  for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
    const CellPos t = Cells::Decode(list[i], list[i + 1]);
    turned += s.Board[t.x][t.y] != Cell::Neutral;
  }
  return turned;
}

}  // namespace morvane::tournament
