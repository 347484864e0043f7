/*
 * Builds the pairings of a run, either the fixed default list or one parsed from text, where a
 * single bad item rejects the whole text.
 */
#include "tools/tournament/Pairing.h"

namespace morvane::tournament {

std::vector<Pairing> Pairing::Default() {
  using Kind = Entrant::Kind;
  std::vector<Pairing> list;
  for (int level = 1; level <= 5; ++level) {
    const Entrant me{Kind::Level, level};
    list.push_back({me, {Kind::Random, 0}});
    list.push_back({me, {Kind::Greedy, 0}});
    list.push_back({me, {Kind::Mobility, 0}});
    // Level 1 has no level below it, so the list holds 5 * 3 + 4 = 19 pairings.
    if (level > 1) list.push_back({me, {Kind::Level, level - 1}});
  }
  return list;
}

std::optional<std::vector<Pairing>> Pairing::ParseList(std::string_view text) {
  if (text == "default") return Default();
  std::vector<Pairing> list;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    const std::size_t colon = item.find(':');
    // An empty item has no colon, so an empty text or a trailing comma gives nothing too.
    if (colon == std::string_view::npos) return std::nullopt;
    const auto a = Entrant::Parse(item.substr(0, colon));
    const auto b = Entrant::Parse(item.substr(colon + 1));
    if (!a || !b) return std::nullopt;
    list.push_back({*a, *b});
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return list;
}

}  // namespace morvane::tournament
