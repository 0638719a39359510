/*
 * Finds a window by its title and owning process, then asks it to close with a WM_PROTOCOLS client
 * message carrying WM_DELETE_WINDOW. find_window walks the window tree depth-first from the root,
 * and for each window whose name matches it checks the _NET_WM_PID property through owned_by.
 * send_close_request opens its own display connection on each call and closes it before returning.
 */
#pragma once

// Asks a window to close the way a window manager does: a WM_DELETE_WINDOW
// client message (destroying the window would be something else).

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <string>

namespace pawforge_test {

namespace x11_detail {

// Reads one 32-bit CARDINAL from _NET_WM_PID; Xlib hands format-32 properties back as longs, hence
// the cast. A missing property, or any count other than 1, gives false, and a returned buffer is
// freed in either case.
inline bool owned_by(Display* display, Window window, long pid) {
  const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* value = nullptr;
  const bool read = XGetWindowProperty(display, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                                       &after, &value) == Success &&
                    value != nullptr && count == 1 && format == 32;
  const bool match = read && *reinterpret_cast<const long*>(value) == pid;
  if (value != nullptr) {
    XFree(value);
  }
  return match;
}

// Depth-first: the parent is tested before its children, the first match in tree order wins, and 0
// means no match in this subtree.
inline Window find_window(Display* display, Window parent, const std::string& title, long pid) {
  char* name = nullptr;
  if (XFetchName(display, parent, &name) != 0 && name != nullptr) {
    const bool match = title == name;
    XFree(name);
    // The pid property is read only for windows whose title already matches.
    if (match && owned_by(display, parent, pid)) {
      return parent;
    }
  }
  Window root = 0;
  Window up = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  Window found = 0;
  if (XQueryTree(display, parent, &root, &up, &children, &count) != 0) {
    for (unsigned int i = 0; i < count && found == 0; ++i) {
      found = find_window(display, children[i], title, pid);
    }
    if (children != nullptr) {
      XFree(children);
    }
  }
  return found;
}

}  // namespace x11_detail

// False when there is no display, or no window with this title that the
// process `pid` made.
inline bool send_close_request(const std::string& window_title, long pid) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    return false;
  }
  const Window window = x11_detail::find_window(display, DefaultRootWindow(display), window_title, pid);
  if (window != 0) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // Sent straight to the client window with an empty event mask, as a window manager's delete
    // request is.
    XSendEvent(display, window, False, NoEventMask, &event);
    // Flushed so that the message leaves before the connection closes.
    XFlush(display);
  }
  XCloseDisplay(display);
  return window != 0;
}

}  // namespace pawforge_test
