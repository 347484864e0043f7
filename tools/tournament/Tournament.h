#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tools/tournament/Pairing.h"
#include "tools/tournament/Players.h"
#include "tools/tournament/Referee.h"

namespace morvane::tournament {

struct TournamentConfig {
  std::vector<Pairing> pairings;
  int games = 200;  // per pairing
  int threads = 6;
  std::uint64_t seed = 1;
};

// Where the players of one game sit.
struct Seat {
  bool aIsRed = true;
  int starter = 0;  // 0 red, 1 blue
};

struct PlayedGame {
  Seat seat;
  GameOutcome outcome;
  // +1 a won, 0 a draw, -1 a lost.
  int resultForA() const;
};

struct PairingResult {
  Pairing pairing;
  std::vector<PlayedGame> games;  // in game order
  int wins = 0;                   // for a
  int draws = 0;
  int losses = 0;
  int illegalByA = 0;  // games ended by a refused move of a
  int illegalByB = 0;
};

struct TournamentResult {
  std::vector<PairingResult> pairings;  // in the order of the config
  // Time per move of every player by name, in microseconds, over the run.
  std::map<std::string, std::vector<std::int64_t>> moveMicros;
};

// Plays every pairing's games on a pool of threads. Game g of a pairing
// depends only on the seed, the pairing's name and g (not on the thread or
// the order in which games are taken up), except through the time the
// engine's levels are given.
class Tournament {
 public:
  // Game g cycles through the four seats: a red or blue, red or blue to
  // start, so that each player has each colour and moves first in half the
  // games of every four.
  static Seat SeatOf(int game);

  // progress, when given, gets a line now and then. A player that throws
  // ends the run with that exception once the running games are done.
  static TournamentResult Run(const TournamentConfig& config, const PlayerFactory& players,
                              std::ostream* progress = nullptr);
};

}  // namespace morvane::tournament
