#include "platform/qt/QtSurface.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "platform/fake/GuiApplication.h"
#include "tests/support/TempFolder.h"

namespace morvane {
namespace {

class QtSurfaceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ensureGuiApplication(); }
};

TEST_F(QtSurfaceTest, FillsWithTheGivenColourAndReportsRgbInBgrOrder) {
  QtSurface s(4, 3, 0x123456);
  EXPECT_EQ(s.pixel(0, 0), 0x123456);
  EXPECT_EQ(s.pixel(3, 2), 0x123456);
  // Qt's own reading: red is the low byte of &HBBGGRR.
  EXPECT_EQ(s.image().pixel(0, 0), 0xFF563412u);
  EXPECT_EQ(s.pixel(-1, 0), -1);
  EXPECT_EQ(s.pixel(4, 0), -1);
}

TEST_F(QtSurfaceTest, PaletteFlagIsIgnored) {
  QtSurface s(2, 2, 0x02004000);
  EXPECT_EQ(s.pixel(0, 0), 0x004000);
  s.fillRect(0, 0, 0, 0, 0x020000FF);
  EXPECT_EQ(s.pixel(0, 0), 0x0000FF);
  s.setTextColor(0x02FFFFFF);
  s.outlineRect(1, 1, 1, 1, 0x7F00FF00);
  EXPECT_EQ(s.pixel(1, 1), 0x00FF00);
}

TEST_F(QtSurfaceTest, FillRectIncludesBothCornersAndIsClipped) {
  QtSurface s(10, 10, 0);
  s.fillRect(2, 3, 4, 5, 0xFFFFFF);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 2 && x <= 4 && y >= 3 && y <= 5;
      EXPECT_EQ(s.pixel(x, y), inside ? 0xFFFFFF : 0) << x << "," << y;
    }
  }
  // Swapped corners and a rectangle reaching past every edge.
  s.fillRect(20, 20, -5, -5, 0x0000FF);
  EXPECT_EQ(s.pixel(0, 0), 0x0000FF);
  EXPECT_EQ(s.pixel(9, 9), 0x0000FF);
}

TEST_F(QtSurfaceTest, OutlineIsOnePixelWithBothCorners) {
  QtSurface s(8, 8, 0);
  s.outlineRect(1, 2, 5, 6, 0xFFFFFF);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool inBox = x >= 1 && x <= 5 && y >= 2 && y <= 6;
      const bool onEdge = inBox && (x == 1 || x == 5 || y == 2 || y == 6);
      EXPECT_EQ(s.pixel(x, y), onEdge ? 0xFFFFFF : 0) << x << "," << y;
    }
  }
  // Partly outside: only the edges that fall inside are drawn.
  QtSurface t(4, 4, 0);
  t.outlineRect(-2, 1, 2, 9, 0x00FF00);
  EXPECT_EQ(t.pixel(0, 1), 0x00FF00);
  EXPECT_EQ(t.pixel(2, 3), 0x00FF00);
  EXPECT_EQ(t.pixel(0, 2), 0);
  EXPECT_EQ(t.pixel(3, 1), 0);
}

TEST_F(QtSurfaceTest, RasterOpsCombineBitsExactly) {
  struct Case {
    RasterOp op;
    Color dst;
    Color src;
    Color expected;
  };
  const Case cases[] = {
      {RasterOp::Copy, 0x123456, 0xABCDEF, 0xABCDEF},
      {RasterOp::And, 0x123456, 0xABCDEF, 0x123456 & 0xABCDEF},
      {RasterOp::Xor, 0x123456, 0xABCDEF, 0x123456 ^ 0xABCDEF},
      {RasterOp::And, 0x004000, 0x000000, 0x000000},  // black mask clears
      {RasterOp::And, 0x004000, 0xFFFFFF, 0x004000},  // white mask keeps
      {RasterOp::Xor, 0x000000, 0x30A050, 0x30A050},  // image on a cleared hole
      {RasterOp::Xor, 0x004000, 0x000000, 0x004000},  // black image leaves it
      {RasterOp::Xor, 0xFFFFFF, 0xFFFFFF, 0x000000},
  };
  for (const Case& c : cases) {
    QtSurface dst(3, 3, c.dst);
    QtSurface src(3, 3, c.src);
    dst.blit(0, 0, 3, 3, src, 0, 0, c.op);
    EXPECT_EQ(dst.pixel(1, 1), c.expected) << static_cast<int>(c.op) << " " << std::hex << c.dst;
    EXPECT_EQ(dst.image().pixel(1, 1) >> 24, 0xFFu);
  }
}

TEST_F(QtSurfaceTest, MaskedDrawGivesImageInsideMaskAndKeepsOutside) {
  QtSurface dst(2, 1, 0x004000);
  QtSurface mask(2, 1, 0xFFFFFF);
  mask.fillRect(0, 0, 0, 0, 0);
  QtSurface image(2, 1, 0);
  image.fillRect(0, 0, 0, 0, 0x2020C0);
  dst.blit(0, 0, 2, 1, mask, 0, 0, RasterOp::And);
  dst.blit(0, 0, 2, 1, image, 0, 0, RasterOp::Xor);
  EXPECT_EQ(dst.pixel(0, 0), 0x2020C0);
  EXPECT_EQ(dst.pixel(1, 0), 0x004000);
}

// Each source pixel gets its own value so that a shifted copy shows.
QtSurface numbered(int w, int h) {
  QtSurface s(w, h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) s.fillRect(x, y, x, y, (y << 8) | x | 0x100000);
  }
  return s;
}

TEST_F(QtSurfaceTest, BlitIsClippedToBothSurfaces) {
  const QtSurface src = numbered(6, 6);
  struct Case {
    int dx, dy, w, h, sx, sy;
  };
  const Case cases[] = {
      {-2, -1, 5, 5, 0, 0},  // off the destination's top-left
      {3, 3, 5, 5, 0, 0},    // past the destination's bottom-right
      {0, 0, 5, 5, -2, -3},  // before the source's top-left
      {0, 0, 5, 5, 4, 3},    // past the source's bottom-right
      {1, 1, 0, 3, 0, 0},    // empty
      {-9, 0, 3, 3, 0, 0},   // wholly outside
  };
  for (const Case& c : cases) {
    QtSurface dst(5, 5, 0x777777);
    dst.blit(c.dx, c.dy, c.w, c.h, src, c.sx, c.sy, RasterOp::Copy);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 5; ++x) {
        const int u = x - c.dx;
        const int v = y - c.dy;
        const int sx = c.sx + u;
        const int sy = c.sy + v;
        const bool covered =
            u >= 0 && v >= 0 && u < c.w && v < c.h && sx >= 0 && sy >= 0 && sx < 6 && sy < 6;
        const Color expected = covered ? src.pixel(sx, sy) : 0x777777;
        ASSERT_EQ(dst.pixel(x, y), expected)
            << "case dx=" << c.dx << " dy=" << c.dy << " sx=" << c.sx << " sy=" << c.sy << " at "
            << x << "," << y;
      }
    }
  }
}

TEST_F(QtSurfaceTest, BlitOntoItselfReadsTheSourceBeforeWriting) {
  for (RasterOp op : {RasterOp::Copy, RasterOp::Xor}) {
    for (int shift : {1, -1}) {
      QtSurface s = numbered(8, 8);
      const QtSurface before = s;
      // Overlapping blocks moved right-down and left-up by one pixel.
      s.blit(1 + shift, 1 + shift, 5, 5, s, 1, 1, op);
      for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
          const Color src = before.pixel(1 + x, 1 + y);
          const Color dst = before.pixel(1 + shift + x, 1 + shift + y);
          const Color expected = op == RasterOp::Copy ? src : (src ^ dst);
          ASSERT_EQ(s.pixel(1 + shift + x, 1 + shift + y), expected)
              << "op " << static_cast<int>(op) << " shift " << shift << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST_F(QtSurfaceTest, BlitFromAnotherKindOfSurfaceReadsItsPixels) {
  class Checker : public Surface {
   public:
    int width() const override { return 4; }
    int height() const override { return 4; }
    void fillRect(int, int, int, int, Color) override {}
    void outlineRect(int, int, int, int, Color) override {}
    void blit(int, int, int, int, const Surface&, int, int, RasterOp) override {}
    void setFontSize(double) override {}
    double fontSize() const override { return 9; }
    void setTextColor(Color) override {}
    Color textColor() const override { return 0; }
    void printText(double, double, const std::string&) override {}
    TextExtent measureText(const std::string&) const override { return {}; }
    Color pixel(int x, int y) const override { return (x + y) % 2 ? 0xFFFFFF : 0x0000FF; }
  } checker;
  QtSurface dst(3, 3, 0);
  dst.blit(0, 0, 3, 3, checker, 1, 0, RasterOp::Copy);
  EXPECT_EQ(dst.pixel(0, 0), 0xFFFFFF);
  EXPECT_EQ(dst.pixel(1, 0), 0x0000FF);
}

TEST_F(QtSurfaceTest, TextPrintsGlyphsOnlyInsideItsBox) {
  QtSurface s(200, 60, 0x004000);
  s.setFontSize(24);
  s.setTextColor(0xFFFFFF);
  const TextExtent e = s.measureText("Morvane 名前");
  s.printText(10.5, 7, "Morvane 名前");
  int painted = 0;
  for (int y = 0; y < s.height(); ++y) {
    for (int x = 0; x < s.width(); ++x) {
      const Color p = s.pixel(x, y);
      const bool inBox = x >= 10 && x <= 10.5 + e.width + 1 && y >= 7 && y <= 7 + e.height;
      if (!inBox) {
        ASSERT_EQ(p, 0x004000) << "outside the text box at " << x << "," << y;
      } else if (p != 0x004000) {
        ++painted;
      }
    }
  }
  EXPECT_GT(painted, 50);
  // Between glyphs the background stays: the box is not filled.
  EXPECT_LT(painted, static_cast<int>(e.width * e.height / 2));
}

TEST_F(QtSurfaceTest, TextIsCrispInTheTextColour) {
  QtSurface s(120, 30, 0x004000);
  s.setFontSize(9);
  s.setTextColor(0x02C0C0FF);
  s.printText(0, 0, "Entry 名前");
  for (int y = 0; y < s.height(); ++y) {
    for (int x = 0; x < s.width(); ++x) {
      const Color p = s.pixel(x, y);
      ASSERT_TRUE(p == 0x004000 || p == 0xC0C0FF) << std::hex << p;
    }
  }
}

TEST_F(QtSurfaceTest, FontSizeIsInPointsAt96Dpi) {
  QtSurface s(10, 10, 0);
  EXPECT_EQ(QtSurface::fontForPoints(9).pixelSize(), 12);
  EXPECT_EQ(QtSurface::fontForPoints(15.75).pixelSize(), 21);
  EXPECT_EQ(QtSurface::fontForPoints(48).pixelSize(), 64);
  s.setFontSize(48);
  EXPECT_EQ(s.fontSize(), 48);
  const TextExtent big = s.measureText("Morvane");
  std::printf("[figure] \"Morvane\" at 48 pt in %s: %.2f x %.2f px\n",
              QtSurface::fontFamily().toStdString().c_str(), big.width, big.height);
  EXPECT_GT(big.width, big.height);
  EXPECT_GT(big.height, 48);
  s.setFontSize(9);
  const TextExtent small = s.measureText("Morvane");
  EXPECT_LT(small.width, big.width / 3);
  EXPECT_EQ(s.measureText("").width, 0);
}

// The window repaints what the callback reports: exactly the bounding box of
// the pixels an operation changed, and nothing for an operation that left
// every pixel as it was.
TEST_F(QtSurfaceTest, ChangeCallbackReportsTheRectangleOfTheChangedPixelsOnly) {
  QtSurface s(12, 12, 0);
  QtSurface source(12, 12, 0);
  source.fillRect(6, 7, 6, 7, 0x0000FF);
  std::vector<QRect> seen;
  s.setChangeCallback([&](const QRect& r) { seen.push_back(r); });
  struct Case {
    const char* what;
    std::function<void()> draw;
    std::vector<QRect> expected;
  };
  const Case cases[] = {
      {"a fill", [&] { s.fillRect(2, 3, 4, 5, 0xFFFFFF); }, {QRect(2, 3, 3, 3)}},
      {"the same fill again", [&] { s.fillRect(2, 3, 4, 5, 0xFFFFFF); }, {}},
      {"a fill over the edge, corners swapped", [&] { s.fillRect(1, 1, -5, -5, 0x00FF00); },
       {QRect(0, 0, 2, 2)}},
      {"a fill that differs in its last row only", [&] { s.fillRect(2, 3, 4, 6, 0xFFFFFF); },
       {QRect(2, 6, 3, 1)}},
      {"an outline", [&] { s.outlineRect(7, 1, 10, 4, 0x123456); }, {QRect(7, 1, 4, 4)}},
      {"the same outline", [&] { s.outlineRect(10, 4, 7, 1, 0x123456); }, {}},
      {"a copy that differs in one pixel",
       [&] { s.blit(5, 7, 3, 3, source, 5, 7, RasterOp::Copy); }, {QRect(6, 7, 1, 1)}},
      {"the same copy", [&] { s.blit(5, 7, 3, 3, source, 5, 7, RasterOp::Copy); }, {}},
      {"XOR with black", [&] { s.blit(0, 0, 12, 12, QtSurface(12, 12, 0), 0, 0, RasterOp::Xor); },
       {}},
      {"AND with white",
       [&] { s.blit(0, 0, 12, 12, QtSurface(12, 12, 0xFFFFFF), 0, 0, RasterOp::And); }, {}},
      {"a copy of itself onto itself", [&] { s.blit(0, 0, 12, 12, s, 0, 0, RasterOp::Copy); }, {}},
      {"a copy clipped at the edge",
       [&] { s.blit(10, 10, 4, 4, QtSurface(4, 4, 0x0000FF), 0, 0, RasterOp::Copy); },
       {QRect(10, 10, 2, 2)}},
      {"a font size", [&] { s.setFontSize(12); }, {}},
      {"an empty text", [&] { s.printText(0, 0, ""); }, {}},
  };
  for (const Case& c : cases) {
    seen.clear();
    c.draw();
    EXPECT_EQ(seen, c.expected) << c.what;
  }

  // Text: the glyphs' pixels, inside the text's box; printed again in the
  // same colour, nothing.
  QtSurface t(60, 30, 0);
  seen.clear();
  t.setChangeCallback([&](const QRect& r) { seen.push_back(r); });
  t.setTextColor(0xFFFFFF);
  t.printText(5, 6, "Wait");
  ASSERT_EQ(seen.size(), 1u);
  const TextExtent box = t.measureText("Wait");
  EXPECT_TRUE(QRectF(4, 5, box.width + 2, box.height + 2).contains(QRectF(seen[0])))
      << seen[0].x() << "," << seen[0].y() << " " << seen[0].width() << "x" << seen[0].height();
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 60; ++x) {
      if (t.pixel(x, y) != 0) {
        EXPECT_TRUE(seen[0].contains(x, y)) << x << "," << y;
      }
    }
  }
  seen.clear();
  t.printText(5, 6, "Wait");
  EXPECT_TRUE(seen.empty());
}

// The client picture enlarged: every pixel an f x f block.
QImage blocks(const QImage& image, int f) {
  return image.scaled(image.width() * f, image.height() * f, Qt::IgnoreAspectRatio,
                      Qt::FastTransformation);
}

// Whether every f x f block of the detail at a client pixel is one colour.
bool everyBlockPlain(const QImage& detail, int f) {
  for (int y = 0; y < detail.height(); ++y) {
    for (int x = 0; x < detail.width(); ++x) {
      if (detail.pixel(x, y) != detail.pixel(x / f * f, y / f * f)) return false;
    }
  }
  return true;
}

// Without text, the detailed copy is the client picture in square blocks,
// whatever the operations and their sources; the client picture is what it
// is without a detailed copy.
TEST_F(QtSurfaceTest, DetailIsTheClientPictureInBlocksForEveryOperation) {
  for (const int f : {1, 2, 3, 4}) {
    SCOPED_TRACE("factor " + std::to_string(f));
    QtSurface plain(20, 16, 0x004000);
    QtSurface detailed(20, 16, 0x004000);
    detailed.setDetail(f);
    ASSERT_EQ(detailed.shown().size(), QSize(20 * f, 16 * f));
    QtSurface sameFactor = numbered(8, 8);
    sameFactor.setDetail(f);
    QtSurface otherFactor = numbered(8, 8);
    otherFactor.setDetail(f + 1);
    const QtSurface noDetail = numbered(8, 8);
    const std::function<void(QtSurface&)> steps[] = {
        [](QtSurface& d) { d.fillRect(2, 3, 9, 7, 0x123456); },
        [](QtSurface& d) { d.outlineRect(18, 14, 1, 1, 0xFFFFFF); },
        [&](QtSurface& d) { d.blit(-2, 5, 8, 8, noDetail, 0, 0, RasterOp::Copy); },
        [&](QtSurface& d) { d.blit(10, 1, 8, 8, sameFactor, 1, 1, RasterOp::And); },
        [&](QtSurface& d) { d.blit(14, 9, 8, 8, otherFactor, 0, 2, RasterOp::Xor); },
        [](QtSurface& d) { d.blit(3, 2, 12, 10, d, 1, 0, RasterOp::Copy); },
    };
    for (const auto& step : steps) {
      step(plain);
      step(detailed);
      ASSERT_EQ(detailed.image(), plain.image());
      ASSERT_EQ(detailed.shown(), blocks(plain.image(), f));
    }
  }
}

// Text: the client picture keeps its glyphs in whole pixels; the detailed
// copy has them smoothed at the factor's size, on the same place, and a
// copy of the picture carries them.
TEST_F(QtSurfaceTest, DetailHasTheTextSmoothedAtTheFactorsSize) {
  const int f = 4;
  QtSurface plain(120, 30, 0x004000);
  QtSurface detailed(120, 30, 0x004000);
  detailed.setDetail(f);
  for (QtSurface* s : {&plain, &detailed}) {
    s->setFontSize(9);
    s->setTextColor(0xFFFFFF);
    s->printText(4, 6, "Please enter 名前");
  }
  EXPECT_EQ(detailed.image(), plain.image());
  const QImage& shown = detailed.shown();
  int between = 0;
  int inked = 0;
  QRect ink;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      const QRgb p = shown.pixel(x, y) & 0xFFFFFFu;
      if (p == 0x004000u) continue;
      ++inked;
      ink |= QRect(x / f, y / f, 1, 1);
      if (p != 0xFFFFFFu) ++between;
    }
  }
  EXPECT_GT(between, 100) << "edges blended with the background";
  EXPECT_FALSE(everyBlockPlain(shown, f));
  // About as much ink as the whole-pixel glyphs, and where they are.
  const TextExtent box = plain.measureText("Please enter 名前");
  EXPECT_TRUE(QRect(3, 5, static_cast<int>(box.width) + 3, static_cast<int>(box.height) + 2)
                  .contains(ink))
      << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
  EXPECT_GT(ink.width(), box.width * 0.8);

  QtSurface window(120, 30, 0);
  window.setDetail(f);
  window.blit(0, 0, 120, 30, detailed, 0, 0, RasterOp::Copy);
  EXPECT_EQ(window.shown(), shown);
  EXPECT_EQ(window.image(), plain.image());
}

// A text printed again at its place in another colour (the blinking
// "Wait...") shows as if printed once in that colour: its smoothed edges
// are not blended over the copy before. Anything drawn over it in between
// is kept.
TEST_F(QtSurfaceTest, TextPrintedAgainAtItsPlaceIsNotBlendedOverItself) {
  const auto printed = [](std::initializer_list<Color> colours) {
    QtSurface s(80, 24, 0x004000);
    s.setDetail(3);
    s.setFontSize(12);
    for (const Color c : colours) {
      s.setTextColor(c);
      s.printText(6, 2, "Wait...");
    }
    return s.shown().copy();
  };
  EXPECT_EQ(printed({0xFFC0C0, 0x808080, 0xE0E0E0}), printed({0xE0E0E0}));

  QtSurface s(80, 24, 0x004000);
  s.setDetail(3);
  s.setFontSize(12);
  s.setTextColor(0xFFC0C0);
  s.printText(6, 2, "Wait...");
  s.fillRect(10, 0, 12, 23, 0x000080);
  s.setTextColor(0xE0E0E0);
  s.printText(6, 2, "Wait...");
  for (int y = 0; y < s.shown().height(); ++y) {
    for (int x = 30; x < 39; ++x) {
      ASSERT_NE(s.shown().pixel(x, y) & 0xFFFFFFu, 0x004000u) << x << "," << y;
    }
  }
}

// A new factor enlarges or reduces the detail block by block: each client
// pixel of the picture without text stays one block; none goes back to
// whole-pixel text.
TEST_F(QtSurfaceTest, ANewDetailKeepsEveryClientPixelOneBlock) {
  QtSurface s = numbered(16, 12);
  QtSurface text(40, 20, 0);
  text.setTextColor(0xFFFFFF);
  text.setDetail(4);
  text.printText(2, 2, "Retry");
  for (const int f : {2, 4, 3, 1, 0, 3}) {
    SCOPED_TRACE("factor " + std::to_string(f));
    s.setDetail(f);
    EXPECT_EQ(s.detail(), f);
    EXPECT_EQ(s.shown(), blocks(s.image(), std::max(f, 1)));
  }
  text.setDetail(2);
  EXPECT_FALSE(everyBlockPlain(text.shown(), 2));
  text.setDetail(0);
  EXPECT_EQ(text.shown(), text.image());
}

// With a detail the window repaints what changed in it, in client pixels.
TEST_F(QtSurfaceTest, ChangeCallbackWithADetailCoversEveryChangedDetailPixel) {
  const int f = 3;
  QtSurface t(60, 30, 0);
  t.setDetail(f);
  std::vector<QRect> seen;
  t.setChangeCallback([&](const QRect& r) { seen.push_back(r); });
  t.setDetail(f);
  EXPECT_TRUE(seen.empty());
  t.fillRect(2, 3, 4, 5, 0x0000FF);
  EXPECT_EQ(seen, std::vector<QRect>{QRect(2, 3, 3, 3)});
  seen.clear();
  const QImage before = t.shown().copy();
  t.setTextColor(0xFFFFFF);
  t.printText(5, 6, "Wait");
  ASSERT_EQ(seen.size(), 1u);
  for (int y = 0; y < before.height(); ++y) {
    for (int x = 0; x < before.width(); ++x) {
      if (before.pixel(x, y) != t.shown().pixel(x, y)) {
        ASSERT_TRUE(seen[0].contains(x / f, y / f)) << x << "," << y;
      }
    }
  }
  seen.clear();
  t.printText(5, 6, "Wait");
  EXPECT_TRUE(seen.empty());

  // Copies: the client pixels whose blocks changed, from a picture with
  // the same detail, with another or with none.
  for (const int g : {0, f, f + 1}) {
    SCOPED_TRACE("source detail " + std::to_string(g));
    QtSurface source(60, 30, 0);
    source.blit(0, 0, 60, 30, t, 0, 0, RasterOp::Copy);
    source.setDetail(g);
    source.blit(0, 0, 60, 30, t, 0, 0, RasterOp::Copy);
    source.fillRect(40, 20, 41, 20, 0x00FF00 + g);
    seen.clear();
    t.blit(30, 10, 20, 15, source, 30, 10, RasterOp::Copy);
    if (g == f) {
      EXPECT_EQ(seen, std::vector<QRect>{QRect(40, 20, 2, 1)});
    } else {
      // The text's smoothed pixels come back as blocks of its whole pixels.
      ASSERT_FALSE(seen.empty());
      EXPECT_TRUE(QRect(30, 10, 20, 15).contains(seen[0]));
    }
    seen.clear();
    t.blit(0, 0, 60, 30, QtSurface(60, 30, 0xFFFFFF), 0, 0, RasterOp::And);
    t.blit(0, 0, 60, 30, QtSurface(60, 30, 0), 0, 0, RasterOp::Xor);
    EXPECT_TRUE(seen.empty());
    t.blit(41, 20, 1, 1, QtSurface(1, 1, 0x0000FF), 0, 0, RasterOp::Xor);
    EXPECT_EQ(seen, std::vector<QRect>{QRect(41, 20, 1, 1)});
  }
}

TEST_F(QtSurfaceTest, LoadsAPictureAsRgbAndKeepsItselfWhenMissing) {
  QImage png(3, 2, QImage::Format_ARGB32);
  png.fill(QColor(10, 20, 30, 255));
  png.setPixel(2, 1, qRgb(255, 0, 128));
  const TempFolder folder("surface");
  const std::string path = folder.string() + "/surface_load.png";
  ASSERT_TRUE(png.save(QString::fromStdString(path)));

  QtSurface s(5, 5, 0x111111);
  EXPECT_FALSE(s.load(path + ".missing"));
  EXPECT_EQ(s.width(), 5);
  EXPECT_EQ(s.pixel(0, 0), 0x111111);
  ASSERT_TRUE(s.load(path));
  EXPECT_EQ(s.width(), 3);
  EXPECT_EQ(s.height(), 2);
  EXPECT_EQ(s.pixel(0, 0), makeColor(10, 20, 30));
  EXPECT_EQ(s.pixel(2, 1), makeColor(255, 0, 128));
  EXPECT_EQ(s.image().format(), QImage::Format_RGB32);
}

}  // namespace
}  // namespace morvane
