#include "tools/tournament/Referee.h"

#include <chrono>

#include "game/NullBoardView.h"
#include "game/Rules.h"

namespace morvane::tournament {
namespace {

// Every placement fills one of 90 cells and no more than one pass comes
// between two placements, so a game has fewer plies than this.
constexpr int kMaxPlies = 2 * 90 + 2;

}  // namespace

int GameOutcome::winner() const {
  if (illegalBy >= 0) return 1 - illegalBy;
  if (discs[0] == discs[1]) return -1;
  return discs[0] > discs[1] ? 0 : 1;
}

bool Referee::isLegal(const MatchState& s, CellPos move) {
  const bool pass = move.x == 0 && move.y == 0;
  if (!pass && !Cells::IsBoardCell(move.x, move.y)) return false;
  return Rules::IsLegalMove(s, Cells::Text(move));
}

GameOutcome Referee::play(Player& red, Player& blue, int starter) {
  MatchState s;
  NullBoardView view;
  s.Selected = Role::Server;
  s.Turn = static_cast<std::int16_t>(starter == 1 ? 1 : 0);
  Rules::StartBoard(s, view);
  return playFrom(s, red, blue);
}

GameOutcome Referee::playFrom(const MatchState& position, Player& red, Player& blue) {
  using Clock = std::chrono::steady_clock;
  NullBoardView view;
  MatchState s;
  s.Board = position.Board;
  s.Discs = position.Discs;
  s.Turn = position.Turn == 1 ? 1 : 0;
  // A match, so that ApplyMove ends the game by the rules of a match.
  s.Selected = Role::Server;
  s.Mode = Mode::Board;
  s.DlgState = Dlg::Playing;
  s.LastWasPass = false;
  s.GameRecord = std::string(1, static_cast<char>('0' + s.Turn));

  GameOutcome out;
  for (int ply = 0; s.Mode == Mode::Board && ply < kMaxPlies; ++ply) {
    const int p = s.Turn;
    Player& mover = p == 0 ? red : blue;
    const Clock::time_point start = Clock::now();
    const CellPos move = mover.choose(s);
    const auto spent = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    out.moveMicros[p].push_back(spent.count());
    if (!isLegal(s, move)) {
      out.illegalBy = p;
      out.illegalMove = move;
      break;
    }
    Rules::ApplyMove(s, view, move.x, move.y, p);
    if (s.Mode == Mode::Board) s.Turn = static_cast<std::int16_t>(1 - p);
  }
  out.record = s.GameRecord;
  out.discs = {s.Discs[RedPlayer], s.Discs[BluePlayer]};
  return out;
}

}  // namespace morvane::tournament
