#pragma once

#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "opponent/ActedState.h"
#include "platform/fake/FakeShell.h"
#include "platform/TextBox.h"
#include "tests/real/bot/BotForm.h"
#include "tests/real/bot/BotLoop.h"
#include "tests/real/bot/BotOptions.h"
#include "tests/real/bot/BotReport.h"

namespace morvane {

// The scripted person at the bot's window: registers a name, takes its role,
// answers the panels and, on its own turn, clicks a random legal cell (from
// a seeded generator). It acts only from the idle event loop, never inside a
// handler's frame wait, and one step at a time.
class Person {
 public:
  Person(BotForm& form, FakeShell& shell, TextBox& txtInput, BotLoop& loop,
         const BotOptions& options, BotReport& report);

  // Looks for something to do soon (the form has handled an event).
  void poke();
  // Runs once the script is over with the bot's exit code: 0 back at the
  // menu after its matches, 2 when the connection could not be made.
  void setOnDone(std::function<void(int)> onDone) { onDone_ = std::move(onDone); }

 private:
  void step();
  void onBoard();
  void onPanel();
  void click(int x, int y);
  void key(int keyCode);
  void finish(int code, const std::string& line);
  // Once per shown panel or turn: the action taken at the state's first
  // sight is not repeated while nothing changes.
  bool fresh();

  BotForm& form_;
  FakeShell& shell_;
  TextBox& txtInput_;
  BotLoop& loop_;
  const BotOptions& o_;
  BotReport& report_;
  std::mt19937 random_;
  QTimer backstop_;
  bool pokeQueued_ = false;

  bool registered_ = false;
  bool roleChosen_ = false;
  int matchesStarted_ = 0;
  bool done_ = false;
  // What the last action answered.
  std::optional<ActedState> acted_;
  std::int64_t actedAtNs_ = 0;
  bool wasPlaying_ = false;
  int ownMoves_ = 0;
  bool stalling_ = false;
  // The turn whose thinking time runs, and when it ends.
  std::int64_t thinking_ = -1;
  std::int64_t thinkUntilNs_ = 0;
  std::function<void(int)> onDone_;
};

}  // namespace morvane
