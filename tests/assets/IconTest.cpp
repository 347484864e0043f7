#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdlib>
#include <vector>

namespace morvane {
namespace {

QImage icon(int size) {
  return QImage(QString::fromUtf8(MORVANE_ASSETS_DIR) + QStringLiteral("/icon-%1.png").arg(size))
      .convertToFormat(QImage::Format_ARGB32);
}

std::vector<int> sizes() {
  std::vector<int> all;
  for (const QString& word : QString::fromUtf8(MORVANE_ICON_SIZES).split(u' ', Qt::SkipEmptyParts)) {
    all.push_back(word.toInt());
  }
  return all;
}

// The mean difference per channel, 0..255, of two pictures of one size.
double meanDifference(const QImage& a, const QImage& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
             std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
    }
  }
  return sum / (4.0 * a.width() * a.height());
}

TEST(IconTest, EveryDesktopSizeIsASquareHexagonOnATransparentGround) {
  ASSERT_EQ(sizes(), (std::vector<int>{16, 22, 24, 32, 48, 64, 128, 256}));
  for (int size : sizes()) {
    const QImage image = icon(size);
    ASSERT_EQ(image.size(), QSize(size, size)) << "icon-" << size << ".png";
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size << ": the corner is the ground";
    EXPECT_EQ(qAlpha(image.pixel(size - 1, size - 1)), 0) << size;
    EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << size << ": the centre is the board";
  }
}

TEST(IconTest, TheWindowsIconIsTheThirtyTwoPixelDrawing) {
  const QImage window = QImage(QString::fromUtf8(MORVANE_ASSETS_DIR) + QStringLiteral("/icon.png"))
                            .convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(window, icon(32));
}

// Each size is drawn for itself: the small ones (below 32 px) are not the
// large drawing shrunk, whose cells and shading would blur into mud, and no
// larger one is the 16 px drawing blown up. (These mean differences measure
// 12 to 23; the 128 px drawing against the 256 px one shrunk measures under 1.)
TEST(IconTest, EachSizeIsItsOwnDrawingNotAnotherScaled) {
  const QImage large = icon(256);
  for (int size : sizes()) {
    const QImage own = icon(size);
    if (size < 32) {
      const QImage shrunk =
          large.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      EXPECT_GT(meanDifference(own, shrunk), 8.0) << size << " px looks like the 256 px icon shrunk";
    }
    if (size > 16) {
      const QImage grown = icon(16).scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
      EXPECT_GT(meanDifference(own, grown), 8.0) << size << " px looks like the 16 px icon blown up";
    }
  }
}

}  // namespace
}  // namespace morvane
