#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/tournament/Entrant.h"

namespace morvane::tournament {

// Two players that meet; results are counted for a. Written "a:b".
struct Pairing {
  Entrant a;
  Entrant b;

  std::string name() const { return a.name() + ":" + b.name(); }

  // Comma-separated pairings, or "default"; nothing for any bad item.
  static std::optional<std::vector<Pairing>> ParseList(std::string_view text);
  // Each level against the random, greedy and mobility players, and each
  // level from 2 against the one below it.
  static std::vector<Pairing> Default();
};

}  // namespace morvane::tournament
