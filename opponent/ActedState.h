#pragma once

#include <cstddef>

#include "game/MatchState.h"

namespace morvane {

// What a headless player saw when it last acted: the same sight again means
// its action has not taken effect yet, and it is not repeated.
struct ActedState {
  int matches = 0;  // the matches begun so far
  std::size_t moves = 0;  // the game record's length
  int dlg = 0;
  int mode = 0;
  int turn = 0;

  static ActedState Of(const MatchState& s, int matches) {
    return {matches, s.GameRecord.size(), s.DlgState, s.Mode, s.Turn};
  }
  bool operator==(const ActedState&) const = default;
};

}  // namespace morvane
