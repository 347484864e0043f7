/*
 * Wraps a surface so that a test can tell how much was drawn and not just what came out. Drawing
 * and queries pass through unchanged; blit and printText first update public counters, which start
 * at zero and are not reset here. Only calls made through the wrapper count, not those made on the
 * inner surface directly.
 */
#pragma once

#include <string>

#include "platform/Surface.h"

namespace morvane::test {

// Hands every call on to another surface and counts the rectangle copies and
// text prints made onto it.
class CountingSurface : public Surface {
 public:
  explicit CountingSurface(Surface& inner) : inner_(inner) {}

  int blits = 0;
  int prints = 0;
  int lastBlitW = 0;
  int lastBlitH = 0;
  // Address of the last source, for comparison; it is not owned and may outlive the surface it
  // points to.
  const Surface* lastSource = nullptr;

  int width() const override { return inner_.width(); }
  int height() const override { return inner_.height(); }
  void fillRect(int x1, int y1, int x2, int y2, Color c) override {
    inner_.fillRect(x1, y1, x2, y2, c);
  }
  void outlineRect(int x1, int y1, int x2, int y2, Color c) override {
    inner_.outlineRect(x1, y1, x2, y2, c);
  }
  void blit(int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
            RasterOp op) override {
    ++blits;
    lastBlitW = w;
    lastBlitH = h;
    lastSource = &src;
    inner_.blit(dx, dy, w, h, src, sx, sy, op);
  }
  void setFontSize(double points) override { inner_.setFontSize(points); }
  double fontSize() const override { return inner_.fontSize(); }
  void setTextColor(Color c) override { inner_.setTextColor(c); }
  Color textColor() const override { return inner_.textColor(); }
  void printText(double x, double y, const std::string& text) override {
    ++prints;
    inner_.printText(x, y, text);
  }
  TextExtent measureText(const std::string& text) const override {
    return inner_.measureText(text);
  }
  Color pixel(int x, int y) const override { return inner_.pixel(x, y); }

 private:
  // Held by reference, so the inner surface must outlive this one.
  Surface& inner_;
};

}  // namespace morvane::test
