#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Analysis.h"

namespace morvane::engine {

// One line per move: "<n> <red|blue> <cell> <value> <best-cell> <best-value>
// <exact|estimate>", n from 1, cells as in the record ("@@" a pass), proven
// values in whole discs and estimates with one decimal.
std::string AnalysisLine(int number, const Analysis::Move& move);
// The lines of every move, each ended by "\n".
std::string AnalysisLines(const std::vector<Analysis::Move>& moves);
// A value in hundredths of a disc as the lines write it.
std::string ValueText(int hundredths, bool exact);
// The moves of text written by AnalysisLines; nothing unless every line is
// such a line and they are numbered 1, 2, ... in turn.
std::optional<std::vector<Analysis::Move>> ReadAnalysisLines(std::string_view text);

}  // namespace morvane::engine
