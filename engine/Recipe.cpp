#include "engine/Engine.h"

#include <algorithm>

namespace morvane::engine {
namespace {

// maxDepth, moveMs, exactEmpties, noise (hundredths of a disc either way)
constexpr LevelRecipe kLevels[] = {
    {1, 0, 0, 3000},   // 1: one ply, the evaluation drowned in noise
    {2, 0, 6, 300},    // 2
    {4, 0, 10, 80},    // 3
    {6, 0, 12, 0},     // 4
    {60, 300, 20, 0},  // 5: full strength within 300 ms a move
};

}  // namespace

std::optional<LevelRecipe> Recipe(int level) {
  if (level < 1 || level > 5) return std::nullopt;
  return kLevels[level - 1];
}

int DefaultThreads(int level, unsigned cores) {
  if (level < 5) return 1;
  return std::clamp(static_cast<int>(cores) - 1, 1, 4);
}

int BackgroundThreads(unsigned cores) { return std::max(static_cast<int>(cores) - 1, 1); }

}  // namespace morvane::engine
