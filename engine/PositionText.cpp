/*
 * Writes a position as text and reads it back, both walking Cells::All so that character i means
 * the same cell either way.
 */
#include "engine/PositionText.h"

namespace morvane::engine {

std::string ToText(const Position& p) {
  std::string text;
  for (const CellPos& c : Cells::All) {
    const Bits b = One(BitOf(c.x, c.y));
    text += (p.own & b) ? 'x' : (p.other & b) ? 'o' : (NeutralBits & b) ? '*' : '.';
  }
  if (p.afterPass) text += 'p';
  return text;
}

std::optional<Position> FromText(std::string_view text) {
  Position p;
  if (text.size() == Cells::Count + 1 && text.back() == 'p') {
    p.afterPass = true;
    text.remove_suffix(1);
  }
  // Checked after the 'p' is cut off, so the loop can index all 91 cells.
  if (text.size() != Cells::Count) return std::nullopt;
  for (int i = 0; i < Cells::Count; ++i) {
    const int bit = BitOf(Cells::All[i].x, Cells::All[i].y);
    const bool centre = bit == NeutralBit;
    switch (text[i]) {
      case 'x':
        p.own |= One(bit);
        break;
      case 'o':
        p.other |= One(bit);
        break;
      case '.':
        break;
      case '*':
        if (!centre) return std::nullopt;
        break;
      default:
        return std::nullopt;
    }
    // The switch takes 'x', 'o' and '.' on any cell, so the centre is held to '*' here.
    if (centre && text[i] != '*') return std::nullopt;
  }
  // The text has no mark for an ended match, so this comes from the discs alone.
  p.ended = p.own == 0 || p.other == 0 || (p.own | p.other) == DiscCells;
  return p;
}

}  // namespace morvane::engine
