#pragma once

#include <string>

#include "game/MatchState.h"
#include "platform/Ports.h"
#include "screens/ScreenTexts.h"

namespace morvane {

// The drawing services that every screen shares.
class Drawing {
 public:
  Drawing(MatchState& s, Ports& ports);

  // Prints text on picBack with its vertical middle at y; anchor 0 puts the
  // left edge at x, 1 centres it on x, 2 puts the right edge at x. Leaves
  // picBack's font size and colour set.
  void DrawLabel(int x, int y, int anchor, double size, Color colour, const std::string& text);
  // DrawLabel of a fixed label text at its place moved by (dx, dy).
  void Print(const ScreenText& label, Color colour, int dx = 0, int dy = 0);
  // DrawLabel of another text at a label's place moved by (dx, dy).
  void Print(const ScreenText& label, Color colour, const std::string& text, int dx = 0,
             int dy = 0);
  // The dialog button bar by bit mask (1 OK, 2 Retry, 4 Cancel, 8 Yes, 16 No)
  // in the bottom-right corner of picBack, with its hover strips in picAction.
  void ShowButtons(int mask);
  // AND of the mask at (maskX, maskY), then XOR of the image at (imageX,
  // imageY), both w x h of the sprite sheet, onto dst at (x, y).
  void MaskedDraw(Surface& dst, int x, int y, int imageX, int imageY, int maskX, int maskY, int w,
                  int h);
  // Sets Mode::Busy and handles window events until the frame of ms milliseconds
  // is due; advances LastTick on its fixed grid.
  void WaitFrame(int ms);

  // The dialog button under the pointer: 0 the rightmost, negative right of
  // the play area, -1 off the bar.
  static int ButtonIndexAt(int x, int y);

  // text as it fits width pixels in surface's font: whole, or cut after its
  // last whole character that leaves room for an ellipsis ("…"), which
  // follows it. Cut at UTF-8 characters, never inside one.
  static std::string Fitted(const Surface& surface, const std::string& text, int width);

 private:
  MatchState& s_;
  Ports& p_;
};

}  // namespace morvane
