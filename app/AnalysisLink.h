#pragma once

#include <optional>
#include <string>

#include "game/MatchState.h"
#include "platform/Ports.h"
#include "screens/BoardScreen.h"
#include "store/SettingsStore.h"

namespace morvane {

// The analysis window and the main window's replay: "Analysis" opens the
// window on the match under review (or the match just ended, at the question
// whether to keep it); a move chosen there sets the replay to the position
// before it, with its best cell marked. A finished analysis of the kept
// match is kept (settings "Analysis"), so that it opens at once next time.
class AnalysisLink {
 public:
  AnalysisLink(MatchState& s, Ports& ports, SettingsStore& store, BoardScreen& board);

  bool CanOpen() const;
  void Open();

  // Before a replay step: the mark goes.
  void BeforeReviewStep();
  // A replay started or stepped: the window marks the position shown.
  void ReviewMoved();
  // The match just ended was kept: its finished analysis is kept with it.
  void MatchKept();
  // A choice made while a move animated, taken up once it has ended; true
  // when the replay was set.
  bool RunPending();

  // From the window. True when the replay was set to the position.
  bool MoveChosen(int moves, int bestX, int bestY);
  void Finished(const std::string& record, const std::string& lines);

 private:
  struct Choice {
    int moves;
    int x;
    int y;
  };
  bool Reviewing() const;

  MatchState& s_;
  Ports& p_;
  SettingsStore& store_;
  BoardScreen& board_;
  std::string record_;  // the record the window was opened on
  std::string finishedRecord_;
  std::string finishedLines_;
  std::optional<Choice> pending_;
  bool marked_ = false;
};

}  // namespace morvane
