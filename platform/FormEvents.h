#pragma once

#include "platform/MenuCommand.h"

namespace morvane {

// Mouse buttons and shift-state bits as the handlers receive them.
namespace MouseButton {
inline constexpr int Left = 1;
inline constexpr int Right = 2;
inline constexpr int Middle = 4;
}  // namespace MouseButton

namespace ShiftState {
inline constexpr int Shift = 1;
inline constexpr int Ctrl = 2;
inline constexpr int Alt = 4;
}  // namespace ShiftState

// Key codes are the desktop's virtual key codes: 13 Enter, 27 Esc, 37..40
// the arrows (left, up, right, down), 65..90 the letters.
namespace KeyCode {
inline constexpr int Enter = 13;
inline constexpr int Escape = 27;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
}  // namespace KeyCode

// The main window's events, in client-area pixels. The window calls them on
// its one thread; Form1 implements them.
class FormEvents {
 public:
  virtual ~FormEvents() = default;
  // Part of the client area was exposed and must be drawn again: the
  // rectangle at (x, y), width x height pixels. Drawing there reaches the
  // window inside that rectangle only.
  virtual void Form_Paint(int x, int y, int width, int height) = 0;
  virtual void Form_MouseDown(int button, int shift, int x, int y) = 0;
  virtual void Form_MouseUp(int button, int shift, int x, int y) = 0;
  virtual void Form_MouseMove(int button, int shift, int x, int y) = 0;
  // Key preview: runs before the focused control sees the key.
  virtual void Form_KeyDown(int keyCode, int shift) = 0;
  // The window is asked to close; false keeps it open.
  virtual bool Form_QueryUnload() = 0;
  virtual void Timer1_Timer() = 0;
  virtual void tmrIdentity_Timer() {}
  virtual void txtSpeak_KeyDown(int keyCode, int shift) = 0;
  // The "Menu(&M)" title opened.
  virtual void Mn_mnu_Click() = 0;
  virtual void Menu_Click(MenuCommand command, int index) = 0;
};

}  // namespace morvane
