#pragma once

#include <cstdint>

namespace morvane {

// A colour written &HBBGGRR: red in the low byte, blue in the high byte.
// Values may carry the palette-matching flag &H02000000, which only matters
// on palette displays; every drawing operation ignores the top byte.
using Color = std::int32_t;

inline constexpr Color PaletteFlag = 0x02000000;

constexpr std::uint32_t rgbOf(Color c) { return static_cast<std::uint32_t>(c) & 0xFFFFFFu; }
constexpr int redOf(Color c) { return static_cast<int>(rgbOf(c) & 0xFF); }
constexpr int greenOf(Color c) { return static_cast<int>((rgbOf(c) >> 8) & 0xFF); }
constexpr int blueOf(Color c) { return static_cast<int>((rgbOf(c) >> 16) & 0xFF); }
constexpr Color makeColor(int r, int g, int b) { return (b << 16) | (g << 8) | r; }

inline constexpr Color BackColor = 0x004000;  // the window's dark green

}  // namespace morvane
