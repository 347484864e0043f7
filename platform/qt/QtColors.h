#pragma once

#include <QColor>
#include <QPalette>

#include "platform/Color.h"

namespace morvane {

// &HBBGGRR colours as Qt colours; the top byte is ignored.
namespace QtColors {

inline QColor toQColor(Color c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

// The program's own dialog windows (the About box) draw their fixed colours on
// the light 3-D face they were drawn for, whatever the desktop's palette: the
// face &HF0F0F0, black text, the 3-D highlight white, the light &HE3E3E3, the
// shadow &HA0A0A0 and the dark shadow &H696969.
inline QPalette dialogPalette() {
  const QColor face(0xF0, 0xF0, 0xF0);
  const QColor black(0, 0, 0);
  const QColor white(0xFF, 0xFF, 0xFF);
  QPalette p(black, face, white, QColor(0xA0, 0xA0, 0xA0), QColor(0xA0, 0xA0, 0xA0), black, white,
             white, face);
  p.setColor(QPalette::Midlight, QColor(0xE3, 0xE3, 0xE3));
  p.setColor(QPalette::Shadow, QColor(0x69, 0x69, 0x69));
  p.setColor(QPalette::Highlight, QColor(0x00, 0x78, 0xD7));
  p.setColor(QPalette::HighlightedText, white);
  p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
  p.setColor(QPalette::ToolTipText, black);
  p.setColor(QPalette::PlaceholderText, QColor(0x6D, 0x6D, 0x6D));
  const QColor grey(0x6D, 0x6D, 0x6D);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    p.setColor(QPalette::Disabled, role, grey);
  }
  return p;
}

}  // namespace QtColors
}  // namespace morvane
