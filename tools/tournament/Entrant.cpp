/*
 * Turns an entrant into its written name and back; Parse accepts the spellings that name() gives
 * for levels 1 to 5.
 */
#include "tools/tournament/Entrant.h"

namespace morvane::tournament {

std::string Entrant::name() const {
  switch (kind) {
    case Kind::Random:
      return "random";
    case Kind::Greedy:
      return "greedy";
    case Kind::Mobility:
      return "mobility";
    case Kind::Level:
      break;
    case Kind::Program:
      return std::string{'P', static_cast<char>('0' + level)};
  }
  return std::string{'L', static_cast<char>('0' + level)};
}

std::optional<Entrant> Entrant::Parse(std::string_view text) {
  if (text == "random") return Entrant{Kind::Random, 0};
  if (text == "greedy") return Entrant{Kind::Greedy, 0};
  if (text == "mobility") return Entrant{Kind::Mobility, 0};
  // The size test comes first, so that text[0] and text[1] exist. "L3" gives '3' - '0' = 3, while
  // "L0" and "L6" end at nullopt.
  if (text.size() == 2 && text[0] == 'L' && text[1] >= '1' && text[1] <= '5') {
    return Entrant{Kind::Level, text[1] - '0'};
  }
  if (text.size() == 2 && text[0] == 'P' && text[1] >= '1' && text[1] <= '5') {
    return Entrant{Kind::Program, text[1] - '0'};
  }
  return std::nullopt;
}

}  // namespace morvane::tournament
