#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <string>

#include "game/MatchState.h"
#include "game/Rules.h"
#include "platform/fake/FakeDesk.h"
#include "platform/fake/NullSocket.h"
#include "screens/BoardScreen.h"
#include "screens/Drawing.h"
#include "screens/Sprites.h"
#include "tests/board/PointerRouter.h"
#include "tests/support/RecordingProcedures.h"
#include "tests/support/SameBlock.h"

namespace morvane::test {

inline constexpr const char* kSoundPath = "/prog/reverse.wav";

// The board screen on a fake desk with the real sprite sheet, a match state
// in the start position and procedures that only record.
class BoardFixture : public ::testing::Test {
 protected:
  FakeLoop loop;
  NullSocket socket;
  FakeDesk desk{loop, socket, "/prog", MORVANE_ASSETS_DIR};
  MatchState s;
  Drawing drawing{s, desk.ports()};
  RecordingProcedures procs;
  BoardScreen board{s, desk.ports(), procs, drawing, kSoundPath};
  PointerRouter router{board};

  void SetUp() override { desk.attach(router); }

  const Surface& sheet() { return desk.picChara(); }

  // The start position of a match on the server's machine, red to move.
  void startPosition(int selected = Role::Server, int turn = 0) {
    Rules::SetUpBoard(s);
    s.Selected = static_cast<std::int16_t>(selected);
    s.Turn = static_cast<std::int16_t>(turn);
    Rules::FindLegalMoves(s);
    s.Mode = Mode::Board;
    s.DlgState = Dlg::Playing;
  }

  // The start position with the opening played, as StartBoard leaves it.
  void openedBoard(int selected = Role::Server, int turn = 0) {
    startPosition(selected, turn);
    board.openBoard();
    s.Mode = Mode::Board;
  }

  // Where the disc mask of the sheet column maskX is black, the box of cell
  // (x, y) on surf shows the sheet image at (imageX, imageY); rows from
  // firstRow up to lastRow - 1 of the 24 are checked.
  ::testing::AssertionResult faceAt(const Surface& surf, int x, int y, int imageX, int imageY,
                                    int maskX, int lastRow = Sprites::FrameHeight) {
    int checked = 0;
    for (int v = 0; v < lastRow; ++v) {
      for (int u = 0; u < Sprites::FrameWidth; ++u) {
        if (rgbOf(sheet().pixel(maskX + u, Sprites::MaskRow + v)) != 0) continue;
        ++checked;
        const Color want = sheet().pixel(imageX + u, imageY + v);
        const Color got = surf.pixel(20 * x - 10 + u, 8 * y - 16 + v);
        if (want != got) {
          return ::testing::AssertionFailure()
                 << "cell (" << x << "," << y << ") pixel (" << u << "," << v << "): " << std::hex
                 << got << " instead of " << want;
        }
      }
    }
    if (checked == 0) return ::testing::AssertionFailure() << "the mask has no black pixel";
    return ::testing::AssertionSuccess();
  }

  // Whether two sheet images differ somewhere inside the black part of a mask.
  bool framesDiffer(int imageX1, int imageY1, int imageX2, int imageY2, int maskX) {
    for (int v = 0; v < Sprites::FrameHeight; ++v)
      for (int u = 0; u < Sprites::FrameWidth; ++u)
        if (rgbOf(sheet().pixel(maskX + u, Sprites::MaskRow + v)) == 0 &&
            sheet().pixel(imageX1 + u, imageY1 + v) != sheet().pixel(imageX2 + u, imageY2 + v))
          return true;
    return false;
  }

  // How many pixels of the block at (x, y) have exactly the colour c.
  static int countColour(const Surface& surf, int x, int y, int w, int h, Color c) {
    int n = 0;
    for (int v = 0; v < h; ++v)
      for (int u = 0; u < w; ++u) n += rgbOf(surf.pixel(x + u, y + v)) == rgbOf(c) ? 1 : 0;
    return n;
  }

  // Every pixel that the text printed alone with its top-left corner at
  // (x, y) fully covers with the colour has that colour on surf too.
  static ::testing::AssertionResult printedAt(const Surface& surf, double x, double y, double size,
                                              Color colour, const std::string& text) {
    QtSurface alone(surf.width(), surf.height(), BackColor);
    alone.setFontSize(size);
    alone.setTextColor(colour);
    alone.printText(x, y, text);
    int covered = 0;
    for (int v = 0; v < alone.height(); ++v) {
      for (int u = 0; u < alone.width(); ++u) {
        if (rgbOf(alone.pixel(u, v)) != rgbOf(colour)) continue;
        ++covered;
        if (rgbOf(surf.pixel(u, v)) != rgbOf(colour)) {
          return ::testing::AssertionFailure() << text << " not at (" << u << "," << v << ")";
        }
      }
    }
    if (covered < 20) return ::testing::AssertionFailure() << "too few pixels: " << covered;
    return ::testing::AssertionSuccess();
  }

  // A copy of the play area of the window for looking at.
  void savePlayArea(const std::string& name) {
    const QString dir = QString::fromStdString(std::string(MORVANE_BINARY_DIR) + "/shots/board");
    QDir().mkpath(dir);
    desk.screen().image().copy(0, 0, 240, 184).save(dir + "/" + QString::fromStdString(name));
  }
};

}  // namespace morvane::test
