#pragma once

#include <Qt>

namespace morvane {

// The desktop's virtual key codes for Qt's keys: 13 Enter, 27 Esc, 37..40 the
// arrows, 48..57 the digits, 65..90 the letters. Shifted symbols give the code
// of the key that carries them on a US layout; keys without a code give 0.
namespace VirtualKeys {

int FromQtKey(int qtKey, Qt::KeyboardModifiers modifiers);
// Bits 1 Shift, 2 Ctrl, 4 Alt.
int ShiftBits(Qt::KeyboardModifiers modifiers);
// Bits 1 left, 2 right, 4 middle.
int ButtonBits(Qt::MouseButtons buttons);

}  // namespace VirtualKeys
}  // namespace morvane
