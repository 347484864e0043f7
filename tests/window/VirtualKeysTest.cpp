/*
 * Checks the translation of Qt's keys, modifiers and mouse buttons into the integer codes and bit
 * masks that the form's handlers receive.
 */
#include "platform/qt/VirtualKeys.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

struct KeyCase {
  int qtKey;
  Qt::KeyboardModifiers modifiers;
  int code;
};

TEST(VirtualKeysTest, QtKeysMapToTheDesktopsCodes) {
  // The modifier matters for digits: 0 and 9 of the main row give 48 and 57, while 5 on the keypad
  // gives 101. Percent is code 37 in Qt, the desktop's Left arrow, so it has to come out as 53,
  // the code of the 5 key.
  const KeyCase cases[] = {
      {Qt::Key_Return, Qt::NoModifier, 13},
      {Qt::Key_Enter, Qt::KeypadModifier, 13},
      {Qt::Key_Escape, Qt::NoModifier, 27},
      {Qt::Key_Left, Qt::NoModifier, 37},
      {Qt::Key_Up, Qt::AltModifier, 38},
      {Qt::Key_Right, Qt::NoModifier, 39},
      {Qt::Key_Down, Qt::NoModifier, 40},
      {Qt::Key_A, Qt::NoModifier, 65},
      {Qt::Key_Z, Qt::ShiftModifier, 90},
      {Qt::Key_0, Qt::NoModifier, 48},
      {Qt::Key_9, Qt::NoModifier, 57},
      {Qt::Key_5, Qt::KeypadModifier, 101},
      {Qt::Key_F1, Qt::NoModifier, 112},
      {Qt::Key_Space, Qt::NoModifier, 32},
      // Symbols whose Qt codes equal the arrows' and Esc's desktop codes
      // must not pose as them.
      {Qt::Key_Percent, Qt::ShiftModifier, 53},
      {Qt::Key_Ampersand, Qt::ShiftModifier, 55},
      {Qt::Key_Apostrophe, Qt::NoModifier, 222},
      {Qt::Key_ParenLeft, Qt::ShiftModifier, 57},
      {Qt::Key_Comma, Qt::NoModifier, 188},
      {Qt::Key_unknown, Qt::NoModifier, 0},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(VirtualKeys::FromQtKey(c.qtKey, c.modifiers), c.code) << std::hex << c.qtKey;
  }
}

TEST(VirtualKeysTest, ModifiersAndButtonsGiveTheirBits) {
  EXPECT_EQ(VirtualKeys::ShiftBits(Qt::NoModifier), 0);
  // Shift is 1, Control 2 and Alt 4, so Shift with Alt gives 5. The keypad flag adds no bit.
  EXPECT_EQ(VirtualKeys::ShiftBits(Qt::ShiftModifier | Qt::AltModifier), 5);
  EXPECT_EQ(VirtualKeys::ShiftBits(Qt::ControlModifier | Qt::KeypadModifier), 2);
  EXPECT_EQ(VirtualKeys::ButtonBits(Qt::LeftButton), 1);
  EXPECT_EQ(VirtualKeys::ButtonBits(Qt::RightButton), 2);
  // Left is 1, right 2 and middle 4; a button outside these three, such as Back, gives 0.
  EXPECT_EQ(VirtualKeys::ButtonBits(Qt::MiddleButton | Qt::LeftButton), 5);
  EXPECT_EQ(VirtualKeys::ButtonBits(Qt::BackButton), 0);
}

}  // namespace
}  // namespace morvane
