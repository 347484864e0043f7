#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "game/Cells.h"
#include "game/MatchState.h"
#include "game/NullBoardView.h"
#include "game/Rules.h"

namespace morvane::test {

// A seeded random game by game/Rules, the one walker of the tests: from the
// start position the player to move places on one of its legal cells, each
// as likely, and passes when it has none, until the rules end the match.
// A placement draws rng() % (legal cells), the cells in the order of
// Cells::All; a pass draws nothing. A test's cases follow from its seeds.
class RandomGame {
 public:
  // starter 0: red moves first, 1: blue.
  RandomGame(std::mt19937& rng, int starter) : rng_(rng) {
    NullBoardView view;
    state_.Selected = Role::Server;
    state_.Turn = static_cast<std::int16_t>(starter);
    Rules::StartBoard(state_, view);
    findLegal();
  }

  // The legal cells of the player to move in s, in the order of Cells::All
  // (s's LegalMap as Rules::FindLegalMoves leaves it).
  static std::vector<CellPos> LegalCells(const MatchState& s) {
    std::vector<CellPos> legal;
    for (const CellPos& c : Cells::All) {
      if (s.LegalMap[c.x][c.y]) legal.push_back(c);
    }
    return legal;
  }
  // A random legal cell of the player to move in s by the rule above, or
  // (0, 0), the pass, drawing nothing.
  static CellPos Pick(const MatchState& s, std::mt19937& rng) {
    const std::vector<CellPos> legal = LegalCells(s);
    return legal.empty() ? CellPos{0, 0} : legal[rng() % legal.size()];
  }

  // The match so far, the legal cells of the player to move found (LegalMap,
  // NoMoves). Turn is the player to move; Rules sets it to -1 at the end.
  const MatchState& state() const { return state_; }
  const std::string& record() const { return state_.GameRecord; }
  bool ended() const { return state_.Mode != Mode::Board; }
  int empties() const { return Cells::Count - 1 - state_.Discs[0] - state_.Discs[1]; }

  // The next move by the rule above, without playing it.
  CellPos choose() { return Pick(state_, rng_); }
  // Plays a legal cell, or (0, 0) to pass, for the player to move.
  void play(CellPos c) {
    NullBoardView view;
    const int p = state_.Turn;
    Rules::ApplyMove(state_, view, c.x, c.y, p);
    if (!ended()) {
      state_.Turn = static_cast<std::int16_t>(1 - p);
      findLegal();
    }
  }
  CellPos step() {
    const CellPos c = choose();
    play(c);
    return c;
  }
  // Plays to the end of the match, calling f(state()) before each move.
  template <class F>
  void playOut(F&& f) {
    while (!ended()) {
      f(state_);
      step();
    }
  }
  void playOut() {
    while (!ended()) step();
  }

 private:
  void findLegal() { Rules::FindLegalMoves(state_); }

  std::mt19937& rng_;
  MatchState state_;
};

}  // namespace morvane::test
