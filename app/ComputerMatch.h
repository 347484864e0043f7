#pragma once

#include <string>

#include "form/Procedures.h"
#include "game/MatchState.h"
#include "net/MatchFlow.h"
#include "platform/Ports.h"
#include "platform/Process.h"
#include "store/SettingsStore.h"

namespace morvane {

// A match against the computer: the window serves one end of a connected
// pair (Socket::setPrivateListen) and starts the opponent program beside its
// own with the other end, on which it plays as the client; no other program
// can reach the seat. From there on the usual flow runs
// (panels 2 and 3, the match, the after-match questions). The opponent's
// program ends when the window returns to the menu or goes.
class ComputerMatch {
 public:
  static constexpr const char* ProgramName = "morvane-opponent";

  ComputerMatch(MatchState& s, Ports& ports, Procedures& procs, MatchFlow& flow,
                SettingsStore& store);
  ~ComputerMatch();
  ComputerMatch(const ComputerMatch&) = delete;
  ComputerMatch& operator=(const ComputerMatch&) = delete;

  // Load: the stored level's check mark.
  void Load();
  // A level item chosen (index 0..4 for levels 1..5): checked and stored.
  void ChooseLevel(int index);
  // "Play" chosen on the menu screen.
  void Play();
  // Run before every panel: once the opponent runs, the flow's way back to
  // listening (after a refusal or a withdrawn request) leads to the menu
  // instead. True when the panel is not to be shown.
  bool TakesPanel();
  // Run before the menu is shown: the match against the computer is over.
  void End();
  bool active() const { return active_; }

  // The opponent's program ended by itself.
  void ProgramEnded();

 private:
  // The opponent could not be started or ended before it connected.
  void Fail(const std::string& text);

  MatchState& s_;
  Ports& p_;
  Procedures& procs_;
  MatchFlow& flow_;
  SettingsStore& store_;
  int level_ = SettingsStore::DefaultLevel;
  bool active_ = false;
  bool started_ = false;
};

}  // namespace morvane
