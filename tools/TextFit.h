#pragma once

#include <QString>

#include "tools/FixedTexts.h"

namespace morvane {

// The pixels a text covers when it is drawn as the program draws it, in the
// coordinates of its box; corners inclusive.
struct TextInk {
  bool any = false;
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// Measuring fixed texts in a face. Needs a QGuiApplication.
namespace TextFit {

// Draws the text alone, placed as its screen places it, in the family.
TextInk InkOf(const FixedText& text, const QString& family);
// How many pixels the ink, grown by the halo, reaches past each side of the
// box (0 where it stays inside). No ink fits.
struct Sides {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};
Sides OverflowSides(const FixedText& text, const TextInk& ink);
// The worst of the four; 0 when the text fits.
int Overflow(const FixedText& text, const TextInk& ink);
// The characters of the text that the family has no glyph for.
QString MissingGlyphs(const FixedText& text, const QString& family);

}  // namespace TextFit
}  // namespace morvane
