#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/tournament/Player.h"

namespace morvane::tournament {

// A level of an engine in another program (tools/engine_player, perhaps
// built from another version), one process per game, asked over its stdin
// and stdout. A program that cannot be started, dies or answers nonsense
// makes choose answer (0, 0), which the referee refuses unless it is a
// pass that is due.
class ProgramPlayer : public Player {
 public:
  ProgramPlayer(const std::string& path, int level, int moveMs, std::size_t tableBytes,
                std::uint64_t seed);
  ~ProgramPlayer() override;
  ProgramPlayer(const ProgramPlayer&) = delete;
  ProgramPlayer& operator=(const ProgramPlayer&) = delete;

  CellPos choose(const MatchState& s) override;

 private:
  bool ask(const std::string& request, std::string& answer);

  pid_t pid_ = -1;
  std::FILE* to_ = nullptr;
  std::FILE* from_ = nullptr;
  int level_;
  int moveMs_;
  std::uint64_t seed_;
  std::uint64_t moves_ = 0;
};

}  // namespace morvane::tournament
