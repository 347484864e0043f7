#pragma once

#include "tools/tournament/Player.h"

namespace morvane::tournament {

// Plays the same move whenever asked.
class ScriptedPlayer : public Player {
 public:
  explicit ScriptedPlayer(CellPos move) : move_(move) {}
  CellPos choose(const MatchState&) override {
    ++asked;
    return move_;
  }
  int asked = 0;

 private:
  CellPos move_;
};

}  // namespace morvane::tournament
