#pragma once

#include <cstdint>
#include <string>

#include "game/MatchState.h"

namespace morvane {

// The bot's machine-readable lines on stdout, one per event, each flushed at
// once. Times are nanoseconds of the system's monotonic clock, which every
// process of the machine shares.
class BotReport {
 public:
  static std::int64_t nowNs();

  void line(const std::string& text);
  // "state dlg=<DlgState> mode=<Mode> turn=<Turn>" when one of them changed
  // since the last such line.
  void observe(const MatchState& s);

 private:
  bool any_ = false;
  std::int16_t dlg_ = 0;
  std::int16_t mode_ = 0;
  std::int16_t turn_ = 0;
};

}  // namespace morvane
