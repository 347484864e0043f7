#include "screens/Drawing.h"

#include <cmath>
#include <cstdint>

#include "platform/Utf8Text.h"
#include "platform/WindowLayout.h"
#include "screens/Sprites.h"

namespace morvane {

namespace {

// Whole pixels of a measured extent, taken to the nearest whole number.
int nearestWhole(double v) { return static_cast<int>(std::lround(v)); }

// Integer division that rounds toward minus infinity.
int floorDiv(int a, int b) {
  int q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

Drawing::Drawing(MatchState& s, Ports& ports) : s_(s), p_(ports) {}

void Drawing::DrawLabel(int x, int y, int anchor, double size, Color colour,
                        const std::string& text) {
  Surface& back = *p_.picBack;
  back.setFontSize(size);
  back.setTextColor(colour + PaletteFlag);
  const TextExtent ext = back.measureText(text);
  // Whole pixels first, then halved with the remainder dropped.
  const int w = nearestWhole(ext.width * anchor);
  const int h = nearestWhole(ext.height);
  const int left = x - w / 2;
  const int top = y - h / 2;
  back.printText(left, top, text);
}

void Drawing::Print(const ScreenText& label, Color colour, int dx, int dy) {
  Print(label, colour, label.text, dx, dy);
}

void Drawing::Print(const ScreenText& label, Color colour, const std::string& text, int dx,
                    int dy) {
  DrawLabel(label.x + dx, label.y + dy, label.anchor, label.points, colour, text);
}

void Drawing::ShowButtons(int mask) {
  Surface& back = *p_.picBack;
  Surface& action = *p_.picAction;
  s_.ButtonCount = 0;
  for (int i = 0; i < 5; ++i) {
    if ((mask >> i) & 1) {
      back.blit(192 - Sprites::ButtonWidth * s_.ButtonCount, 160, Sprites::ButtonWidth,
                Sprites::ButtonHeight, *p_.picChara, Sprites::ButtonX(i), Sprites::ButtonY,
                RasterOp::Copy);
      ++s_.ButtonCount;
    }
  }
  // Strip s outlines button s - 1; strip 0 is the plain bar (its outline lies
  // outside the 96 columns that are read).
  for (int s = 0; s < 3; ++s) {
    action.blit(0, 24 * s, 96, 24, back, 144, 160, RasterOp::Copy);
    action.outlineRect(96 - 48 * s, 24 * s, 143 - 48 * s, 24 * s + 23, 0xFFFFFF);
  }
}

void Drawing::MaskedDraw(Surface& dst, int x, int y, int imageX, int imageY, int maskX, int maskY,
                         int w, int h) {
  dst.blit(x, y, w, h, *p_.picChara, maskX, maskY, RasterOp::And);
  dst.blit(x, y, w, h, *p_.picChara, imageX, imageY, RasterOp::Xor);
}

void Drawing::WaitFrame(int ms) {
  s_.Mode = Mode::Busy;
  p_.pump->frameDue(static_cast<std::uint32_t>(s_.LastTick));
  const std::uint32_t frame = ms > 0 ? static_cast<std::uint32_t>(ms) : 0u;
  std::uint32_t now = 0;
  std::uint32_t d = 0;
  for (;;) {
    now = p_.clock->tickCount();
    p_.pump->processPendingEvents();
    // A handler may have moved LastTick meanwhile: read it after the events.
    const auto last = static_cast<std::uint32_t>(s_.LastTick);
    d = now - last;
    if (d >= frame) break;
    p_.pump->waitForEvents(last + frame);
  }
  const auto last = static_cast<std::uint32_t>(s_.LastTick);
  if (d > 2 * frame) {
    s_.LastTick = static_cast<std::int32_t>(now);
  } else {
    s_.LastTick = static_cast<std::int32_t>(last + frame);
  }
}

int Drawing::ButtonIndexAt(int x, int y) {
  if (y > 159 && y < WindowLayout::PlayArea.height) {
    return floorDiv(WindowLayout::PlayArea.width - 1 - x, 48);
  }
  return Hover::None;
}

std::string Drawing::Fitted(const Surface& surface, const std::string& text, int width) {
  if (surface.measureText(text).width <= width) return text;
  static const std::string kEllipsis = "\u2026";
  std::string kept = text;
  while (!kept.empty()) {
    // Back to the start of the last character, then drop it.
    std::size_t last = kept.size() - 1;
    while (last > 0 && Utf8Text::IsContinuation(kept[last])) --last;
    kept.erase(last);
    if (surface.measureText(kept + kEllipsis).width <= width) break;
  }
  return kept + kEllipsis;
}

}  // namespace morvane
