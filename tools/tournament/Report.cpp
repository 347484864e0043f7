/*
 * Writes a finished result to a stream as two Markdown tables and a list of refused moves. The
 * first table has a row per pairing, the second a row per level that has move times. Shares,
 * scores and percentiles are worked out here from the counts and raw times in the result.
 */
#include "tools/tournament/Report.h"

#include <cstdio>
#include <string>

#include "tools/tournament/Interval.h"
#include "tools/tournament/MoveTimes.h"

namespace morvane::tournament {
namespace {

// One function serves patterns with one to three numbers, because snprintf ignores arguments
// beyond those the pattern uses. Text past 63 characters is cut.
std::string Format(const char* pattern, double a, double b = 0, double c = 0) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, a, b, c);
  return text;
}

std::string Share(const Interval& i) {
  return Format("%.1f%% [%.1f, %.1f]", 100 * i.share, 100 * i.low, 100 * i.high);
}

std::string Ms(std::int64_t micros) { return Format("%.1f", static_cast<double>(micros) / 1000); }

}  // namespace

void PrintReport(std::ostream& out, const TournamentResult& result) {
  out << "| a:b | games | a wins | draws | a losses | a win share [95%] | a loss share [95%] "
         "| a score |\n";
  out << "|---|---:|---:|---:|---:|---:|---:|---:|\n";
  for (const PairingResult& r : result.pairings) {
    const int n = static_cast<int>(r.games.size());
    // 4 wins and 2 draws in 10 games give (4 + 1) / 10 = 0.5. The test on n avoids a division by
    // zero for a pairing without games.
    const double score = n > 0 ? (r.wins + 0.5 * r.draws) / n : 0;
    out << "| " << r.pairing.name() << " | " << n << " | " << r.wins << " | " << r.draws << " | "
        << r.losses << " | " << Share(Wilson(r.wins, n)) << " | " << Share(Wilson(r.losses, n))
        << " | " << Format("%.1f%%", 100 * score) << " |\n";
  }
  out << "\nIntervals: Wilson score interval, 95%, on the share of games won (lost) by a; "
         "score counts a draw as half a win.\n\n";

  // The header waits for the first level with times, so a run without levels prints no empty
  // table.
  bool header = false;
  for (int level = 1; level <= 5; ++level) {
    const Entrant entrant{Entrant::Kind::Level, level};
    const auto found = result.moveMicros.find(entrant.name());
    if (found == result.moveMicros.end()) continue;
    if (!header) {
      out << "| level | budget ms | moves | p50 ms | p99 ms | max ms |\n";
      out << "|---|---:|---:|---:|---:|---:|\n";
      header = true;
    }
    const MoveTimes t = MoveTimes::Of(found->second);
    const auto budget = BudgetMs(entrant);
    out << "| " << entrant.name() << " | " << (budget ? std::to_string(*budget) : "?") << " | "
        << t.moves << " | " << Ms(t.p50) << " | " << Ms(t.p99) << " | " << Ms(t.max) << " |\n";
  }

  for (const PairingResult& r : result.pairings) {
    for (std::size_t g = 0; g < r.games.size(); ++g) {
      const PlayedGame& game = r.games[g];
      if (game.outcome.illegalBy < 0) continue;
      // illegalBy is a colour, but the report names a or b. With illegalBy 1 and a playing blue,
      // both comparisons are false, so byA is true.
      const bool byA = (game.outcome.illegalBy == 0) == game.seat.aIsRed;
      out << "\nREFUSED MOVE in " << r.pairing.name() << " game " << g << ": "
          << (byA ? r.pairing.a : r.pairing.b).name() << " played (" << game.outcome.illegalMove.x
          << ", " << game.outcome.illegalMove.y << ") after " << game.outcome.record;
    }
  }
  out << "\n";
}

}  // namespace morvane::tournament
