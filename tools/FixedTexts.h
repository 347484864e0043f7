#pragma once

#include <string>
#include <vector>

#include "platform/SourceTexts.h"
#include "platform/Texts.h"

namespace morvane {

// How a text is placed, as the screen that prints it places it.
enum class TextPlace {
  Label,       // DrawLabel: anchor 0/1/2 at x, vertical middle at y
  ScriptLine,  // a dialog line: anchor between x 16 and x 224, middle at y, with fractions
  TopLeft,     // printed with its top-left corner at (x, y)
  Centred,     // a menu caption: left edge at x - w/2 with fractions, top at y
  Widget,      // a window label: in its box, top-aligned, left (anchor 0) or right (anchor 2)
};

// A rectangle in the pixels of the picture or window the text is drawn on.
struct TextRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// One text the program draws, in the box its screen gives it: every pixel of
// the drawn text, grown by halo on each side, must lie inside the box.
struct FixedText {
  std::string where;
  std::string text;
  double points = 9;
  TextPlace place = TextPlace::Label;
  double x = 0;
  double y = 0;
  int anchor = 0;
  TextRect box;
  int halo = 0;  // the glow around the title word and the game-set texts
  bool bold = false;
  bool underline = false;
  // Pixels the program's faces are known to run over the box by, as
  // tools/measure_faces reports them; the test lets no more than this pass.
  int allowance = 0;
  // False for user data at its widest (a name of eight W in the status
  // panel's name label), which the layout cannot always hold: reported only.
  bool required = true;
};

// Every fixed text of the title, the menu, each dialog panel (with the
// widest name and address the protocol allows), the board, the review, the
// status labels at their widest values and the About box, in the language of
// texts.
std::vector<FixedText> FixedTexts(const Texts& texts = SourceTexts::Instance());

}  // namespace morvane
