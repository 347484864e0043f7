/*
 * Checks the sprite sheet pixel by pixel against the layout constants in Sprites, and the sizes of
 * three other pictures. The sheet is loaded once, shared by the tests of SheetTest and only read
 * by them. SetUp compares its size with the layout before each of those tests, because the
 * coordinate helpers do no range check of their own. Colour tests go through at(), and the helpers
 * for frames, masks and cells add the offsets of their place on the sheet.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdlib>
#include <utility>

#include "screens/Sprites.h"

namespace morvane {
namespace {

namespace S = Sprites;

// These constants carry no alpha byte, so they only match colours read through at(), which strips
// it.
constexpr QRgb Black = 0x000000;
constexpr QRgb White = 0xFFFFFF;
constexpr QRgb Back = 0x004000;  // R 0, G 64, B 0

// A file that can't be read gives a null image, which stays null through the conversion and has
// size 0 x 0; the size checks then report it.
QImage loadAsset(const char* name) {
  QImage image(QString::fromUtf8(MORVANE_ASSETS_DIR) + QLatin1Char('/') + QLatin1String(name));
  return image.convertToFormat(QImage::Format_RGB32);
}

class SheetTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sheet_ = new QImage(loadAsset("sheet.png")); }
  static void TearDownTestSuite() {
    delete sheet_;
    sheet_ = nullptr;
  }
  // A fatal failure in SetUp skips the test body, so no test reads pixels from a sheet of the
  // wrong size.
  void SetUp() override { ASSERT_EQ(sheet_->size(), QSize(S::SheetWidth, S::SheetHeight)); }

  // pixel() returns alpha 0xFF for an RGB32 image, so black arrives as 0xFF000000 and must lose
  // its top byte before it equals Black.
  static QRgb at(int x, int y) { return sheet_->pixel(x, y) & 0xFFFFFF; }
  // row is the sheet y of the first pixel line of an image row, such as DiscRow, not a row number.
  static QRgb image(int row, int f, int i, int j) { return at(S::FrameX(f) + i, row + j); }
  static QRgb mask(int f, int i, int j) { return at(S::FrameX(f) + i, S::MaskRow + j); }
  static bool inCell(int x, int y) { return at(S::CellMaskX + x, S::CellMaskY + y) == Black; }
  static int maskArea(int f) {
    int n = 0;
    for (int j = 0; j < S::FrameHeight; ++j)
      for (int i = 0; i < S::FrameWidth; ++i) n += mask(f, i, j) == Black;
    return n;
  }
  // Returns the first and last mask line with a black pixel. An empty mask gives {FrameHeight,
  // -1}, where top is greater than bottom.
  static std::pair<int, int> maskRows(int f) {
    int top = S::FrameHeight, bottom = -1;
    for (int j = 0; j < S::FrameHeight; ++j)
      for (int i = 0; i < S::FrameWidth; ++i)
        if (mask(f, i, j) == Black) {
          top = std::min(top, j);
          bottom = std::max(bottom, j);
        }
    return {top, bottom};
  }
  // Mean colour of the image pixels under the mask.
  static QColor meanColour(int row, int f) {
    // Sums the channels separately and divides with truncation. An empty mask gives black instead
    // of a division by zero.
    long r = 0, g = 0, b = 0, n = 0;
    for (int j = 0; j < S::FrameHeight; ++j)
      for (int i = 0; i < S::FrameWidth; ++i)
        if (mask(f, i, j) == Black) {
          const QRgb c = image(row, f, i, j);
          r += qRed(c);
          g += qGreen(c);
          b += qBlue(c);
          ++n;
        }
    return n == 0 ? QColor(0, 0, 0) : QColor(int(r / n), int(g / n), int(b / n));
  }
  // The assertion leaves only this helper at the first wrong pixel; the calling test goes on.
  // QRect's right() and bottom() are the last pixels inside, so both loops include them.
  static void expectUniform(QRect r, QRgb colour, const char* what) {
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        ASSERT_EQ(at(x, y), colour) << what << " at (" << x << "," << y << ")";
  }

  static QImage* sheet_;
};

QImage* SheetTest::sheet_ = nullptr;

TEST_F(SheetTest, MasksArePureBlackAndWhite) {
  // The mask helpers count a pixel as inside only if it is exactly black, so a grey edge pixel
  // would silently fall outside the shape.
  for (int y = S::MaskRow; y < S::MaskRow + S::FrameHeight; ++y)
    for (int x = 0; x < S::FrameX(S::FrameCount); ++x)
      ASSERT_TRUE(at(x, y) == Black || at(x, y) == White)
          << "disc mask at (" << x << "," << y << ")";
  for (int y = 0; y < S::CellHeight; ++y)
    for (int x = 0; x < S::CellWidth; ++x) {
      const QRgb c = at(S::CellMaskX + x, S::CellMaskY + y);
      ASSERT_TRUE(c == Black || c == White) << "cell mask at (" << x << "," << y << ")";
    }
}

TEST_F(SheetTest, EveryImagePixelLiesInsideItsMask) {
  // One direction only for discs and stones: a black image pixel inside the mask is accepted here.
  // The cell picture below is held to both directions.
  for (int row : {S::DiscRow, S::StoneRow})
    for (int f = 0; f < S::FrameCount; ++f)
      for (int j = 0; j < S::FrameHeight; ++j)
        for (int i = 0; i < S::FrameWidth; ++i)
          if (image(row, f, i, j) != Black) {
            ASSERT_EQ(mask(f, i, j), Black)
                << "row " << row << " frame " << f << " (" << i << "," << j << ")";
          }
  for (int y = 0; y < S::CellHeight; ++y)
    for (int x = 0; x < S::CellWidth; ++x) {
      const QRgb c = at(S::CellImageX + x, S::CellImageY + y);
      if (inCell(x, y)) {
        EXPECT_NE(c, Black) << "the cell has a hole at (" << x << "," << y << ")";
      } else {
        ASSERT_EQ(c, Black) << "cell image outside its mask at (" << x << "," << y << ")";
      }
    }
}

// Equal masks let a resting disc of either colour be drawn or compared through the mask of frame
// 0.
TEST_F(SheetTest, BothRestingFramesShareOneFullDiscMask) {
  for (int j = 0; j < S::FrameHeight; ++j)
    for (int i = 0; i < S::FrameWidth; ++i)
      ASSERT_EQ(mask(0, i, j), mask(18, i, j)) << "(" << i << "," << j << ")";
  // A full disc, not a sliver: most of the 20 x 16 area below the top rows.
  EXPECT_GT(maskArea(0), 180);
}

// A disc's box begins 8 px above its cell, so a pixel in these rows would stick out over the
// cell's top.
TEST_F(SheetTest, RestingFramesLeaveTheTopEightRowsEmpty) {
  for (int f : {0, 18})
    for (int j = 0; j < 8; ++j)
      for (int i = 0; i < S::FrameWidth; ++i) {
        ASSERT_EQ(mask(f, i, j), White) << "frame " << f << " (" << i << "," << j << ")";
        ASSERT_EQ(image(S::DiscRow, f, i, j), Black);
        ASSERT_EQ(image(S::StoneRow, f, i, j), Black);
      }
}

// On the board a disc's box is at (20x - 10, 8y - 16) and its cell at
// (20x - 15, 8y - 8), and an empty-cell redraw paints the cell's top 16 rows:
// a resting disc must lie within them.
TEST_F(SheetTest, RestingDiscLiesInsideTheRedrawnPartOfItsCell) {
  for (int j = 0; j < S::FrameHeight; ++j)
    for (int i = 0; i < S::FrameWidth; ++i) {
      if (mask(0, i, j) != Black) continue;
      // The difference of the two origins: (20x - 10) - (20x - 15) = 5 and (8y - 16) - (8y - 8) =
      // -8. Mask pixel (0, 8) is cell pixel (5, 0).
      const int x = i + 5, y = j - 8;
      ASSERT_TRUE(y >= 0 && y < 16 && inCell(x, y)) << "disc pixel (" << i << "," << j << ")";
    }
}

TEST_F(SheetTest, DiscTurnsFromRedThroughAnEdgeToBlue) {
  const QColor red = meanColour(S::DiscRow, 0), blue = meanColour(S::DiscRow, 18);
  EXPECT_GT(red.red(), red.blue() + 40);
  EXPECT_GT(blue.blue(), blue.red() + 40);
  // The shape flattens towards the middle frame and rises into the top rows.
  EXPECT_GE(maskRows(0).first, 8);
  // Frame 9 lies halfway between the resting frames 0 and 18.
  EXPECT_LT(maskRows(9).first, 8);
  EXPECT_LT(maskArea(9), maskArea(0) / 2);
  for (int f = 1; f < 18; ++f) EXPECT_NE(maskArea(f), 0) << "frame " << f;
}

TEST_F(SheetTest, NeutralStoneIsGreyOnBothFaces) {
  for (int f : {0, 18}) {
    const QColor c = meanColour(S::StoneRow, f);
    EXPECT_LT(std::abs(c.red() - c.blue()), 20) << "frame " << f;
    EXPECT_LT(std::abs(c.red() - c.green()), 20) << "frame " << f;
    // The lower bound also rejects the black that meanColour returns for an empty mask.
    EXPECT_GT(c.red(), 60) << "frame " << f;
  }
}

// Cells 20 px apart with an 8 px row offset, and 16 px apart down a column,
// must leave no gap: every pixel of a cell's 20 x 16 hit area is covered by
// that cell or one of its six neighbours.
TEST_F(SheetTest, NeighbouringCellsTileWithoutGaps) {
  // The cell itself, its two neighbours in the same column, and two in each column beside it.
  const int offsets[7][2] = {{0, 0}, {0, -16}, {0, 16}, {-20, -8}, {-20, 8}, {20, -8}, {20, 8}};
  for (int y = -8; y <= 7; ++y)
    for (int x = -10; x <= 9; ++x) {
      bool covered = false;
      for (const auto& o : offsets) {
        // Turns a point relative to the middle cell into a pixel of the neighbour's picture. Point
        // (-10, -8) seen from offset (-20, -8) is picture pixel (25, 8).
        const int cx = x - o[0] + 15, cy = y - o[1] + 8;  // cell centre is at (15, 8)
        // The range test must come before inCell, which would otherwise read sheet pixels beside
        // the cell mask.
        if (cx >= 0 && cx < S::CellWidth && cy >= 0 && cy < S::CellHeight && inCell(cx, cy)) {
          covered = true;
        }
      }
      ASSERT_TRUE(covered) << "gap at (" << x << "," << y << ") from the cell centre";
    }
}

TEST_F(SheetTest, IconsAndMarkersStandOnTheBackColour) {
  for (int i = 0; i < 4; ++i) {
    const int x0 = S::IconX(i), y0 = S::IconY;
    const int x1 = x0 + S::IconWidth - 1, y1 = y0 + S::IconHeight - 1;
    for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}})
      EXPECT_EQ(at(x, y), Back) << "icon " << i << " corner (" << x << "," << y << ")";
    // The corners prove the background and the middle pixel proves that something is drawn on it.
    EXPECT_NE(at((x0 + x1) / 2, (y0 + y1) / 2), Back) << "icon " << i << " is empty";
  }
  for (int f = 0; f < S::MarkerFrames; ++f) {
    const int x0 = S::MarkerX(f), y0 = S::MarkerY;
    const int x1 = x0 + S::MarkerWidth - 1, y1 = y0 + S::MarkerHeight - 1;
    for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}})
      EXPECT_EQ(at(x, y), Back) << "marker " << f << " corner (" << x << "," << y << ")";
    EXPECT_NE(at(x0 + 8, y0 + 4), Back) << "marker " << f << " is empty";
  }
  // The blank is copied over a marker to remove it, so a single stray pixel would stay on the
  // window.
  expectUniform(QRect(S::MarkerBlankX, S::MarkerBlankY, S::MarkerWidth, S::MarkerHeight), Back,
                "marker blank");
}

TEST_F(SheetTest, SwatchesHoldTheirExactColours) {
  // &HC0FFFF light yellow, &HC0C0FF light red, &HFFC0C0 light blue, &HC0C0C0 grey.
  const QRgb colours[4] = {0xFFFFC0, 0xFFC0C0, 0xC0C0FF, 0xC0C0C0};
  for (int i = 0; i < 4; ++i)
    expectUniform(QRect(S::SwatchX, 12 * i, 16, 12), colours[i], "swatch");
}

TEST_F(SheetTest, ButtonFacesAreOpaquePlatesWithWhiteLetters) {
  for (int i = 0; i < 5; ++i) {
    int white = 0;
    for (int y = S::ButtonY; y < S::ButtonY + S::ButtonHeight; ++y)
      for (int x = S::ButtonX(i); x < S::ButtonX(i) + S::ButtonWidth; ++x) {
        ASSERT_NE(at(x, y), Black) << "button " << i;
        // Adds 1 for a white pixel and 0 for another.
        white += at(x, y) == White;
      }
    EXPECT_GT(white, 10) << "button " << i << " has no letters";
  }
}

TEST(Pictures, HaveTheirSizes) {
  EXPECT_EQ(loadAsset("logo.png").size(), QSize(128, 96));
  EXPECT_EQ(loadAsset("icon.png").size(), QSize(32, 32));
  EXPECT_EQ(loadAsset("smalllogo.png").size(), QSize(32, 32));
}

}  // namespace
}  // namespace morvane
