/*
 * Turns analysed moves into lines of text and reads such lines back. Writing formats each move
 * with its number and both values; reading cuts the text into lines and words, then checks every
 * field, and one bad field rejects the whole text. The last word of a line, exact or estimate,
 * fixes how both of its values are spelled, so writer and reader must agree on it.
 */
#include "engine/AnalysisText.h"

#include <charconv>

namespace morvane::engine {
namespace {

// Only spaces separate words, and a run of them counts as one. The views point into the caller's
// text, which must outlive them.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The number must fill the whole text: "12x", "+3", an empty word and a value too big for int all
// give nothing.
std::optional<int> Whole(std::string_view text) {
  int v = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return v;
}

// "12", "-3" or, for an estimate, "4.5" and "-0.5": in hundredths.
std::optional<int> Value(std::string_view text, bool exact) {
  if (exact) {
    const std::optional<int> v = Whole(text);
    if (!v || *v < -Cells::Count || *v > Cells::Count) return std::nullopt;
    return *v * 100;
  }
  const std::size_t dot = text.find('.');
  // Exactly one digit must follow the point, so "4" and "4.50" both fail.
  if (dot == std::string_view::npos || dot + 2 != text.size()) return std::nullopt;
  // The sign is taken off first because the whole part of "-0.5" reads as 0 and would lose it: 0 *
  // 100 + 5 * 10 = 50, returned as -50.
  const bool negative = !text.empty() && text.front() == '-';
  const std::optional<int> whole = Whole(text.substr(negative ? 1 : 0, dot - (negative ? 1 : 0)));
  const char tenth = text[dot + 1];
  if (!whole || *whole < 0 || *whole > Cells::Count || tenth < '0' || tenth > '9') {
    return std::nullopt;
  }
  const int v = *whole * 100 + (tenth - '0') * 10;
  return negative ? -v : v;
}

}  // namespace

std::string ValueText(int hundredths, bool exact) {
  const bool negative = hundredths < 0;
  const int magnitude = negative ? -hundredths : hundredths;
  std::string out;
  if (exact) {
    const int discs = (magnitude + 50) / 100;
    if (negative && discs != 0) out += '-';
    out += std::to_string(discs);
    return out;
  }
  // Rounding works on the magnitude, so halves go away from zero: -45 gives "-0.5", while -4 gives
  // "0.0" without a sign.
  const int tenths = (magnitude + 5) / 10;
  if (negative && tenths != 0) out += '-';
  out += std::to_string(tenths / 10);
  out += '.';
  out += static_cast<char>('0' + tenths % 10);
  return out;
}

std::string AnalysisLine(int number, const Analysis::Move& m) {
  return std::to_string(number) + (m.player == 0 ? " red " : " blue ") + Cells::Text(m.cell) + " " +
         ValueText(m.value, m.exact) + " " + Cells::Text(m.bestCell) + " " +
         ValueText(m.bestValue, m.exact) + (m.exact ? " exact" : " estimate");
}

std::string AnalysisLines(const std::vector<Analysis::Move>& moves) {
  std::string out;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    out += AnalysisLine(static_cast<int>(i) + 1, moves[i]);
    out += '\n';
  }
  return out;
}

std::optional<std::vector<Analysis::Move>> ReadAnalysisLines(std::string_view text) {
  std::vector<Analysis::Move> moves;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // A last line without its newline is refused as cut short; empty text gives an empty list, not
    // a failure.
    if (end == std::string_view::npos) return std::nullopt;
    const std::vector<std::string_view> w = Words(text.substr(0, end));
    text.remove_prefix(end + 1);
    if (w.size() != 7) return std::nullopt;
    Analysis::Move m;
    const std::optional<int> number = Whole(w[0]);
    if (!number || *number != static_cast<int>(moves.size()) + 1) return std::nullopt;
    if (w[1] != "red" && w[1] != "blue") return std::nullopt;
    m.player = w[1] == "red" ? 0 : 1;
    if (w[6] != "exact" && w[6] != "estimate") return std::nullopt;
    m.exact = w[6] == "exact";
    const std::optional<CellPos> cell = Cells::Parse(w[2]);
    const std::optional<CellPos> best = Cells::Parse(w[4]);
    // Needs m.exact already set: "12" is valid only on an exact line, "12.0" only on an estimate.
    const std::optional<int> value = Value(w[3], m.exact);
    const std::optional<int> bestValue = Value(w[5], m.exact);
    if (!cell || !best || !value || !bestValue) return std::nullopt;
    m.cell = *cell;
    m.bestCell = *best;
    m.value = *value;
    m.bestValue = *bestValue;
    moves.push_back(m);
  }
  return moves;
}

}  // namespace morvane::engine
