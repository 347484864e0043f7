#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <functional>
#include <optional>
#include <string>

#include "platform/Surface.h"

namespace morvane {

// A Surface kept in a QImage::Format_RGB32 picture. Every pixel's top byte is
// 0xFF; the raster operations act on the 24 colour bits only.
class QtSurface : public Surface {
 public:
  QtSurface(int width, int height, Color fill);

  // Replaces the picture with the PNG (or any format Qt reads) at path,
  // converted to RGB32. False, and the picture unchanged, when it cannot be
  // read.
  bool load(const std::string& path);

  // The picture in client pixels: the raster operations' truth, which
  // pixel() reads.
  const QImage& image() const { return image_; }

  // A window's picture keeps a detailed copy besides, factor x factor
  // device pixels for each client pixel, which the window shows: every
  // operation lands in both, the copies and fills as square blocks of the
  // factor, and text smoothed at factor times its size, where image() keeps
  // its glyphs in whole pixels. 0 (the default) keeps none. A new factor
  // enlarges or reduces what is there block by block; the next drawing of
  // a text draws it afresh.
  void setDetail(int factor);
  int detail() const { return detailFactor_; }
  // What the window shows: the detailed copy, or image() without one.
  const QImage& shown() const { return detailFactor_ > 0 ? detail_ : image_; }

  // Called after a drawing operation that changed pixels, with the bounding
  // rectangle of the pixels it changed, so that a window showing this
  // surface repaints only that; an operation that changes no pixel calls
  // nothing. Only a surface with a callback compares what it draws.
  void setChangeCallback(std::function<void(const QRect&)> callback) {
    onChange_ = std::move(callback);
  }

  int width() const override { return image_.width(); }
  int height() const override { return image_.height(); }

  void fillRect(int x1, int y1, int x2, int y2, Color c) override;
  void outlineRect(int x1, int y1, int x2, int y2, Color c) override;
  void blit(int dx, int dy, int w, int h, const Surface& src, int sx, int sy, RasterOp op) override;

  void setFontSize(double points) override;
  double fontSize() const override { return fontPoints_; }
  void setTextColor(Color c) override { textColor_ = c; }
  Color textColor() const override { return textColor_; }
  void printText(double x, double y, const std::string& text) override;
  TextExtent measureText(const std::string& text) const override;

  // The pixel's colour as &HBBGGRR; -1 outside the picture.
  Color pixel(int x, int y) const override;

  // The faces the program sets its text in, by family name, comma-separated
  // in the order they are tried for each character. A face that is not
  // installed is said once on stderr and left out; with none of them, any
  // face that shows Japanese.
  static QString fontFamily();
  // The faces of wanted ("a,b") found among the installed families, in
  // order; with none of them, the first Japanese family. missing names the
  // wanted faces that are not installed, comma-separated.
  static QString chooseFaces(const QString& wanted, const QStringList& installed,
                             const QStringList& japanese, QString& missing);
  // The font of the given size in points at 96 dpi, in fontFamily() or in
  // the given faces ("Latin face,Japanese face").
  static QFont fontForPoints(double points);
  static QFont fontForPoints(double points, const QString& family);
  // The same for the window's labels, text boxes and the About box: drawn
  // smoothed (antialiased), at the zoomed size; the pictures keep their
  // glyphs in whole pixels.
  static QFont windowFont(double points);
  static QFont windowFont(double points, const QString& family);
  // False draws the window's text in whole pixels too: for
  // tools/compare_text, which draws both ways side by side.
  static void setSmoothText(bool smooth);

  // Sets this picture's text in another family (the face measurement tool).
  void setFontFamily(const QString& family);

 private:
  void fillClipped(int x1, int y1, int x2, int y2, std::uint32_t rgb);
  // Runs draw, which changes pixels inside area only, and reports the part
  // of area whose pixels it changed (in the detailed copy, where there is
  // one: that is what is shown).
  template <typename Draw>
  void watched(QRect area, Draw&& draw);
  // The bounding rectangle of the pixels that differ from before, a copy of
  // the picture's block at `at`; empty when none does.
  static QRect changedSince(const QImage& now, const QImage& before, QPoint at);
  const QFont& font() const;
  // The detailed copy of src's w x h block at (sx, sy) in client pixels.
  QImage detailBlock(const QtSurface* src, const Surface& any, int sx, int sy, int w, int h) const;
  // The client pixels of the w x h block of src at `at`, as they are before
  // the copy writes any: another picture's own image, read in place, or a
  // block made for it (at then becomes its corner, 0, 0).
  QImage sourceBlock(const QtSurface* qsrc, const Surface& src, QPoint& at, int w, int h) const;
  // Combines the block of source at sourceAt into the detail over area (in
  // client pixels) and reports what it changed.
  void blitDetail(QRect area, const QImage& source, QPoint sourceAt, RasterOp op);

  // Forgets the last text's place when an operation draws over it.
  void drawnOver(const QRect& area);

  QImage image_;
  QImage detail_;
  int detailFactor_ = 0;
  // The last text drawn into the detail and what lay under it: the same
  // text printed again at the same place (a label recoloured) is drawn
  // over that, not blended over itself.
  struct LastText {
    QString text;
    QPointF at;
    QFont font;
    QRect area;  // in the detail's pixels
    QImage under;
  };
  std::optional<LastText> lastText_;
  double fontPoints_ = 9;
  QString family_;  // empty: fontFamily()
  mutable std::optional<QFont> font_;  // made on first use: it needs the application
  std::optional<QFont> detailFont_;    // font_ smoothed at the detail's factor
  Color textColor_ = 0;
  std::function<void(const QRect&)> onChange_;
};

}  // namespace morvane
