#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "platform/fake/FakeLoop.h"
#include "platform/fake/FakeNetwork.h"
#include "tests/support/Player.h"

namespace morvane {

// Two programs on one fake loop and network: the server's player and the
// client's, each with its own folder and name. The helpers drive them as
// their two people would, and return false when a step does not come about
// within its bound of fake time.
class Table {
 public:
  // Up to this much fake time for one step of a flow to come about.
  static constexpr std::uint32_t StepMs = 60000;

  explicit Table(const std::string& serverName = "Ann", const std::string& clientName = "Bob",
                 FakeDesk::Pictures pictures = FakeDesk::Pictures::Drawn);

  FakeLoop& loop() { return loop_; }
  FakeNetwork& network() { return network_; }
  Player& server() { return server_; }
  Player& client() { return client_; }
  const std::string& serverName() const { return serverName_; }
  const std::string& clientName() const { return clientName_; }

  // Runs the loop until cond() holds, at most maxMs of fake time.
  bool runUntil(const std::function<bool()>& cond, std::uint32_t maxMs = StepMs);
  void runFor(std::uint32_t ms) { loop_.runFor(ms); }

  // From the title or the menu: the menu screen, at rest.
  bool openMenu(Player& player);
  // Entry: E on the menu, the name typed into the box, OK clicked.
  bool enter(Player& player, const std::string& name);
  // "Play as Server": the S key, or a click on its icon. Ends listening.
  bool serve(bool byClick = false);
  // "Play as Client": the C key, 127.0.0.1 typed, OK clicked. Ends when the
  // server's question is up.
  bool join();
  // The server's Yes: both boards run the match.
  bool accept();
  // All of the above from two fresh programs.
  bool toMatch();

  // One move of the player to move, if any: a random legal cell clicked at
  // its centre. False when neither player can pick a cell.
  bool playRandomMove(std::mt19937& random);
  // Plays random moves until both programs show the game-set screen; false
  // when a program leaves the match otherwise or a step takes too long.
  bool playRandomMatch(std::mt19937& random);
  bool bothAtGameSet() const {
    return server_.onPanel(Dlg::GameSet) && client_.onPanel(Dlg::GameSet);
  }

 private:
  std::string serverName_;
  std::string clientName_;
  FakeLoop loop_;
  FakeNetwork network_;
  Player server_;
  Player client_;
};

}  // namespace morvane
