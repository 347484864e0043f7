/*
 * Writes the bot's output, one flushed line per event, and remembers the last state printed so
 * that repeated observations stay silent.
 */
#include "tests/real/bot/BotReport.h"

#include <time.h>

#include <cstdio>

namespace morvane {

std::int64_t BotReport::nowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void BotReport::line(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  std::fputc('\n', stdout);
  // Output to a pipe is buffered in blocks: unflushed lines would reach the test late, or be lost
  // on SIGKILL.
  std::fflush(stdout);
}

void BotReport::observe(const MatchState& s) {
  // any_ lets the first state through even when it equals the zeros the fields start with.
  if (any_ && s.DlgState == dlg_ && s.Mode == mode_ && s.Turn == turn_) return;
  any_ = true;
  dlg_ = s.DlgState;
  mode_ = s.Mode;
  turn_ = s.Turn;
  line("state dlg=" + std::to_string(dlg_) + " mode=" + std::to_string(mode_) +
       " turn=" + std::to_string(turn_));
}

}  // namespace morvane
