#pragma once

#include <QMargins>
#include <optional>

class QByteArray;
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

// The frame that the window manager has put around the window, as it tells
// in _NET_FRAME_EXTENTS; nothing off X11 or before it has framed the window.
std::optional<QMargins> frameExtents(QWidget* window);

// Whether an event that a native event filter receives tells that the window
// manager has set or changed the frame of the window.
bool isFrameChange(const QByteArray& eventType, void* message, QWidget* window);

}  // namespace X11WindowHints
}  // namespace morvane
