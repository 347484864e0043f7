/*
 * Gives tests a Surface that lives in memory and can be read back pixel by pixel. Fills and blits
 * are clipped to the surface before they reach px_ through set. Text leaves the pixels alone:
 * printText stores each call with the size and colour in force, and measureText asks the extent
 * rule at the current size, so both must be set before measuring or printing.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/Surface.h"

namespace morvane::test {

// One printText call with the font state in force at that moment.
struct Print {
  double x = 0;
  double y = 0;
  std::string text;
  double size = 0;
  Color colour = 0;
};

// An in-memory surface whose text is not rendered: prints are recorded, and
// text extents come from a rule the test sets.
class PixelSurface : public Surface {
 public:
  using ExtentRule = std::function<TextExtent(const std::string& text, double points)>;

  PixelSurface(int w, int h, Color fill = 0) : w_(w), h_(h), px_(static_cast<size_t>(w * h)) {
    fillRect(0, 0, w - 1, h - 1, fill);
  }

  // Default: 6 px a byte at 9 pt, scaled by size; height 4/3 of the size.
  ExtentRule extent = [](const std::string& text, double points) {
    // size() counts bytes, so あ with its three bytes is 18 px wide at 9 pt, where a Latin letter
    // is 6.
    return TextExtent{static_cast<double>(text.size()) * points * 2.0 / 3.0, points * 4.0 / 3.0};
  };
  std::vector<Print> prints;

  int width() const override { return w_; }
  int height() const override { return h_; }

  void fillRect(int x1, int y1, int x2, int y2, Color c) override {
    // The corners may come in either order, and both belong to the rectangle.
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // Clipping here keeps set within px_; a rectangle wholly outside gives an empty loop.
    for (int y = std::max(y1, 0); y <= std::min(y2, h_ - 1); ++y)
      for (int x = std::max(x1, 0); x <= std::min(x2, w_ - 1); ++x) set(x, y, c);
  }
  void outlineRect(int x1, int y1, int x2, int y2, Color c) override {
    fillRect(x1, y1, x2, y1, c);
    fillRect(x1, y2, x2, y2, c);
    fillRect(x1, y1, x1, y2, c);
    fillRect(x2, y1, x2, y2, c);
  }
  void blit(int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
            RasterOp op) override {
    // The source is read in full before anything is written, so a blit within one surface may
    // overlap itself. A negative size counts as 0 here and does not turn into a huge allocation.
    std::vector<std::uint32_t> block(static_cast<size_t>(std::max(w, 0) * std::max(h, 0)));
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        const Color s = src.pixel(sx + i, sy + j);
        // Marks a pixel outside src, which the second pass skips so that the target keeps its own.
        block[static_cast<size_t>(j * w + i)] = s < 0 ? 0xFFFFFFFFu : rgbOf(s);
      }
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        const std::uint32_t s = block[static_cast<size_t>(j * w + i)];
        const int x = dx + i, y = dy + j;
        if (s == 0xFFFFFFFFu || x < 0 || y < 0 || x >= w_ || y >= h_) continue;
        const std::uint32_t d = rgbOf(pixel(x, y));
        // And with white keeps the target and with black clears it to 0; Xor onto 0 then gives the
        // source colour itself.
        const std::uint32_t r = op == RasterOp::Copy ? s : op == RasterOp::And ? (d & s) : (d ^ s);
        set(x, y, static_cast<Color>(r));
      }
  }

  void setFontSize(double points) override { size_ = points; }
  double fontSize() const override { return size_; }
  void setTextColor(Color c) override { colour_ = c; }
  Color textColor() const override { return colour_; }
  void printText(double x, double y, const std::string& text) override {
    prints.push_back(Print{x, y, text, size_, colour_});
  }
  TextExtent measureText(const std::string& text) const override { return extent(text, size_); }

  Color pixel(int x, int y) const override {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return -1;
    return static_cast<Color>(px_[static_cast<size_t>(y * w_ + x)]);
  }

 private:
  // Does no range check, so callers must clip first.
  void set(int x, int y, Color c) { px_[static_cast<size_t>(y * w_ + x)] = rgbOf(c); }

  int w_;
  int h_;
  std::vector<std::uint32_t> px_;
  double size_ = 9;
  Color colour_ = 0;
};

}  // namespace morvane::test
