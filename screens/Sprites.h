#pragma once

#include "platform/WindowLayout.h"

namespace morvane {

// The layout of the 620 x 72 sprite sheet. Every copy addresses the sheet by
// these coordinates.
namespace Sprites {
inline constexpr int SheetWidth = WindowLayout::SpriteSheet.width;
inline constexpr int SheetHeight = WindowLayout::SpriteSheet.height;

// Disc, stone and mask frame f = 0..18, 20 x 24 each.
inline constexpr int FrameCount = 19;
inline constexpr int FrameWidth = 20;
inline constexpr int FrameHeight = 24;
inline constexpr int DiscRow = 0;
inline constexpr int StoneRow = 24;
inline constexpr int MaskRow = 48;
constexpr int FrameX(int f) { return 20 * f; }

// Role icon i = 0..3 (Entry, Server, Client, Review), 48 x 40.
inline constexpr int IconWidth = 48;
inline constexpr int IconHeight = 40;
constexpr int IconX(int i) { return 380 + 48 * i; }
inline constexpr int IconY = 0;

// Turn marker frame f = 0..11, 16 x 8, and the blank.
inline constexpr int MarkerFrames = 12;
inline constexpr int MarkerWidth = 16;
inline constexpr int MarkerHeight = 8;
constexpr int MarkerX(int f) { return 380 + 16 * f; }
inline constexpr int MarkerY = 40;
inline constexpr int MarkerBlankX = 572;
inline constexpr int MarkerBlankY = 40;

// Button face i = 0..4 (OK, Retry, Cancel, Yes, No), 48 x 24.
inline constexpr int ButtonWidth = 48;
inline constexpr int ButtonHeight = 24;
constexpr int ButtonX(int i) { return 380 + 48 * i; }
inline constexpr int ButtonY = 48;

// The empty cell, 30 x 17, and its mask.
inline constexpr int CellWidth = 30;
inline constexpr int CellHeight = 17;
inline constexpr int CellImageX = 572;
inline constexpr int CellImageY = 0;
inline constexpr int CellMaskX = 572;
inline constexpr int CellMaskY = 20;

// Colour swatches, four 16 x 12 blocks; never drawn.
inline constexpr int SwatchX = 604;
inline constexpr int SwatchY = 0;
}  // namespace Sprites

}  // namespace morvane
