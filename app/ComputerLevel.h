#pragma once

#include <array>
#include <string>

namespace morvane {

// The computer's five levels by name: the English name is also the
// computer's name in a match (at most eight characters, as every player
// name), the Japanese one stands beside it in the menu.
struct ComputerLevel {
  const char* name;
  const char* japanese;
};

inline constexpr int ComputerLevelCount = 5;

inline constexpr std::array<ComputerLevel, ComputerLevelCount> ComputerLevels = {{
    {"Beginner", "入門"},
    {"Casual", "初級"},
    {"Club", "中級"},
    {"Expert", "上級"},
    {"Master", "名人"},
}};

// The level's entry, 1 to 5; level 3's for any other number.
inline const ComputerLevel& LevelNamed(int level) {
  const int i = level >= 1 && level <= ComputerLevelCount ? level - 1 : 2;
  return ComputerLevels[static_cast<std::size_t>(i)];
}

}  // namespace morvane
