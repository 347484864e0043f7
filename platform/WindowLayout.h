#pragma once

#include <array>

namespace morvane {

// A rectangle of the main window's client area, in pixels.
struct ClientRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Where the main window's controls stand in its client area.
namespace WindowLayout {

// The client area, under the menu bar: the screen surface.
inline constexpr ClientRect ClientArea{0, 0, 384, 264};
// The play area at the client area's top-left corner, where the board, the
// panels and the menu are drawn (the title picture stands centred instead);
// picBack and picAction are its size.
inline constexpr ClientRect PlayArea{0, 0, 240, 184};
// picChara, the sprite sheet, is this size.
inline constexpr ClientRect SpriteSheet{0, 0, 620, 72};

// lblState 0..7: red name, clock, count; blue name, clock, count; play time,
// start date.
inline constexpr std::array<ClientRect, 8> lblState = {{
    {248, 8, 129, 25},
    {272, 40, 57, 17},
    {328, 28, 49, 29},
    {248, 72, 129, 25},
    {272, 104, 57, 17},
    {328, 92, 49, 29},
    {248, 136, 129, 17},
    {248, 152, 129, 17},
}};
// FrameLine 0..5, one pixel wide or high: the two separator columns, the
// first right of the play area, and the lines between the sections of the
// status panel.
inline constexpr int FrameLeft = PlayArea.x + PlayArea.width;
inline constexpr std::array<ClientRect, 6> FrameLine = {{
    {FrameLeft, 0, 1, 186},
    {FrameLeft + 2, 0, 1, 186},
    {FrameLeft + 2, 63, 142, 1},
    {FrameLeft + 2, 64, 142, 1},
    {FrameLeft + 2, 128, 142, 1},
    {FrameLeft + 2, 129, 142, 1},
}};
inline constexpr ClientRect txtSpeak{0, 186, 384, 18};
inline constexpr ClientRect txtInput{96, 119, 129, 18};

}  // namespace WindowLayout
}  // namespace morvane
