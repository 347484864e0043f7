#include "game/Rules.h"

#include <array>
#include <cstdlib>
#include <limits>
#include <vector>

#include "game/NullBoardView.h"

namespace morvane {
namespace Rules {
namespace {

struct Step {
  int dx;
  int dy;
};

// The walk order of FlipList; the flip animation relies on it.
constexpr std::array<Step, 6> kDirections = {
    {{-1, -1}, {-1, +1}, {0, -2}, {0, +2}, {+1, -1}, {+1, +1}}};

constexpr int kFullBoard = 90;

bool InGrid(int x, int y) { return x >= 0 && x < GridColumns && y >= 0 && y < GridRows; }

// Cells outside the grid read as off the board.
std::int16_t CellAt(const MatchState& s, int x, int y) {
  return InGrid(x, y) ? s.Board[x][y] : Cell::Off;
}

// The cells of a list of cell texts, as FlipList writes them.
std::vector<CellPos> CellsOf(std::string_view list) {
  std::vector<CellPos> cells;
  cells.reserve(list.size() / 2);
  for (std::size_t i = 0; i + 1 < list.size(); i += 2)
    cells.push_back(Cells::Decode(list[i], list[i + 1]));
  return cells;
}

bool IsMatch(const MatchState& s) {
  return s.Selected == Role::Server || s.Selected == Role::Client;
}

void ShowGameSet(MatchState& s, BoardView& view) {
  view.showGameSet(ResultText(s));
  s.Mode = Mode::Dialog;
  s.DlgState = Dlg::GameSet;
  s.Turn = Turn::NoWord;
}

// 2 * ReviewPos + 1 characters have been replayed; the next move needs two
// more. A record too short for them, or a position that cannot be reached
// in the record, counts as its end.
bool ReviewAtEnd(const MatchState& s) {
  if (s.ReviewPos < 0 || s.ReviewPos == std::numeric_limits<std::int16_t>::max()) return true;
  const std::size_t next = 2 * static_cast<std::size_t>(s.ReviewPos) + 1;
  return next + 2 > s.SavedRecord.size();
}

// The steps n of a walk from (x, y) that counts for Turn, the stop cell
// included; 0 when the direction turns nothing. Turn is 0 or 1.
int CountingWalk(const MatchState& s, int x, int y, const Step& d) {
  const int own = Cell::Of(s.Turn);
  const int opponent = Cell::Of(OtherPlayer(s.Turn));
  int n = 0;
  std::int16_t code;
  do {
    x += d.dx;
    y += d.dy;
    ++n;
    code = CellAt(s, x, y);
  } while (code == opponent || code == Cell::Neutral);
  return code == own && n >= 2 ? n : 0;
}

// Whether FlipList (x, y) is not empty.
bool TurnsAnything(const MatchState& s, int x, int y) {
  if (!Cells::IsBoardCell(x, y) || !IsPlayer(s.Turn)) return false;
  for (const Step& d : kDirections) {
    if (CountingWalk(s, x, y, d) > 0) return true;
  }
  return false;
}

}  // namespace

void SetUpBoard(MatchState& s) {
  for (auto& column : s.Board) column.fill(Cell::Off);
  for (int x = Cells::FirstColumn; x <= Cells::LastColumn; ++x) {
    for (int y = Cells::FirstRow; y <= Cells::LastRow; ++y) {
      if (Cells::IsBoardCell(x, y)) s.Board[x][y] = Cell::Empty;
    }
  }
  s.Board[Cells::Centre.x][Cells::Centre.y] = Cell::Neutral;
  for (const CellPos& c : Cells::StartDiscs[RedPlayer]) s.Board[c.x][c.y] = Cell::Red;
  for (const CellPos& c : Cells::StartDiscs[BluePlayer]) s.Board[c.x][c.y] = Cell::Blue;
}

void StartBoard(MatchState& s, BoardView& view) {
  SetUpBoard(s);
  view.openBoard();
  s.Discs = {Cells::StartDiscCount, Cells::StartDiscCount};
  view.setDiscCounts(Cells::StartDiscCount, Cells::StartDiscCount);
  if (s.Selected == Role::Review) {
    // A stored record whose first character is not a player digit replays
    // with red to move.
    const char first = s.SavedRecord.empty() ? '0' : s.SavedRecord.front();
    s.Turn = first == '1' ? 1 : 0;
    s.ReviewPos = 0;
    view.setUpReview();
  } else {
    s.Ticks = {0, 0, 0};
    view.setUpMatch();
    if (s.Turn == OwnPlayer(s.Selected)) FindLegalMoves(s);
  }
  s.ChatText.clear();
  s.GameRecord = std::string(1, static_cast<char>(s.Turn + 48));
  s.LastWasPass = false;
  s.Mode = Mode::Board;
  s.DlgState = Dlg::Playing;
  s.HoverX = Hover::None;
}

std::string FlipList(const MatchState& s, int x, int y) {
  if (!Cells::IsBoardCell(x, y) || !IsPlayer(s.Turn)) return {};
  // One direction puts at most one cell into a row, so a row takes at most
  // six cells of two characters.
  constexpr int kRows = Cells::LastRow - Cells::FirstRow + 1;
  std::array<std::array<char, 2 * kDirections.size()>, kRows> buckets;
  std::array<std::size_t, kRows> used{};
  std::size_t total = 0;
  for (const Step& d : kDirections) {
    const int n = CountingWalk(s, x, y, d);
    for (int k = n - 1; k >= 1; --k) {
      const int cx = x + k * d.dx;
      const int cy = y + k * d.dy;
      auto& b = buckets[cy - Cells::FirstRow];
      std::size_t& u = used[cy - Cells::FirstRow];
      b[u++] = Cells::Letter(cx);
      b[u++] = Cells::Letter(cy);
      total += 2;
    }
  }
  std::string list;
  list.reserve(total);
  for (int r = 0; r < kRows; ++r) list.append(buckets[r].data(), used[r]);
  return list;
}

void FindLegalMoves(MatchState& s) {
  s.NoMoves = true;
  for (int y = Cells::FirstRow; y <= Cells::LastRow; ++y) {
    for (int x = Cells::FirstColumn; x <= Cells::LastColumn; ++x) {
      s.LegalMap[x][y] = false;
      if (s.Board[x][y] == Cell::Empty && TurnsAnything(s, x, y)) {
        s.LegalMap[x][y] = true;
        s.NoMoves = false;
      }
    }
  }
}

bool IsLegalMove(const MatchState& s, std::string_view move) {
  const std::optional<CellPos> cell = Cells::Parse(move);
  if (!cell || !IsPlayer(s.Turn)) return false;
  if (cell->x != 0) {
    return s.Board[cell->x][cell->y] == Cell::Empty && TurnsAnything(s, cell->x, cell->y);
  }
  for (int y = Cells::FirstRow; y <= Cells::LastRow; ++y) {
    for (int x = Cells::FirstColumn; x <= Cells::LastColumn; ++x) {
      if (s.Board[x][y] == Cell::Empty && TurnsAnything(s, x, y)) return false;
    }
  }
  return true;
}

// A move is applied as given, without a legality test, but a placement
// anywhere except an empty board cell, or a player other than 0 or 1, is
// refused before anything changes: nothing is drawn, recorded or counted.
// Such moves come only from a faulty peer or a hand-edited record, and
// applying them would write off the grid or corrupt the disc counts.
void ApplyMove(MatchState& s, BoardView& view, int x, int y, int p) {
  const bool pass = x == 0 && y == 0;
  if (!IsPlayer(p)) return;
  if (!pass && (!Cells::IsBoardCell(x, y) || s.Board[x][y] != Cell::Empty)) return;

  view.eraseMarker(p);
  s.GameRecord += Cells::Text(x, y);
  if (!pass) {
    const std::int16_t own = Cell::Of(p);
    s.Board[x][y] = own;
    ++s.Discs[p];
    view.drawNewDisc(x, y, p);
    const std::vector<CellPos> turned = CellsOf(FlipList(s, x, y));
    for (const CellPos c : turned) {
      view.redrawEmptyCell(c.x, c.y);
      if (s.Board[c.x][c.y] != Cell::Neutral) {
        s.Board[c.x][c.y] = own;
        ++s.Discs[p];
        --s.Discs[OtherPlayer(p)];
      }
    }
    view.playFlip(p, turned);
    view.setDiscCounts(s.Discs[RedPlayer], s.Discs[BluePlayer]);
    s.LastWasPass = false;
    if (IsMatch(s) && (s.Discs[RedPlayer] + s.Discs[BluePlayer] == kFullBoard ||
                       s.Discs[RedPlayer] == 0 || s.Discs[BluePlayer] == 0)) {
      ShowGameSet(s, view);
      return;
    }
  } else {
    view.showPass(p);
    if (IsMatch(s) && s.LastWasPass) {
      ShowGameSet(s, view);
      return;
    }
    s.LastWasPass = true;
  }
  s.Mode = Mode::Board;
}

std::string ResultText(const MatchState& s) {
  const int me = s.Selected == Role::Client ? 1 : 0;
  const int mine = s.Discs[me];
  const int theirs = s.Discs[1 - me];
  if (mine > theirs) return ResultTexts[0];
  if (mine == theirs) return ResultTexts[1];
  return ResultTexts[2];
}

void ReviewStep(MatchState& s, BoardView& view) {
  if (ReviewAtEnd(s)) {
    if (!view.autoForward()) {
      StartBoard(s, view);
      return;
    }
  } else {
    const std::size_t at = 2 * static_cast<std::size_t>(s.ReviewPos) + 1;
    const CellPos move = Cells::Decode(s.SavedRecord[at], s.SavedRecord[at + 1]);
    ApplyMove(s, view, move.x, move.y, s.Turn);
    ++s.ReviewPos;
    s.Turn = static_cast<std::int16_t>(OtherPlayer(s.Turn));
    if (!ReviewAtEnd(s)) return;
    view.showFinished();
  }
  view.stopAutoForward();
}

bool ReviewGoTo(MatchState& s, int moves) {
  SetUpBoard(s);
  s.Discs = {Cells::StartDiscCount, Cells::StartDiscCount};
  const char first = s.SavedRecord.empty() ? '0' : s.SavedRecord.front();
  s.Turn = first == '1' ? 1 : 0;
  s.ReviewPos = 0;
  s.GameRecord = std::string(1, static_cast<char>(s.Turn + 48));
  s.LastWasPass = false;
  NullBoardView quiet;
  while (s.ReviewPos < moves && !ReviewAtEnd(s)) {
    const std::size_t at = 2 * static_cast<std::size_t>(s.ReviewPos) + 1;
    const CellPos move = Cells::Decode(s.SavedRecord[at], s.SavedRecord[at + 1]);
    ApplyMove(s, quiet, move.x, move.y, s.Turn);
    ++s.ReviewPos;
    s.Turn = static_cast<std::int16_t>(OtherPlayer(s.Turn));
  }
  return ReviewAtEnd(s);
}

}  // namespace Rules
}  // namespace morvane
