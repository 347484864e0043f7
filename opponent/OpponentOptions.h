#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/Socket.h"

namespace morvane {

// The command line of morvane-opponent. Every option is one row of the
// table in OpponentOptions.cpp: its names, its value's name, its help line
// and how its value is checked and stored in a field here.
struct OpponentOptions {
  enum class Role { Listen, Connect };
  enum class Action { Play, Perft, Analyse, Help, Version };
  // Who moves first in a match this program serves: at random, the peer
  // (the person at the window), or this program.
  enum class Starter { Random, Peer, Own };

  Action action = Action::Play;
  Role role = Role::Listen;
  // The listening address (--bind) or the server's address (--connect).
  std::string address = "127.0.0.1";
  // 0 (listening only) lets the system choose; the port is printed.
  int port = MatchPort;
  std::string name = "Computer";
  int level = 3;
  // The budget of one move in milliseconds, 0 for the level's own.
  int moveMs = 0;
  // At levels 1 to 4, the pause after the peer's move has been shown, so
  // that the own move reads as thought.
  int pauseMs = 500;
  static constexpr int kMaxPauseMs = 10000;
  // The search table in MiB, 0 for the level's own (tableBytes()).
  int tableMiB = 0;
  // The search's threads, 0 for the level's own (searchThreads()).
  int threads = 0;
  // The record of legal moves that the first match plays on from; empty:
  // from the start.
  std::string resume;
  // A record's longest form: the starter and 400 moves.
  static constexpr std::size_t kMaxRecord = 801;
  Starter starter = Starter::Random;
  int perftDepth = 0;
  // A connected socket this program was started with, -1 for none: it plays
  // as the client on it instead of connecting, or with --listen serves the
  // one peer at its other end.
  int socketFd = -1;
  // --analyse: a record text, or the path of a file that holds one or a
  // match file; and the empty cells from which the values are proven.
  std::string analyse;
  int exactEmpties = 20;

  // The coin of the match this program serves (1: the peer, blue, moves
  // first), -1 for a fair one: --starter, or the starter of --resume.
  int starterCoin() const;

  // The search table of the levels that search by depth alone (1 to 4) and of
  // the timed one (5), in MiB.
  static constexpr int kDepthLevelTableMiB = 2;
  static constexpr int kTimedLevelTableMiB = 64;
  static constexpr int kMaxTableMiB = 4096;

  // Parses the arguments after the program's name. On a bad command line
  // returns nothing and sets error (one line).
  static std::optional<OpponentOptions> parse(const std::vector<std::string>& arguments,
                                              std::string& error);
  static std::optional<OpponentOptions> parse(int argc, const char* const* argv,
                                              std::string& error);
  // What --help prints.
  static std::string usage();
  // The address is the loopback's: 127.x.x.x, ::1 or localhost.
  bool loopback() const;
  // The size of the engine's search table for this level and options.
  std::size_t tableBytes() const;
  // The threads of the engine's search for this level and options, on a
  // machine with that many cores.
  int searchThreads(unsigned cores) const;
};

}  // namespace morvane
