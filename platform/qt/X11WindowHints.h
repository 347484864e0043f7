#pragma once

class QWidget;

namespace morvane {

// Hints to the X11 window manager that Qt's window flags cannot express. Off
// X11 (offscreen, Wayland) they do nothing.
namespace X11WindowHints {

// Asks every EWMH window manager to leave the window out of taskbars and
// pagers (_NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER). Call it
// each time before the window is mapped, from its show event: Qt keeps the
// states it finds on the window when it maps it, and the window manager drops
// them when the window is withdrawn.
void skipTaskbar(QWidget* window);

}  // namespace X11WindowHints
}  // namespace morvane
