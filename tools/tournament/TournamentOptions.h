#pragma once

#include <string>
#include <variant>

#include "tools/tournament/EngineSettings.h"
#include "tools/tournament/Tournament.h"

namespace morvane::tournament {

// The command line of the tournament program.
struct TournamentOptions {
  TournamentConfig config;
  EngineSettings engine;
  bool help = false;

  static std::string Usage();
  // The options, or the text of the first error.
  static std::variant<TournamentOptions, std::string> Parse(int argc, const char* const* argv);
};

}  // namespace morvane::tournament
