#pragma once

#include <optional>
#include <string>

namespace morvane {

// The command line of morvane-opponent.
struct OpponentOptions {
  enum class Role { Listen, Connect };
  enum class Action { Play, Perft, Help, Version };

  Action action = Action::Play;
  Role role = Role::Listen;
  // The listening address (--bind) or the server's address (--connect).
  std::string address = "127.0.0.1";
  // 0 (listening only) lets the system choose; the port is printed.
  int port = 1113;
  std::string name = "Computer";
  int level = 3;
  // The budget of one move in milliseconds, 0 for the level's own.
  int moveMs = 0;
  int perftDepth = 0;

  // On a bad option returns nothing and sets error (one line).
  static std::optional<OpponentOptions> parse(int argc, const char* const* argv,
                                              std::string& error);
  static const char* usage();
  // The address is the loopback's: 127.x.x.x, ::1 or localhost.
  bool loopback() const;
};

}  // namespace morvane
