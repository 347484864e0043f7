// Plays the engine's levels and the baseline players against each other
// and prints the strength and time-per-move tables.

#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <variant>

#include "tools/tournament/Report.h"
#include "tools/tournament/TournamentOptions.h"

// Runs a tournament from the command line to the printed report. The arguments and main settings
// are echoed on stdout first, then the games are played with progress going to stderr, so a
// redirected stdout keeps the report free of progress lines. The exit status is 0 after a full run
// or a help request, 1 when playing or reporting throws a standard exception, and 2 when the
// options are rejected.
int main(int argc, char** argv) {
  using namespace morvane::tournament;
  auto parsed = TournamentOptions::Parse(argc, argv);
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    std::fprintf(stderr, "tournament: %s\n", error->c_str());
    return 2;
  }
  const auto& options = std::get<TournamentOptions>(parsed);
  if (options.help) {
    std::fputs(TournamentOptions::Usage().c_str(), stdout);
    return 0;
  }
  std::cout << "tournament:";
  for (int i = 1; i < argc; ++i) std::cout << ' ' << argv[i];
  // The shift turns bytes back into MiB, and a node limit of 0 adds nothing to the line.
  std::cout << "\n"
            << options.config.pairings.size() << " pairings x " << options.config.games
            << " games, " << options.config.threads << " threads, seed " << options.config.seed
            << ", table " << (options.engine.tableBytes >> 20) << " MiB per engine player"
            << (options.engine.nodeLimit > 0
                    ? ", " + std::to_string(options.engine.nodeLimit) + " nodes per move"
                    : std::string())
            << "\n\n";
  try {
    const auto start = std::chrono::steady_clock::now();
    const TournamentResult result =
        Tournament::Run(options.config, StandardPlayers(options.engine), &std::cerr);
    // Taken before the report is printed, so only the games' setup and play count; the cast drops
    // fractions, so 59.9 s shows as 59.
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    PrintReport(std::cout, result);
    std::cout << "\nplayed in " << seconds.count() << " s\n";
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tournament: %s\n", e.what());
    return 1;
  }
  return 0;
}
