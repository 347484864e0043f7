#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "game/MatchState.h"
#include "tests/flowtables/WireTap.h"
#include "tests/support/Table.h"

namespace morvane {

// The server's red disc that takes blue's last one in the position that
// SetUpLastMove builds.
inline constexpr int LastMoveX = 6;
inline constexpr int LastMoveY = 18;

// Two programs on one table, each with a tap on its socket, and the steps
// that the flow tests take with them.
class TwoPrograms : public ::testing::Test {
 protected:
  TwoPrograms();

  bool runUntil(const std::function<bool()>& cond, std::uint32_t maxMs = Table::StepMs) {
    return table_.runUntil(cond, maxMs);
  }
  void runFor(std::uint32_t ms) { table_.runFor(ms); }
  // Runs fn once the fake clock has moved on by ms, wherever the loop is
  // then running (an animation's frame wait too).
  void at(std::uint32_t ms, std::function<void()> fn);

  WireTap& wireOf(Player& p) { return &p == &server_ ? serverWire_ : clientWire_; }
  Player& peerOf(Player& p) { return &p == &server_ ? client_ : server_; }

  // Both names entered, the request made and accepted with the server's
  // draw `starter`: both boards run the match.
  bool toMatch(int starter = 0);
  // Both boards get the same position: the neutral stone, one red disc and
  // one blue disc, red to move, whose move at (LastMoveX, LastMoveY) takes
  // the last blue disc and ends the match.
  void setUpLastMove();
  // Every board cell of s empty, the neutral stone's too.
  static void emptyBoard(MatchState& s);
  // The server plays the move that SetUpLastMove prepared.
  void playLastMove() { server_.clickCell(LastMoveX, LastMoveY); }
  // A match from two fresh programs to both game-set screens; with chat, the
  // server says one line during the match.
  bool toGameSet(bool chat = false);
  // From the game-set screen, answering OK, then `keep` at 11 and (with
  // chat) `saveChat` at 12: the player stands at question 13.
  bool toRematchQuestion(Player& p, bool keep = false, bool saveChat = false);

  // A click on the panel's right-hand (true) or left-hand button.
  void answer(Player& p, bool yes) {
    if (yes) {
      p.clickRightButton();
    } else {
      p.clickLeftButton();
    }
  }
  // The window's close box, confirmed when the program asks.
  void closeWindow(Player& p);
  // Disconnect(&D) from the menu bar, its question answered `yes`.
  void disconnect(Player& p, bool yes = true) {
    p.answerNextQuestion(yes);
    p.command(MenuCommand::Mn_dcn);
  }

  // The panel of the current state stands on the screen: its green frame,
  // and the play area above the button bar as ShowDialog composed it.
  static bool panelStands(Player& p);
  // The menu roles as ShowMenu leaves them for a registered player.
  static bool menuRolesOffered(Player& p);

  Table table_;
  Player& server_;
  Player& client_;
  WireTap serverWire_;
  WireTap clientWire_;
};

}  // namespace morvane
