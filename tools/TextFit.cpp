/*
 * Measures where a fixed text's pixels fall when it is drawn alone, and how far they leave its
 * box. InkOf picks one of two drawing paths by the text's place; both paint white on black with a
 * border of Margin on each side, and scan turns the pixels back into box coordinates.
 * OverflowSides and Overflow then compare that ink with the box. MissingGlyphs stands apart: it
 * draws nothing and asks the faces directly.
 */
#include "tools/TextFit.h"

#include <QRawFont>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/qt/QtLabel.h"
#include "platform/qt/QtSurface.h"

namespace morvane {
namespace TextFit {

namespace {

// Room around the picture for text that runs over its edges.
constexpr int Margin = 80;

// The ink of a picture with f device pixels for each client pixel, in
// client pixels.
TextInk scan(const QImage& image, int f = 1) {
  TextInk ink;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // The mask drops the alpha byte, so even the faintest smoothed edge pixel counts as ink.
      if ((line[x] & 0xFFFFFFu) == 0) continue;
      if (!ink.any) {
        ink = {true, x, y, x, y};
      } else {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
    }
  }
  // Undoes the enlargement first, then the border: at f = 4, device column 403 gives 403 / 4 =
  // 100, less 80 is 20. Without ink the corners stay 0 and mean nothing.
  if (ink.any) {
    ink.left = ink.left / f - Margin;
    ink.right = ink.right / f - Margin;
    ink.top = ink.top / f - Margin;
    ink.bottom = ink.bottom / f - Margin;
  }
  return ink;
}

// An empty ink must be passed over, since its zero corners would stretch the result to the origin.
TextInk unite(TextInk a, const TextInk& b) {
  if (!a.any) return b;
  if (!b.any) return a;
  a.left = std::min(a.left, b.left);
  a.top = std::min(a.top, b.top);
  a.right = std::max(a.right, b.right);
  a.bottom = std::max(a.bottom, b.bottom);
  return a;
}

// Printed on a picture by QtSurface, at the place its screen computes, as
// the window shows it: smoothed at the detail of zoom 1 and of zoom 4.
TextInk pictureInk(const FixedText& t, const QString& family) {
  TextInk ink;
  for (const int detail : {1, 4}) {
    QtSurface canvas(384 + 2 * Margin, 264 + 2 * Margin, 0x000000);
    canvas.setDetail(detail);
    canvas.setFontFamily(family);
    canvas.setFontSize(t.points);
    canvas.setTextColor(0xFFFFFF);
    const TextExtent ext = canvas.measureText(t.text);
    double left = t.x;
    double top = t.y;
    switch (t.place) {
      // The anchor counts half widths: 0 starts the text at x, 1 centres it, 2 ends it there. The
      // halves are whole-number divisions, so a width of 31 at anchor 1 moves left by 15.
      case TextPlace::Label: {
        const int w = static_cast<int>(std::lround(ext.width * t.anchor));
        const int h = static_cast<int>(std::lround(ext.height));
        left = t.x - w / 2;
        top = t.y - h / 2;
        break;
      }
      // Here the anchor shares out the free width of the panel line, and t.x is not used: with 80
      // pixels free, the text starts 0, 40 or 80 in.
      case TextPlace::ScriptLine:
        left = ScreenTexts::PanelLine.x + (ScreenTexts::PanelLine.box.width - ext.width) * t.anchor / 2;
        top = t.y - ext.height / 2;
        break;
      case TextPlace::Centred:
        left = t.x - ext.width / 2;
        break;
      case TextPlace::TopLeft:
      case TextPlace::Widget:
        break;
    }
    canvas.printText(left + Margin, top + Margin, t.text);
    // Smoothing differs between the two details, so the union keeps the furthest reach of either.
    ink = unite(ink, scan(canvas.shown(), detail));
  }
  return ink;
}

// Drawn by a label of the window: top-aligned in its box, not clipped.
TextInk widgetInk(const FixedText& t, const QString& family) {
  QImage canvas(384 + 2 * Margin, 264 + 2 * Margin, QImage::Format_RGB32);
  canvas.fill(0xFF000000u);
  QFont font = QtSurface::windowFont(t.points, family);
  font.setBold(t.bold);
  font.setUnderline(t.underline);
  QPainter painter(&canvas);
  painter.setFont(font);
  painter.setPen(Qt::white);
  const Qt::Alignment align = (t.anchor == 2 ? Qt::AlignRight : Qt::AlignLeft) |
                              QtLabel::VerticalPlace(font, t.box.height);
  // Clipping would cut off the very ink that is to be measured outside the box.
  painter.drawText(QRect(t.box.x + Margin, t.box.y + Margin, t.box.width, t.box.height),
                   static_cast<int>(align) | Qt::TextDontClip | Qt::TextSingleLine,
                   QString::fromStdString(t.text));
  painter.end();
  return scan(canvas);
}

}  // namespace

TextInk InkOf(const FixedText& text, const QString& family) {
  return text.place == TextPlace::Widget ? widgetInk(text, family) : pictureInk(text, family);
}

// Corners are inclusive, hence the - 1: a box at x 10, 50 wide, ends at 59, so ink to 58 with a
// halo of 3 reaches 61 and overflows by 2.
Sides OverflowSides(const FixedText& t, const TextInk& ink) {
  if (!ink.any) return {};
  return {std::max(0, t.box.x - (ink.left - t.halo)),
          std::max(0, (ink.right + t.halo) - (t.box.x + t.box.width - 1)),
          std::max(0, t.box.y - (ink.top - t.halo)),
          std::max(0, (ink.bottom + t.halo) - (t.box.y + t.box.height - 1))};
}

int Overflow(const FixedText& t, const TextInk& ink) {
  const Sides s = OverflowSides(t, ink);
  return std::max({s.left, s.right, s.top, s.bottom});
}

QString MissingGlyphs(const FixedText& text, const QString& family) {
  // The faces themselves, without the fallbacks fontconfig would add.
  std::vector<QRawFont> faces;
  for (const QString& name : family.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    faces.push_back(QRawFont::fromFont(QtSurface::fontForPoints(text.points, name)));
  }
  QString missing;
  // Whole code points are tested, so a surrogate pair is one character. One that is missing is
  // listed each time it occurs.
  for (char32_t c : QString::fromStdString(text.text).toUcs4()) {
    const bool drawn = std::any_of(faces.begin(), faces.end(),
                                   [c](const QRawFont& f) { return f.supportsCharacter(c); });
    if (!drawn) missing.append(QString::fromUcs4(&c, 1));
  }
  return missing;
}

}  // namespace TextFit
}  // namespace morvane
