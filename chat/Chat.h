#pragma once

#include <string>

#include "form/Procedures.h"
#include "game/MatchState.h"
#include "platform/Ports.h"

namespace morvane {

// The chat line: sending from txtSpeak, the five newest lines, the transcript.
class Chat {
 public:
  Chat(MatchState& s, Ports& ports, Procedures& procs);

  void txtSpeak_KeyDown(int keyCode, int shift);
  void AddChatLine(const std::string& message);

 private:
  MatchState& s_;
  Ports& p_;
  Procedures& procs_;
};

}  // namespace morvane
