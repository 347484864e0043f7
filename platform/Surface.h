#pragma once

#include <string>

#include "platform/Color.h"

namespace morvane {

enum class RasterOp { Copy, And, Xor };

struct TextExtent {
  double width = 0;
  double height = 0;
};

// A persistent 24-bit picture: the hidden pictures, the sprite sheet and the
// window's client area. All coordinates are whole pixels; operations are
// clipped to the surface. Text is UTF-8.
class Surface {
 public:
  virtual ~Surface() = default;

  virtual int width() const = 0;
  virtual int height() const = 0;

  // Fills the rectangle whose corners (x1, y1) and (x2, y2) both belong to it.
  virtual void fillRect(int x1, int y1, int x2, int y2, Color c) = 0;
  // A one-pixel outline of the rectangle with the corners (x1, y1), (x2, y2).
  virtual void outlineRect(int x1, int y1, int x2, int y2, Color c) = 0;
  // Combines the w x h block of src at (sx, sy) into this surface at (dx, dy):
  // Copy takes the source, And and Xor combine the RGB bits exactly.
  virtual void blit(int dx, int dy, int w, int h, const Surface& src, int sx, int sy,
                    RasterOp op) = 0;

  // Font size in points at 96 dpi (9 pt is a 12 px font); the size and the text
  // colour stay in force for all later text on this surface.
  virtual void setFontSize(double points) = 0;
  virtual double fontSize() const = 0;
  virtual void setTextColor(Color c) = 0;
  virtual Color textColor() const = 0;
  // Prints glyphs only, the top-left corner of the text's box at (x, y); the
  // pixels around the glyphs keep what was there.
  virtual void printText(double x, double y, const std::string& text) = 0;
  // Width and height in pixels of text at the current font size.
  virtual TextExtent measureText(const std::string& text) const = 0;

  virtual Color pixel(int x, int y) const = 0;
};

}  // namespace morvane
