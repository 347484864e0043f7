/*
 * Cuts a match record back by reading its text alone, and rebuilds a match state by replaying a
 * record through Rules::ApplyMove.
 */
#include "game/TakeBack.h"

#include "game/CheckedRecord.h"
#include "game/NullBoardView.h"
#include "game/Rules.h"

namespace morvane {
namespace TakeBack {

std::string Cut(const std::string& record, int player) {
  if (record.empty() || (record[0] != '0' && record[0] != '1') || !IsPlayer(player)) return {};
  const int starter = record[0] - '0';
  const std::size_t moves = (record.size() - 1) / 2;
  // Searches from the last move back. With starter 0 and three placements, player 0 made moves 0
  // and 2, so the cut falls at character 5 and keeps the digit and two moves. A pass does not
  // decode to a board cell and is skipped.
  for (std::size_t i = moves; i-- > 0;) {
    const std::size_t at = 1 + 2 * i;
    const bool mine = (starter + static_cast<int>(i)) % 2 == player;
    const CellPos cell = Cells::Decode(record[at], record[at + 1]);
    if (mine && Cells::IsBoardCell(cell.x, cell.y)) return record.substr(0, at);
  }
  return {};
}

void SetUp(MatchState& s, const std::string& record) {
  const CheckedRecord checked = CheckedRecord::Parse(record);
  // Saved because ApplyMove overwrites both during the replay.
  const std::int16_t mode = s.Mode;
  const std::int16_t dlg = s.DlgState;
  Rules::SetUpBoard(s);
  // A GameSet left from before would stop the loop after its first move.
  s.DlgState = Dlg::Playing;
  s.Discs = {Cells::StartDiscCount, Cells::StartDiscCount};
  s.LastWasPass = false;
  s.Turn = static_cast<std::int16_t>(checked.starter == 1 ? 1 : 0);
  s.GameRecord = std::string(1, static_cast<char>('0' + s.Turn));
  NullBoardView none;
  for (const CellPos m : checked.moves) {
    Rules::ApplyMove(s, none, m.x, m.y, s.Turn);
    // A record that ends its match stops at its end.
    if (s.DlgState == Dlg::GameSet) break;
    s.Turn = static_cast<std::int16_t>(OtherPlayer(s.Turn));
  }
  s.Mode = mode;
  s.DlgState = dlg;
  Rules::FindLegalMoves(s);
}

}  // namespace TakeBack
}  // namespace morvane
