#pragma once

#include <memory>
#include <string>

#include "game/MatchState.h"
#include "platform/Ports.h"

namespace morvane {

// The daily chat log file in the folder "log" beside the program; where that
// cannot be written (an installed program), in the folder "log" of the
// player's data folder, made when needed. Same name, same bytes.
class ChatLog {
 public:
  ChatLog(MatchState& s, Ports& ports);

  // Appends the current match's chat to the day's file; any error ends it
  // silently. What the file held before is never emptied or cut.
  void SaveChatLog();

  // The path of the day's file in the folder "log" of a folder, for a date
  // text YYYY/MM/DD.
  static std::string PathFor(const std::string& folder, const std::string& dateText);

 private:
  // The day's file in the folder "log" of a folder, appended to when it
  // exists, else made new; nullptr when neither works. fresh tells which.
  std::unique_ptr<TextFile> OpenDayFile(const std::string& folder, const std::string& dateText,
                                        bool& fresh);

  MatchState& s_;
  Ports& p_;
};

}  // namespace morvane
