#pragma once

#include <string>

#include "game/MatchState.h"
#include "platform/Ports.h"

namespace morvane {

// The daily chat log file in the folder "log" beside the program.
class ChatLog {
 public:
  ChatLog(MatchState& s, Ports& ports);

  // Appends the current match's chat to the day's file; any error ends it
  // silently.
  void SaveChatLog();

  // The path of the day's file for a date text YYYY/MM/DD.
  static std::string PathFor(const std::string& programFolder, const std::string& dateText);

 private:
  MatchState& s_;
  Ports& p_;
};

}  // namespace morvane
