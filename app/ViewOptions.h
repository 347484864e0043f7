#pragma once

#include "game/MatchState.h"
#include "platform/MenuCommand.h"
#include "platform/Ports.h"
#include "screens/BoardMarks.h"
#include "screens/Drawing.h"
#include "store/SettingsStore.h"

namespace morvane {

// The "View(&V)" menu: the last-move and legal-cell marks, check items kept
// in section "View" (keys "LastMove" and "LegalCells", off unless stored
// on). They change only what this window draws, in every match and the
// review alike.
class ViewOptions {
 public:
  ViewOptions(MatchState& s, Ports& ports, SettingsStore& store, Drawing& drawing);

  void Load();
  // Mn_lmv or Mn_lgl chosen: the option turned over, stored and drawn.
  void Toggle(MenuCommand command);
  BoardMarks& marks() { return marks_; }

 private:
  void ShowChecks();

  Ports& p_;
  SettingsStore& store_;
  BoardMarks marks_;
};

}  // namespace morvane
