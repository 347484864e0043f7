#include "engine/Engine.h"

namespace morvane::engine {

std::optional<LevelRecipe> Recipe(int level) {
  // maxDepth, moveMs, exactEmpties, noise (hundredths of a disc)
  switch (level) {
    case 1:
      return LevelRecipe{1, 0, 0, 1000};
    case 2:
      return LevelRecipe{2, 0, 6, 300};
    case 3:
      return LevelRecipe{4, 0, 10, 80};
    case 4:
      return LevelRecipe{7, 0, 14, 0};
    case 5:
      return LevelRecipe{60, 300, 20, 0};
    default:
      return std::nullopt;
  }
}

}  // namespace morvane::engine
