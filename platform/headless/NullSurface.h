#pragma once

#include <string>

#include "platform/Surface.h"

namespace morvane {

// A picture of the given size that keeps no pixels: every drawing is
// dropped, every pixel reads as black and text measures nothing. For a
// program that runs the screens' procedures but shows nothing.
class NullSurface : public Surface {
 public:
  NullSurface(int width, int height) : width_(width), height_(height) {}

  int width() const override { return width_; }
  int height() const override { return height_; }
  void fillRect(int, int, int, int, Color) override {}
  void outlineRect(int, int, int, int, Color) override {}
  void blit(int, int, int, int, const Surface&, int, int, RasterOp) override {}
  void setFontSize(double points) override { fontSize_ = points; }
  double fontSize() const override { return fontSize_; }
  void setTextColor(Color c) override { textColor_ = c; }
  Color textColor() const override { return textColor_; }
  void printText(double, double, const std::string&) override {}
  TextExtent measureText(const std::string&) const override { return {}; }
  Color pixel(int, int) const override { return 0; }

 private:
  int width_;
  int height_;
  double fontSize_ = 9;
  Color textColor_ = 0;
};

}  // namespace morvane
