#pragma once

#include "platform/WindowLayout.h"

namespace morvane {

// How a text is placed at its point (x, y).
enum class TextPlace {
  Label,       // Drawing::DrawLabel: anchor 0/1/2 at x, vertical middle at y
  ScriptLine,  // a dialog line: anchor in PanelLine's column, vertical middle at y
  TopLeft,     // printed with its top-left corner at (x, y)
  Centred,     // a menu caption: left edge at x - w/2 with fractions, top at y
  Widget,      // a window label: in its box, top-aligned, left (anchor 0) or right (anchor 2)
};

// One fixed text as a screen prints it, and the box of the picture it must
// stay in: every pixel of it, grown by halo on each side. The screens print
// and copy by these; tools/FixedTexts checks the texts fit them.
struct ScreenText {
  const char* text = "";
  double points = 9;
  TextPlace place = TextPlace::Label;
  int x = 0;
  int y = 0;
  int anchor = 0;
  ClientRect box;
  // The rings of the glow around the text: offsets up to halo pixels.
  int halo = 0;
};

// The fixed texts of the title, the menu, the dialog panel and the board.
namespace ScreenTexts {

inline constexpr ClientRect Picture = WindowLayout::PlayArea;

inline constexpr ScreenText TitleWord{"Morvane", 48, TextPlace::Label, 120, 72, 1, Picture, 7};
inline constexpr ScreenText TitleMark{"TM", 9, TextPlace::Label, 224, 48, 2, Picture};
inline constexpr ScreenText TitlePrompt{
    "Click Window to Menu", 16, TextPlace::Label, 120, 136, 1, Picture};

// The reveal raises the heading's box but its last HeadingTail rows and then
// shows those, where the brackets of the Latin face end.
inline constexpr ScreenText MenuHeading{
    "[Menu]", 16, TextPlace::Label, 120, 48, 1, {80, 38, 80, 22}};
inline constexpr int HeadingTail = 2;
// Menu caption i (the role's caption) in band i + 1 of picAction: the box of
// band 0, blank, moved down i + 1 band heights.
inline constexpr ScreenText MenuCaption{"", 16, TextPlace::Centred, 120, 0, 0, {56, 0, 128, 24}};

// The selected role's caption, right of its icon, inside the frame, above
// the first line.
inline constexpr ScreenText PanelCaption{"", 16, TextPlace::TopLeft, 64, 36, 0, {64, 9, 167, 63}};
// Dialog line 0 (points and anchor from its script); line n stands
// PanelLineStep * n lower. The box is the panel inside its frame above the
// button bar; its width is the column the lines are anchored and cut in.
inline constexpr ScreenText PanelLine{"", 16, TextPlace::ScriptLine, 16, 80, 0, {16, 9, 208, 151}};
inline constexpr int PanelLineStep = 16;

inline constexpr ScreenText ReviewNote{"Review...", 16, TextPlace::Label, 8, 16, 0, {8, 0, 80, 24}};
inline constexpr ScreenText FinishedNote{
    "Finished", 16, TextPlace::Label, 224, 168, 2, {152, 160, 88, 24}};
inline constexpr ScreenText PassNotice{"Pass!!", 48, TextPlace::TopLeft, 40, 60, 0, Picture};
inline constexpr ScreenText WaitNotice{"Wait...", 16, TextPlace::TopLeft, 8, 0, 0, Picture};
// The box is the part of the board that the game-set peek shows again.
inline constexpr ClientRect PeekRows{0, 16, Picture.width, 112};
inline constexpr ScreenText GameSet{"Game Set", 24, TextPlace::Label, 120, 32, 1, PeekRows, 2};
// The result, one of Rules::ResultTexts.
inline constexpr ScreenText GameResult{"", 36, TextPlace::Label, 120, 96, 1, PeekRows, 7};

}  // namespace ScreenTexts
}  // namespace morvane
