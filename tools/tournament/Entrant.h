#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace morvane::tournament {

// A kind of player, written "random", "greedy", "mobility", "L1".."L5" or
// "P1".."P5" (a level of the engine in an outside program).
struct Entrant {
  enum class Kind { Random, Greedy, Mobility, Level, Program };
  Kind kind = Kind::Random;
  int level = 0;  // 1..5 for Kind::Level and Kind::Program

  std::string name() const;
  static std::optional<Entrant> Parse(std::string_view text);
  bool operator==(const Entrant&) const = default;
};

}  // namespace morvane::tournament
