#include "game/CheckedRecord.h"

#include <array>
#include <optional>

#include "game/NullBoardView.h"

namespace morvane {

CheckedRecord CheckedRecord::Parse(std::string_view record) {
  CheckedRecord checked;
  if (record.empty() || (record.front() != '0' && record.front() != '1')) return checked;
  checked.starter = record.front() - '0';
  checked.text = std::string(1, record.front());

  // A replay of the record on a board of its own; a replay never ends by
  // the end-of-match rules, so every move is checked against the board.
  MatchState s;
  s.Selected = Role::Review;
  Rules::SetUpBoard(s);
  s.Discs = {Cells::StartDiscCount, Cells::StartDiscCount};
  s.Turn = static_cast<std::int16_t>(checked.starter);
  NullBoardView view;
  // Whether each player may pass on the current board: a pass leaves the
  // board as it is, so a run of passes is checked once per player.
  std::array<std::optional<bool>, 2> mayPass;

  for (std::size_t i = 1; i + 2 <= record.size(); i += 2) {
    const std::string_view move = record.substr(i, 2);
    const std::optional<CellPos> cell = Cells::Parse(move);
    if (!cell) break;
    if (cell->x == 0) {
      std::optional<bool>& known = mayPass[s.Turn];
      if (!known) known = Rules::IsLegalMove(s, move);
      if (!*known) break;
    } else {
      if (!Rules::IsLegalMove(s, move)) break;
      mayPass = {};
    }
    Rules::ApplyMove(s, view, cell->x, cell->y, s.Turn);
    s.Turn = static_cast<std::int16_t>(OtherPlayer(s.Turn));
    checked.moves.push_back(*cell);
    checked.text += move;
  }
  checked.discs = {s.Discs[RedPlayer], s.Discs[BluePlayer]};
  return checked;
}

}  // namespace morvane
