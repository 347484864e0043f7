#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvane::tournament {

// A kind of player, written "random", "greedy", "mobility" or "L1".."L5".
struct Entrant {
  enum class Kind { Random, Greedy, Mobility, Level };
  Kind kind = Kind::Random;
  int level = 0;  // 1..5 for Kind::Level

  std::string name() const;
  static std::optional<Entrant> Parse(std::string_view text);
  bool operator==(const Entrant&) const = default;
};

}  // namespace morvane::tournament
