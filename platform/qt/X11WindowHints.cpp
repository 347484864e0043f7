/*
 * Talks to the X server over Qt's own xcb connection to read a window's frame and to add two
 * window states. Every public function asks connection() for it and gives up without one. A native
 * event filter can pass events to isFrameChange and, when it says yes, call frameExtents; both use
 * the atom that frameExtentsAtom keeps. skipTaskbar stands apart: it reads the state list, extends
 * it and writes it back.
 */
#include "platform/qt/X11WindowHints.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QWidget>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace morvane::X11WindowHints {

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  if (reply == nullptr) return XCB_ATOM_NONE;
  const xcb_atom_t result = reply->atom;
  std::free(reply);
  return result;
}

xcb_connection_t* connection() {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                 : nullptr;
  return x11 != nullptr ? x11->connection() : nullptr;
}

// Keeps the atom for the connection last seen, so that isFrameChange costs no round trip to the
// server for each property event. Another connection makes it ask again.
xcb_atom_t frameExtentsAtom(xcb_connection_t* c) {
  static xcb_connection_t* known = nullptr;
  static xcb_atom_t value = XCB_ATOM_NONE;
  if (c != known) {
    value = atom(c, "_NET_FRAME_EXTENTS");
    known = c;
  }
  return value;
}

}  // namespace

std::optional<QMargins> frameExtents(QWidget* window) {
  xcb_connection_t* c = connection();
  // winId() would create a native window for a widget that has none, so the created state is
  // tested before it.
  if (c == nullptr || window == nullptr || !window->testAttribute(Qt::WA_WState_Created)) {
    return std::nullopt;
  }
  const xcb_atom_t extents = frameExtentsAtom(c);
  if (extents == XCB_ATOM_NONE) return std::nullopt;
  const auto id = static_cast<xcb_window_t>(window->winId());
  std::optional<QMargins> result;
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(c, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4);
  if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
    if (reply->type == XCB_ATOM_CARDINAL && reply->format == 32 &&
        xcb_get_property_value_length(reply) == 16) {
      // left, right, top, bottom
      const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
      // QMargins takes left, top, right, bottom, hence v[2] before v[1]: the property 1, 2, 30, 4
      // becomes QMargins(1, 30, 2, 4).
      result = QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                        static_cast<int>(v[3]));
    }
    std::free(reply);
  }
  return result;
}

bool isFrameChange(const QByteArray& eventType, void* message, QWidget* window) {
  if (eventType != "xcb_generic_event_t" || message == nullptr || window == nullptr ||
      !window->testAttribute(Qt::WA_WState_Created)) {
    return false;
  }
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit marks an event sent by a client with SendEvent; without the mask such a notify,
  // 0x9C instead of 0x1C, would be missed.
  if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
  const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
  xcb_connection_t* c = connection();
  return c != nullptr && property->window == static_cast<xcb_window_t>(window->winId()) &&
         property->atom == frameExtentsAtom(c);
}

void skipTaskbar(QWidget* window) {
  // The qualified name is needed: the new variable already hides the function in its own
  // initializer.
  xcb_connection_t* connection = X11WindowHints::connection();
  if (connection == nullptr || window == nullptr) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
  const xcb_atom_t wanted[2] = {atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
  if (state == XCB_ATOM_NONE || wanted[0] == XCB_ATOM_NONE || wanted[1] == XCB_ATOM_NONE) return;

  // The states already set stay.
  std::vector<xcb_atom_t> states;
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 1024);
  if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr)) {
    if (reply->type == XCB_ATOM_ATOM && reply->format == 32) {
      const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
      states.assign(values, values + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
  }
  // A state already in the list is not added twice, so a call at each show leaves the list at the
  // same length.
  for (xcb_atom_t a : wanted) {
    bool present = false;
    for (xcb_atom_t s : states) present = present || s == a;
    if (!present) states.push_back(a);
  }
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                      static_cast<std::uint32_t>(states.size()), states.data());
  xcb_flush(connection);
}

}  // namespace morvane::X11WindowHints
