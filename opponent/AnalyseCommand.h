#pragma once

#include <cstdio>

#include "opponent/OpponentOptions.h"

namespace morvane {

// morvane-opponent --analyse: the record from the command line, from a file
// that holds one, or from a match file; one line per move on out, then the
// time taken. A record that breaks the rules gets one line on err naming the
// first bad move, and status 2.
int AnalyseCommand(const OpponentOptions& options, std::FILE* out, std::FILE* err);

}  // namespace morvane
