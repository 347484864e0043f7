// The main window at one desktop scale factor, given in the environment
// (QT_SCALE_FACTOR or QT_SCREEN_SCALE_FACTORS) as a desktop would give it;
// the whole factor the window must get is the first argument.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QMouseEvent>
#include <QTest>
#include <QStringList>
#include <QWindow>
#include <cstdio>
#include <string>

#include "app/Form1.h"
#include "game/Rules.h"
#include "platform/qt/QtDesk.h"
#include "platform/qt/WholeScale.h"
#include "tools/QtCommandLine.h"

namespace morvane {
namespace {

int expectedFactor = 0;

// A colour for every client pixel that differs from its four neighbours'.
Color patternAt(int x, int y) { return makeColor(x & 0xFF, y & 0xFF, ((x + y) & 1) * 255); }

QtAssets testAssets() { return QtAssets({QString::fromUtf8(MORVANE_ASSETS_DIR)}); }

class ScaleTest : public ::testing::Test {
 protected:
  QtDesk desk{testAssets()};
  Form1 form{desk.ports(), "reverse.wav"};

  void SetUp() override {
    desk.attach(form);
    desk.window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&desk.window()));
  }

  int factor() { return static_cast<int>(desk.window().devicePixelRatioF()); }
  void expectBlocks(int k, int zoom);
  void expectHits(int zoom);
};

TEST_F(ScaleTest, TheWindowGetsTheWholeFactor) {
  EXPECT_EQ(desk.window().devicePixelRatioF(), static_cast<double>(expectedFactor));
  EXPECT_EQ(desk.window().windowHandle()->devicePixelRatio(), static_cast<double>(expectedFactor));
}

// What the client area paints at the window's factor and each zoom: every
// device pixel shows the client pixel whose k x k block it lies in, k the
// factor times the zoom.
TEST_F(ScaleTest, EveryClientPixelIsASquareBlockOfDevicePixels) {
  for (int zoom = 4; zoom >= 1; --zoom) {
    SCOPED_TRACE("zoom " + std::to_string(zoom));
    desk.window().setZoom(zoom);
    QtSurface pattern(384, 264, 0);
    for (int y = 0; y < 264; ++y)
      for (int x = 0; x < 384; ++x) pattern.fillRect(x, y, x, y, patternAt(x + zoom, y));
    desk.screen().blit(0, 0, 384, 264, pattern, 0, 0, RasterOp::Copy);
    expectBlocks(factor() * zoom, zoom);
  }
}

void ScaleTest::expectBlocks(int k, int zoom) {
  ASSERT_GE(k, 1);
  const QImage shown =
      desk.window().clientArea()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QPoint origin(0, 0);
  ASSERT_EQ(shown.size(), QSize(384 * k, 264 * k));
  int wrong = 0;
  for (int y = 0; y < 264 * k && wrong < 5; ++y) {
    for (int x = 0; x < 384 * k && wrong < 5; ++x) {
      const QRgb got = shown.pixel(origin.x() + x, origin.y() + y) & 0xFFFFFFu;
      const Color want = patternAt(x / k + zoom, y / k);
      const QRgb wantRgb = qRgb(redOf(want), greenOf(want), blueOf(want)) & 0xFFFFFFu;
      if (got != wantRgb) {
        ++wrong;
        ADD_FAILURE() << "device pixel (" << x << "," << y << ") shows " << std::hex << got
                      << ", not client pixel (" << std::dec << x / k << "," << y / k << ")";
      }
    }
  }
}

// The board's pointer hit areas, after the board screen's own examples; the
// pointer on any device pixel of a client pixel's block hits that pixel's
// cell, and the device pixel just left of the block hits the pixel before.
TEST_F(ScaleTest, PointerPositionsHitTheCellUnderThemAtAnyDevicePixel) {
  for (int zoom = 1; zoom <= 4; ++zoom) {
    SCOPED_TRACE("zoom " + std::to_string(zoom));
    desk.window().setZoom(zoom);
    expectHits(zoom);
  }
}

void ScaleTest::expectHits(int zoom) {
  const int k = factor() * zoom;
  ASSERT_GE(k, 1);
  MatchState& s = form.state();
  Rules::SetUpBoard(s);
  s.Selected = static_cast<std::int16_t>(Role::Server);
  s.Turn = 0;
  s.Mode = Mode::Board;
  s.DlgState = Dlg::Playing;
  for (auto& column : s.LegalMap) column.fill(true);

  struct Hit {
    int x, y;          // client pixel
    int cellX, cellY;  // the cell it is over
    int leftX, leftY;  // the cell of the client pixel to its left
    int upX, upY;      // the cell of the client pixel above it
  };
  const Hit hits[] = {
      {110, 64, 6, 8, 5, 9, 6, 8},     {90, 64, 5, 9, 4, 8, 5, 7},
      {120, 96, 6, 12, 6, 12, 6, 12},  {130, 80, 7, 11, 6, 10, 7, 9},
      {110, 72, 6, 10, 5, 9, 6, 8},
  };
  QWidget* client = desk.window().clientArea();
  const auto moveTo = [&](double x, double y) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), client->mapToGlobal(QPointF(x, y)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(client, &move);
    return std::make_pair(int(s.HoverX), int(s.HoverY));
  };
  for (const Hit& h : hits) {
    // Qt gives a device pixel d as the position d / factor, zoom times the
    // client pixel's.
    for (int i = 0; i < k; ++i) {
      for (int j = 0; j < k; ++j) {
        const double x = static_cast<double>(k * h.x + i) / factor();
        const double y = static_cast<double>(k * h.y + j) / factor();
        EXPECT_EQ(moveTo(x, y), std::make_pair(h.cellX, h.cellY))
            << "device (" << k * h.x + i << "," << k * h.y + j << ") at factor " << k;
      }
    }
    const double left = static_cast<double>(k * h.x - 1) / factor();
    EXPECT_EQ(moveTo(left, h.y * zoom), std::make_pair(h.leftX, h.leftY))
        << "device x " << k * h.x - 1 << " at factor " << k;
    const double up = static_cast<double>(k * h.y - 1) / factor();
    EXPECT_EQ(moveTo(h.x * zoom, up), std::make_pair(h.upX, h.upY))
        << "device y " << k * h.y - 1 << " at factor " << k;
  }
}

}  // namespace
}  // namespace morvane

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Read before the application exists: the factor is taken when it starts.
  QCoreApplication::setApplicationName(QStringLiteral("test_scale"));
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  QCommandLineParser parser;
  parser.addPositionalArgument(QStringLiteral("factor"),
                               QStringLiteral("The whole factor the window must get, 1 to 8."));
  if (!parser.parse(arguments) || parser.positionalArguments().size() != 1) {
    std::fprintf(stderr, "usage: test_scale <expected whole factor>\n");
    return 2;
  }
  morvane::expectedFactor =
      morvane::tools::NumberOrExit(parser.positionalArguments()[0], "the expected factor", 1, 8);
  morvane::WholeScale::beforeApplication();
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
