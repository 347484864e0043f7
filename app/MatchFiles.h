#pragma once

#include <string>

#include "game/MatchState.h"
#include "platform/Ports.h"
#include "store/SettingsStore.h"

namespace morvane {

// "Save match..." and "Open match...": the kept match as a file of its own,
// and a file read into the one review slot. A file that cannot be read as a
// match gets a message that says why and changes nothing.
class MatchFiles {
 public:
  MatchFiles(MatchState& s, Ports& ports, SettingsStore& store);

  // There is a kept match, and dialogs to ask where.
  bool CanSave() const;
  // On the menu screen, or in a replay between its moves.
  bool CanOpen() const;
  void Save();
  // True when a match file was read and kept for review: the one the
  // player chooses, or the one at path.
  bool Open();
  bool OpenPath(const std::string& path);

 private:
  void Tell(const std::string& text, const std::string& path);
  // The message's last line: nothing was stored.
  std::string Unchanged() const;

  MatchState& s_;
  Ports& p_;
  SettingsStore& store_;
};

}  // namespace morvane
