/*
 * Asks the X11 window manager to bring another program's top-level window to the front, found by
 * its exact title or by its process id. Both public functions borrow Qt's own XCB connection, read
 * the root window's _NET_CLIENT_LIST, test each client with a predicate and send a
 * _NET_ACTIVE_WINDOW message for the first match only. Every xcb reply is released through a
 * unique_ptr that calls free. Built without XCB support, both functions just return false.
 */
#include "gui/x11_windows.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#if defined(TAVOLIN_HAVE_XCB) && QT_CONFIG(xcb)
#define TAVOLIN_X11_ACTIVATION 1
#include <xcb/xcb.h>
#endif

namespace tv::gui {

#ifdef TAVOLIN_X11_ACTIVATION
namespace {

// xcb hands out replies allocated with malloc that the caller must free, so Reply releases them
// with std::free.
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  // only_if_exists is 1, so an atom the server does not know is not created and the lookup yields
  // XCB_ATOM_NONE.
  const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 1, static_cast<uint16_t>(std::string(name).size()), name), nullptr));
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// A property of a window as bytes (at most 64 KiB); empty when it has none.
std::string PropertyBytes(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
  const Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 16384), nullptr));
  if (!reply) return {};
  const int length = xcb_get_property_value_length(reply.get());
  if (length <= 0) return {};
  return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                     static_cast<size_t>(length));
}

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->connection() : nullptr;
}

// Asks the window manager to activate the first client window that matches.
bool ActivateFirstClient(xcb_connection_t* c, const std::function<bool(xcb_window_t)>& matches) {
  // Only the first screen's root window is searched.
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  if (screen == nullptr) return false;
  const xcb_window_t root = screen->root;
  const xcb_atom_t clientList = Atom(c, "_NET_CLIENT_LIST");
  const xcb_atom_t active = Atom(c, "_NET_ACTIVE_WINDOW");
  if (clientList == XCB_ATOM_NONE || active == XCB_ATOM_NONE) return false;

  const std::string list = PropertyBytes(c, root, clientList, XCB_ATOM_WINDOW);
  // The byte count is divided by the window id size, so a trailing partial id would be dropped.
  std::vector<xcb_window_t> windows(list.size() / sizeof(xcb_window_t));
  if (!windows.empty()) std::memcpy(windows.data(), list.data(), windows.size() * sizeof(xcb_window_t));
  for (const xcb_window_t window : windows) {
    if (!matches(window)) continue;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = active;
    event.data.data32[0] = 1;  // the request comes from an application
    event.data.data32[1] = XCB_CURRENT_TIME;
    // The message goes to the root window with the substructure masks, where the window manager
    // listens for such requests, not to the target window.
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    // The flush sends the request at once, since nothing else may flush this connection soon.
    xcb_flush(c);
    return true;
  }
  return false;
}

}  // namespace

bool ActivateX11WindowByTitle(const std::string& title) {
  xcb_connection_t* c = Connection();
  if (c == nullptr) return false;
  const xcb_atom_t wmName = Atom(c, "_NET_WM_NAME");
  const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
  return ActivateFirstClient(c, [&](xcb_window_t window) {
    std::string name = wmName != XCB_ATOM_NONE ? PropertyBytes(c, window, wmName, utf8) : std::string();
    // The older WM_NAME property is read when _NET_WM_NAME is missing or empty.
    if (name.empty()) name = PropertyBytes(c, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
    return name == title;
  });
}

bool ActivateX11WindowOfProcess(long processId) {
  xcb_connection_t* c = Connection();
  if (c == nullptr || processId <= 0) return false;
  const xcb_atom_t wmPid = Atom(c, "_NET_WM_PID");
  if (wmPid == XCB_ATOM_NONE) return false;
  return ActivateFirstClient(c, [&](xcb_window_t window) {
    const std::string pid = PropertyBytes(c, window, wmPid, XCB_ATOM_CARDINAL);
    std::uint32_t value = 0;
    // _NET_WM_PID holds one 32-bit cardinal, so anything but exactly four bytes is no match.
    if (pid.size() != sizeof value) return false;
    std::memcpy(&value, pid.data(), sizeof value);
    return static_cast<long>(value) == processId;
  });
}

#else

bool ActivateX11WindowByTitle(const std::string&) {
  return false;
}

bool ActivateX11WindowOfProcess(long) {
  return false;
}

#endif

}  // namespace tv::gui
