#pragma once

#include <string>
#include <vector>

#include "platform/SourceTexts.h"
#include "platform/Texts.h"
#include "platform/WindowLayout.h"
#include "screens/ScreenTexts.h"

namespace morvane {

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
  ClientRect box;  // in the pixels of the picture or window it is drawn on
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
// texts: placed and boxed as ScreenTexts, WindowLayout, QtMainWindow and
// QtAboutBox, which the program draws by, place and box them.
std::vector<FixedText> FixedTexts(const Texts& texts = SourceTexts::Instance());

}  // namespace morvane
