#pragma once

#include <ostream>

#include "tools/tournament/Tournament.h"

namespace morvane::tournament {

// The tables of a run in Markdown: per pairing the wins, draws and losses
// of a with the Wilson 95% intervals of its win and loss shares and its
// score (draws half); per level the time per move; and every refused move.
void PrintReport(std::ostream& out, const TournamentResult& result);

}  // namespace morvane::tournament
