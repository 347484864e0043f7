#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Position.h"

namespace morvane::engine {

// A position as 91 characters in the order of Cells::All: 'x' a disc of
// the player to move, 'o' one of the other player, '*' the neutral stone,
// '.' an empty cell. A trailing 'p' marks a position reached by a pass.
std::string ToText(const Position& p);
// Nothing for a text that is not such a position.
std::optional<Position> FromText(std::string_view text);

}  // namespace morvane::engine
