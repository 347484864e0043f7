#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Socket.h"

namespace morvane {

// The command line of the bot: which role it plays, where, and how its
// person behaves.
struct BotOptions {
  // Computer: the window's match against the computer, with the given
  // opponent program (linked into the bot's folder, where the window looks).
  enum class Role { Server, Client, Computer };

  Role role = Role::Server;
  std::string name = "bot";
  // The server's listening address (any when empty); the client's peer.
  std::string host;
  // 0 lets the system choose the server's port; it is printed.
  int port = MatchPort;
  std::uint32_t seed = 1;
  // Milliseconds the person waits on its turn before it clicks.
  int thinkMs = 0;
  // Animations run without waiting for their frames.
  bool fastFrames = false;
  // Own moves after which the person stops moving: on its next turn it
  // prints "stalling" and waits for ever. Negative: never.
  int stallAfter = -1;
  // Own moves after which the person chooses Disconnect on its next turn
  // (and answers its question Yes). Negative: never.
  int disconnectAfter = -1;
  // Matches to play on the one connection (rematches after the first).
  int matches = 1;
  // The answer to "keep this match for review?".
  bool keep = false;
  // Stop at panel 10 instead of answering it (the peer left).
  bool holdOnPanel10 = false;
  // The opponent program of the Computer role.
  std::string opponent;
  // The person's colour in the Computer role: 0 red, 1 blue.
  int colour = 0;
  // The window's discovery through the system's Avahi daemon: the server
  // announces its game while it waits.
  bool discovery = false;

  // Parses argv; on a bad or unknown option returns nothing and sets error.
  static std::optional<BotOptions> parse(int argc, char** argv, std::string& error);
  static const char* usage();
};

}  // namespace morvane
