#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/MatchState.h"
#include "tools/tournament/Player.h"

namespace morvane::tournament {

struct GameOutcome {
  // The game record as a match writes it: the starter's digit, then two
  // characters per move ("@@" a pass). A refused move is not in it.
  std::string record;
  std::array<int, 2> discs{};  // red, blue at the end
  int illegalBy = -1;          // 0 red, 1 blue: whose move was refused; -1 none
  CellPos illegalMove;         // that move
  // The time each side took to choose each of its moves, in microseconds.
  std::array<std::vector<std::int64_t>, 2> moveMicros;

  // 0 red, 1 blue, -1 a draw. A side whose move was refused loses.
  int winner() const;
};

// Plays one game to its end with game/Rules as the judge: every move is
// checked with Rules::IsLegalMove before Rules::ApplyMove applies it, and
// the game ends where the rules end a match (full board, a side without
// discs, two passes in a row) or at the first refused move.
class Referee {
 public:
  // From the start position, with starter (0 red, 1 blue) to move.
  static GameOutcome play(Player& red, Player& blue, int starter);
  // From the board, disc counts and Turn of position; the record starts
  // with Turn's digit.
  static GameOutcome playFrom(const MatchState& position, Player& red, Player& blue);

  // Whether move is a legal move of s.Turn: a board cell, or the pass.
  static bool isLegal(const MatchState& s, CellPos move);
};

}  // namespace morvane::tournament
