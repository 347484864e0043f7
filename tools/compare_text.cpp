// Draws the window's small texts as the program draws them at zoom 4, in
// whole pixels (left) and smoothed (right), one kind a row, into the PNG
// named on the command line: the comparison docs/faces.md records.
#include <QGuiApplication>
#include <QImage>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cstdio>

#include "platform/qt/QtLabel.h"
#include "platform/qt/QtSurface.h"

namespace {

using morvane::QtLabel;
using morvane::QtSurface;

struct Sample {
  const char* text;
  double points;
  int height;  // the label's box, client pixels
};

const Sample kSamples[] = {
    {"(2026/12/18 21:38:40)", 9, 17},
    {"Play Time :  0:12:34", 9, 17},
    {"(192.168.100.200)", 9, 17},
    {"[Ann] long jumpy quip, gqy (Disable)", 9, 12},
    {"Quillet Develops HomePage", 9, 13},
    {"Entry Menu Retry", 12, 17},
    {"\xe5\x90\x8d\xe5\x89\x8d\xef\xbc\xa9\xef\xbc\xb0 WWWW", 15.75, 25},
};

constexpr int kZoom = 4;
constexpr int kWidth = 200 * kZoom;

// One text in a label's box at the zoom: drawn at 1 and enlarged in blocks
// (smooth false, the old drawing), or drawn at the zoomed size.
QImage drawn(const Sample& s, bool smooth) {
  QtSurface::setSmoothText(smooth);
  const int zoom = smooth ? kZoom : 1;
  const QFont font = QtSurface::windowFont(s.points * zoom);
  // A chat row lower than the face's line now takes the whole line.
  const int line = QFontMetrics(font).height();
  const int rows = smooth && s.height == 12 ? std::max(s.height * zoom, line) : s.height * zoom;
  QImage image(200 * zoom, rows, QImage::Format_RGB32);
  image.fill(qRgb(0, 64, 0));
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(image.rect(),
                   static_cast<int>(Qt::AlignLeft | QtLabel::VerticalPlace(font, image.height())) |
                       Qt::TextSingleLine,
                   QString::fromUtf8(s.text));
  painter.end();
  return smooth ? image : image.scaled(image.size() * kZoom, Qt::IgnoreAspectRatio,
                                       Qt::FastTransformation);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: compare_text OUT.png\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  int height = 0;
  for (const Sample& s : kSamples) height += s.height * kZoom + 16;
  QImage sheet(2 * kWidth + 8, height, QImage::Format_RGB32);
  sheet.fill(qRgb(128, 128, 128));
  QPainter painter(&sheet);
  int y = 0;
  for (const Sample& s : kSamples) {
    const QImage before = drawn(s, false);
    const QImage after = drawn(s, true);
    painter.drawImage(0, y, before);
    painter.drawImage(kWidth + 8, y, after);
    y += std::max(before.height(), after.height()) + 8;
  }
  painter.end();
  return sheet.copy(0, 0, sheet.width(), y - 8).save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
