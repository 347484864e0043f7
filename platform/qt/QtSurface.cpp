/*
 * Draws into a picture kept in client pixels and, when a detail factor is set, repeats the drawing
 * in an enlarged copy, which is the one the window shows. Fills, outlines and text run inside
 * watched(), which compares the pixels before and after and reports the part that changed; a copy
 * into a detailed picture finds its change while writing. The last text's place and the pixels
 * under it are shared state: fills and copies over it, a load or a new factor must drop it, or
 * printText would put back stale pixels.
 */
#include "platform/qt/QtSurface.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

namespace morvane {

namespace {

// Format_RGB32 expects 0xFF in the top byte, and comparing whole 32-bit pixels, as combineRow and
// changedSince do, works only while that byte is the same in both pictures.
constexpr std::uint32_t kOpaque = 0xFF000000u;

// &HBBGGRR to Qt's 0xAARRGGBB.
std::uint32_t toArgb(Color c) {
  // Red moves from the low byte to the third and blue the other way: pure red, &H0000FF, becomes
  // 0xFFFF0000.
  return kOpaque | (static_cast<std::uint32_t>(redOf(c)) << 16) |
         (static_cast<std::uint32_t>(greenOf(c)) << 8) | static_cast<std::uint32_t>(blueOf(c));
}

Color fromArgb(std::uint32_t argb) {
  return makeColor(static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                   static_cast<int>(argb & 0xFF));
}

// The picture `from`, which has `was` device pixels for each client pixel
// across and down, with `factor`: each device pixel takes the one at the
// same place in the old, so that every client pixel that was one block of
// one colour stays one.
QImage rescaled(const QImage& from, int was, int factor) {
  // Dividing before multiplying gives whole client pixels: 20 device pixels at 2 for each client
  // pixel are 10, and at factor 3 become 30.
  QImage to(from.width() / was * factor, from.height() / was * factor, QImage::Format_RGB32);
  const std::size_t rowBytes = static_cast<std::size_t>(to.width()) * sizeof(std::uint32_t);
  for (int y = 0; y < to.height(); ++y) {
    auto* d = reinterpret_cast<std::uint32_t*>(to.scanLine(y));
    // When two rows come from the same source row, the one just finished is copied. From 2 to 3,
    // rows 0, 1 and 2 read source rows 0, 0 and 1, so row 1 is such a copy.
    if (y > 0 && (y * was / factor) == ((y - 1) * was / factor)) {
      std::memcpy(d, to.constScanLine(y - 1), rowBytes);
      continue;
    }
    const auto* s = reinterpret_cast<const std::uint32_t*>(from.constScanLine(y * was / factor));
    if (was == 1) {
      for (int x = 0; x < from.width(); ++x) std::fill_n(d + x * factor, factor, s[x]);
    } else {
      // Reducing skips source pixels without averaging them: from 3 to 2, columns 0 and 1 read 0
      // and 1, and source column 2 is dropped.
      for (int x = 0; x < to.width(); ++x) d[x] = s[x * was / factor];
    }
  }
  return to;
}

}  // namespace

// A negative size counts as 0. The picture is then null, with width and height 0, and later fills
// and copies are clipped away.
QtSurface::QtSurface(int width, int height, Color fill)
    : image_(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32) {
  image_.fill(toArgb(fill));
}

bool QtSurface::load(const std::string& path) {
  QImage loaded;
  if (!loaded.load(QString::fromStdString(path))) return false;
  image_ = loaded.convertToFormat(QImage::Format_RGB32);
  // The new picture has no smoothed text of its own, so its detail starts as plain blocks. It must
  // be rebuilt here, since the size may differ and the drawing code indexes detail_ by image_'s
  // size times the factor.
  if (detailFactor_ > 0) detail_ = rescaled(image_, 1, detailFactor_);
  lastText_.reset();
  if (onChange_ && !image_.isNull()) onChange_(image_.rect());
  return true;
}

QString QtSurface::chooseFaces(const QString& wanted, const QStringList& installed,
                               const QStringList& japanese, QString& missing) {
  QStringList faces;
  QStringList absent;
  for (const QString& face : wanted.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    // A face that several foundries provide is listed as "name [foundry]".
    const bool present = std::any_of(installed.begin(), installed.end(), [&](const QString& f) {
      // The blank and bracket in the prefix keep a face from matching a longer name: "Foo" matches
      // "Foo [x]" but not "Foo Bar".
      return f == face || f.startsWith(face + QStringLiteral(" ["));
    });
    (present ? faces : absent).append(face);
  }
  // The result stays empty when there is no Japanese family either, and Qt then picks its default
  // face. The missing list is filled in whichever way the choice falls.
  if (faces.isEmpty() && !japanese.isEmpty()) faces.append(japanese.front());
  missing = absent.join(QStringLiteral(", "));
  return faces.join(QLatin1Char(','));
}

QString QtSurface::fontFamily() {
  // The static makes the choice, and prints the message, on the first call only. Faces installed
  // later are not seen, and the font database needs the application object to exist by then.
  static const QString family = [] {
    QString missing;
    const QString chosen =
        chooseFaces(QString::fromUtf8(MORVANE_FONT_FAMILY), QFontDatabase::families(),
                    QFontDatabase::families(QFontDatabase::Japanese), missing);
    if (!missing.isEmpty()) {
      std::fprintf(stderr, "morvane: font not installed: %s (packages %s); using %s\n",
                   missing.toUtf8().constData(), MORVANE_FONT_PACKAGES,
                   chosen.isEmpty() ? "the default face" : chosen.toUtf8().constData());
    }
    return chosen;
  }();
  return family;
}

namespace {
// Read when windowFont() makes a font, so fonts already handed out keep the strategy they were
// made with.
bool smoothText = true;
}  // namespace

void QtSurface::setSmoothText(bool smooth) { smoothText = smooth; }

QFont QtSurface::fontForPoints(double points) { return fontForPoints(points, fontFamily()); }

QFont QtSurface::fontForPoints(double points, const QString& family) {
  QFont font;
  // "Latin face,Japanese face": each character from the first that has it.
  font.setFamilies(family.split(QLatin1Char(','), Qt::SkipEmptyParts));
  // 9 points are 9 * 96 / 72 = 12 pixels. The size is kept at 1 or more because Qt refuses a pixel
  // size of 0 or less.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0))));
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

QFont QtSurface::windowFont(double points) { return windowFont(points, fontFamily()); }

QFont QtSurface::windowFont(double points, const QString& family) {
  QFont font = fontForPoints(points, family);
  // Smoothed, the faces keep their widths and read far better than drawn
  // in whole pixels, most of all at 12 px (docs/faces.md).
  if (smoothText) font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

void QtSurface::setFontFamily(const QString& family) {
  family_ = family;
  // Both fonts are derived from the family and are made again at the next use. Text already in the
  // picture stays as it was drawn.
  font_.reset();
  detailFont_.reset();
}

void QtSurface::setDetail(int factor) {
  factor = std::max(factor, 0);
  if (factor == detailFactor_) return;
  if (factor == 0) {
    detail_ = QImage();
  } else if (detailFactor_ == 0) {
    detail_ = rescaled(image_, 1, factor);
  } else {
    // Going from one factor to another starts from the old detail, not from image_, so text
    // already smoothed keeps its shape instead of falling back to whole-pixel glyphs.
    detail_ = rescaled(detail_, detailFactor_, factor);
  }
  detailFactor_ = factor;
  detailFont_.reset();
  // The remembered text holds its place and background in pixels of the old factor, which would be
  // wrong in the new detail.
  lastText_.reset();
  if (onChange_ && !image_.isNull()) onChange_(image_.rect());
}

// Both corners belong to the rectangle and may come in either order. This writes to the picture
// and the detail but reports nothing; the callers wrap it in watched().
void QtSurface::fillClipped(int x1, int y1, int x2, int y2, std::uint32_t argb) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, width() - 1);
  y2 = std::min(y2, height() - 1);
  if (x1 > x2) return;
  drawnOver(QRect(QPoint(x1, y1), QPoint(x2, y2)));
  for (int y = y1; y <= y2; ++y) {
    auto* line = reinterpret_cast<std::uint32_t*>(image_.scanLine(y));
    std::fill(line + x1, line + x2 + 1, argb);
  }
  const int f = detailFactor_;
  // Client columns 3 to 4 at factor 2 are device columns 6 to 9, hence the + 1 before multiplying.
  // Without a detail f is 0, both bounds are 0 and detail_ is not touched.
  for (int y = y1 * f; y < (y2 + 1) * f; ++y) {
    auto* line = reinterpret_cast<std::uint32_t*>(detail_.scanLine(y));
    std::fill(line + x1 * f, line + (x2 + 1) * f, argb);
  }
}

template <typename Draw>
void QtSurface::watched(QRect area, Draw&& draw) {
  area &= image_.rect();
  // The drawing still has to be done when nobody listens or the area lies outside the picture;
  // only the copy and the comparison are saved.
  if (!onChange_ || area.isEmpty()) {
    draw();
    return;
  }
  if (detailFactor_ > 0) {
    const int f = detailFactor_;
    const QRect detailArea(area.x() * f, area.y() * f, area.width() * f, area.height() * f);
    const QImage before = detail_.copy(detailArea);
    draw();
    const QRect changed = changedSince(detail_, before, detailArea.topLeft());
    if (!changed.isEmpty()) {
      // Division rounds down to the client pixel that holds each edge: at factor 2, device columns
      // 5 to 8 are reported as client columns 2 to 4.
      onChange_(QRect(QPoint(changed.left() / f, changed.top() / f),
                      QPoint(changed.right() / f, changed.bottom() / f)));
    }
    return;
  }
  const QImage before = image_.copy(area);
  draw();
  const QRect changed = changedSince(image_, before, area.topLeft());
  if (!changed.isEmpty()) onChange_(changed);
}

QRect QtSurface::changedSince(const QImage& now, const QImage& before, QPoint at) {
  const int w = before.width();
  int top = -1;
  int bottom = -1;
  int left = w;
  int right = -1;
  for (int y = 0; y < before.height(); ++y) {
    const auto* was = reinterpret_cast<const std::uint32_t*>(before.constScanLine(y));
    const auto* is = reinterpret_cast<const std::uint32_t*>(now.constScanLine(at.y() + y)) + at.x();
    // Equal rows are skipped here, which is also what lets the two searches below run without a
    // bounds check: a row that gets past this line has at least one differing pixel to stop them.
    if (std::memcmp(was, is, static_cast<std::size_t>(w) * sizeof(std::uint32_t)) == 0) continue;
    int l = 0;
    while (was[l] == is[l]) ++l;
    int r = w - 1;
    while (was[r] == is[r]) --r;
    if (top < 0) top = y;
    bottom = y;
    left = std::min(left, l);
    right = std::max(right, r);
  }
  if (top < 0) return {};
  return QRect(at.x() + left, at.y() + top, right - left + 1, bottom - top + 1);
}

void QtSurface::fillRect(int x1, int y1, int x2, int y2, Color c) {
  // The corners are ordered for watched() as well, because a QRect with swapped corners counts as
  // empty and the change would go unreported.
  watched(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2))),
          [&] { fillClipped(x1, y1, x2, y2, toArgb(c)); });
}

void QtSurface::outlineRect(int x1, int y1, int x2, int y2, Color c) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const std::uint32_t argb = toArgb(c);
  // One watched() around all four sides gives a single report for the outline. A side outside the
  // picture is clipped away by fillClipped, not moved to the picture's edge.
  watched(QRect(QPoint(x1, y1), QPoint(x2, y2)), [&] {
    fillClipped(x1, y1, x2, y1, argb);
    fillClipped(x1, y2, x2, y2, argb);
    fillClipped(x1, y1, x1, y2, argb);
    fillClipped(x2, y1, x2, y2, argb);
  });
}

namespace {

// Clips a w x h block copied from (sx, sy) of a source to (dx, dy) to both
// pictures, moving both corners together; false when nothing is left.
bool clipBlock(int& dx, int& dy, int& w, int& h, int& sx, int& sy, QSize into, QSize from) {
  // Cutting the left of the target moves the source along with it: dx -3, sx 0, w 10 becomes dx 0,
  // sx 3, w 7. The source is tested afterwards, with its corner already moved. The arguments are
  // changed even when the result is false.
  if (dx < 0) {
    sx -= dx;
    w += dx;
    dx = 0;
  }
  if (dy < 0) {
    sy -= dy;
    h += dy;
    dy = 0;
  }
  if (sx < 0) {
    dx -= sx;
    w += sx;
    sx = 0;
  }
  if (sy < 0) {
    dy -= sy;
    h += sy;
    sy = 0;
  }
  w = std::min({w, into.width() - dx, from.width() - sx});
  h = std::min({h, into.height() - dy, from.height() - sy});
  return w > 0 && h > 0;
}

// Combines n pixels of s into d; returns the first and last that changed,
// or -1 for both.
std::pair<int, int> combineRow(RasterOp op, const std::uint32_t* s, std::uint32_t* d, int n) {
  int first = -1;
  int last = -1;
  switch (op) {
    case RasterOp::Copy: {
      // RGB32 pixels always carry an opaque alpha byte.
      if (std::memcmp(d, s, static_cast<std::size_t>(n) * sizeof(std::uint32_t)) == 0) break;
      first = 0;
      while (s[first] == d[first]) ++first;
      last = n - 1;
      while (s[last] == d[last]) --last;
      std::memcpy(d + first, s + first,
                  static_cast<std::size_t>(last - first + 1) * sizeof(std::uint32_t));
      break;
    }
    case RasterOp::And:
    case RasterOp::Xor:
      for (int x = 0; x < n; ++x) {
        // The xor of two opaque pixels clears the top byte, so it is set again: a pixel combined
        // with itself gives 0xFF000000, opaque black.
        const std::uint32_t v = (op == RasterOp::And ? (d[x] & s[x]) : (d[x] ^ s[x])) | kOpaque;
        if (v == d[x]) continue;
        if (first < 0) first = x;
        last = x;
        d[x] = v;
      }
      break;
  }
  return {first, last};
}

}  // namespace

void QtSurface::blit(int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
                     RasterOp op) {
  if (!clipBlock(dx, dy, w, h, sx, sy, QSize(width(), height()), QSize(src.width(), src.height()))) {
    return;
  }
  // The source block as it was before any of it is overwritten.
  const auto* qsrc = dynamic_cast<const QtSurface*>(&src);
  const int f = detailFactor_;
  // The detailed source: another picture's own detail at this factor, read
  // in place, or a block made for it.
  QImage madeDetail;
  const QImage* detailSource = nullptr;
  QPoint detailAt;
  if (f > 0) {
    if (qsrc != nullptr && qsrc != this && qsrc->detailFactor_ == f) {
      detailSource = &qsrc->detail_;
      detailAt = QPoint(sx * f, sy * f);
    } else {
      // Also taken when the source is this picture: the block must be a copy, or overlapping areas
      // would read pixels already written. madeDetail is declared outside the branch so that it
      // outlives the pointer to it.
      madeDetail = detailBlock(qsrc, src, sx, sy, w, h);
      detailSource = &madeDetail;
    }
  }
  QPoint blockAt(sx, sy);
  // sourceBlock may set blockAt to 0, 0, so blockAt is valid for this block only after the call.
  // Both sources are in hand before the first write below.
  const QImage block = sourceBlock(qsrc, src, blockAt, w, h);

  drawnOver(QRect(dx, dy, w, h));
  const auto combineClientPixels = [&] {
    for (int y = 0; y < h; ++y) {
      combineRow(op,
                 reinterpret_cast<const std::uint32_t*>(block.constScanLine(blockAt.y() + y)) +
                     blockAt.x(),
                 reinterpret_cast<std::uint32_t*>(image_.scanLine(dy + y)) + dx, w);
    }
  };
  if (f == 0) {
    watched(QRect(dx, dy, w, h), combineClientPixels);
    return;
  }
  // Here the client pixels are combined without watched(), because blitDetail makes the report;
  // watching both would call back twice for one copy.
  combineClientPixels();
  blitDetail(QRect(dx, dy, w, h), *detailSource, detailAt, op);
}

QImage QtSurface::sourceBlock(const QtSurface* qsrc, const Surface& src, QPoint& at, int w,
                              int h) const {
  // Returning the QImage shares its pixels instead of copying them, so `at` stays the corner in
  // the whole picture.
  if (qsrc != nullptr && qsrc != this) return qsrc->image_;
  const QPoint from = at;
  at = QPoint(0, 0);
  if (qsrc == this) return image_.copy(from.x(), from.y(), w, h);
  QImage block(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<std::uint32_t*>(block.scanLine(y));
    for (int x = 0; x < w; ++x) line[x] = toArgb(src.pixel(from.x() + x, from.y() + y));
  }
  return block;
}

void QtSurface::blitDetail(QRect area, const QImage& source, QPoint sourceAt, RasterOp op) {
  // What changed in the detail (what is shown) is found while it is
  // written, without a copy of it first.
  const int f = detailFactor_;
  int top = -1;
  int bottom = -1;
  // left starts past the last column and right before the first, so that the first changed row
  // sets both. They count device pixels from the area's left edge.
  int left = area.width() * f;
  int right = -1;
  for (int y = 0; y < area.height() * f; ++y) {
    const auto [first, last] = combineRow(
        op,
        reinterpret_cast<const std::uint32_t*>(source.constScanLine(sourceAt.y() + y)) +
            sourceAt.x(),
        reinterpret_cast<std::uint32_t*>(detail_.scanLine(area.y() * f + y)) + area.x() * f,
        area.width() * f);
    if (first < 0) continue;
    if (top < 0) top = y;
    bottom = y;
    left = std::min(left, first);
    right = std::max(right, last);
  }
  if (onChange_ && top >= 0) {
    // With factor 3, an area at x 10 and changes in device columns 4 to 7 give client columns 11
    // to 12.
    onChange_(QRect(QPoint(area.x() + left / f, area.y() + top / f),
                    QPoint(area.x() + right / f, area.y() + bottom / f)));
  }
}

QImage QtSurface::detailBlock(const QtSurface* src, const Surface& any, int sx, int sy, int w,
                              int h) const {
  const int f = detailFactor_;
  if (src != nullptr && src->detailFactor_ == f) return src->detail_.copy(sx * f, sy * f, w * f, h * f);
  if (src != nullptr && src->detailFactor_ > 0) {
    const int g = src->detailFactor_;
    // The block is cut out before scaling, so it starts on a client pixel's edge and the result is
    // w * f by h * f, whatever the two factors are.
    return rescaled(src->detail_.copy(sx * g, sy * g, w * g, h * g), g, f);
  }
  // Drawn in client pixels only: its blocks.
  QImage block(w, h, QImage::Format_RGB32);
  if (src != nullptr) {
    block = src->image_.copy(sx, sy, w, h);
  } else {
    for (int y = 0; y < h; ++y) {
      auto* line = reinterpret_cast<std::uint32_t*>(block.scanLine(y));
      for (int x = 0; x < w; ++x) line[x] = toArgb(any.pixel(sx + x, sy + y));
    }
  }
  return rescaled(block, 1, f);
}

void QtSurface::setFontSize(double points) {
  fontPoints_ = points;
  font_.reset();
  detailFont_.reset();
}

const QFont& QtSurface::font() const {
  // The returned reference is good until the size or the family is set again, which drops the
  // font.
  if (!font_) font_ = fontForPoints(fontPoints_, family_.isEmpty() ? fontFamily() : family_);
  return *font_;
}

void QtSurface::printText(double x, double y, const std::string& text) {
  if (text.empty()) return;
  const QFontMetricsF metrics(font(), &image_);
  // Glyphs stay within the rows of the text's box, give or take a line for
  // accents and descenders; any column may be reached by a wide text.
  const int line = static_cast<int>(std::ceil(metrics.height()));
  const int top = static_cast<int>(std::floor(y));
  // With a line of 15 and y 20, rows 5 to 50 are compared. A change outside these rows would be
  // drawn but not reported.
  watched(QRect(0, top - line, width(), 3 * line + 1), [&] {
    QPainter painter(&image_);
    painter.setFont(font());
    painter.setPen(QColor::fromRgb(toArgb(textColor_)));
    // drawText takes the baseline, while y is the top of the text's box, so the ascent is added.
    painter.drawText(QPointF(x, y + metrics.ascent()), QString::fromStdString(text));
    if (detailFactor_ == 0) return;
    // The same text smoothed at factor times the size, on the same baseline.
    const int f = detailFactor_;
    if (!detailFont_) {
      detailFont_ = font();
      // Starting from font()'s whole pixel size keeps the two texts in step: 12 pixels at factor 3
      // become 36.
      detailFont_->setPixelSize(font().pixelSize() * f);
      detailFont_->setStyleStrategy(
          static_cast<QFont::StyleStrategy>(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    }
    const QString shown = QString::fromStdString(text);
    const QPointF at(x * f, (y + metrics.ascent()) * f);
    QPainter detailed(&detail_);
    // The colour is not compared, so a recoloured label matches. Its old background is put back
    // first, since smoothed edges blended over the old glyphs would keep some of the old colour.
    if (lastText_ && lastText_->text == shown && lastText_->at == at &&
        lastText_->font == *detailFont_) {
      detailed.setCompositionMode(QPainter::CompositionMode_Source);
      detailed.drawImage(lastText_->area.topLeft(), lastText_->under);
      detailed.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else {
      // The bounding box is relative to the baseline's start, so it is moved to `at`, then widened
      // by one client pixel on each side and cut to the picture.
      const QRect area =
          QFontMetricsF(*detailFont_).boundingRect(shown).translated(at).toAlignedRect().adjusted(
              -f, -f, f, f) &
          detail_.rect();
      // The background is copied before the text is drawn below. One text is remembered, and
      // printing another replaces it.
      lastText_ = LastText{shown, at, *detailFont_, area, detail_.copy(area)};
    }
    detailed.setFont(*detailFont_);
    detailed.setPen(QColor::fromRgb(toArgb(textColor_)));
    detailed.drawText(at, shown);
  });
}

void QtSurface::drawnOver(const QRect& area) {
  const int f = detailFactor_;
  // The remembered area is in device pixels, so the client area is scaled before the test. Once
  // forgotten, the next print of that text takes what is there by then as its background.
  if (lastText_ &&
      lastText_->area.intersects(QRect(area.x() * f, area.y() * f, area.width() * f,
                                       area.height() * f))) {
    lastText_.reset();
  }
}

TextExtent QtSurface::measureText(const std::string& text) const {
  // Measured with the whole-pixel font, not the detail's, so a layout based on it does not change
  // with the factor. An empty text has width 0 but still a line's height.
  const QFontMetricsF metrics(font(), &image_);
  return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

Color QtSurface::pixel(int x, int y) const {
  // No colour made from three bytes is negative, so -1 cannot be mistaken for one.
  if (x < 0 || y < 0 || x >= width() || y >= height()) return -1;
  return fromArgb(reinterpret_cast<const std::uint32_t*>(image_.constScanLine(y))[x]);
}

}  // namespace morvane
