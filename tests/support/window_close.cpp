#include "support/window_close.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace quorvel::test {
namespace {

bool owned_by(Display* d, Window w, Atom pid_atom, pid_t pid) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) != Success) {
    return false;
  }
  const bool ours = data != nullptr && count == 1 && format == 32 &&
                    static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
  if (data) XFree(data);
  return ours;
}

}  // namespace

int request_window_close(pid_t pid) {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 0;
  const Atom pid_atom = XInternAtom(d, "_NET_WM_PID", True);
  const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
  const Atom delete_window = XInternAtom(d, "WM_DELETE_WINDOW", False);
  int sent = 0;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (pid_atom != None &&
      XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) != 0) {
    for (unsigned int i = 0; i < count; ++i) {
      XWindowAttributes attrs;
      if (!XGetWindowAttributes(d, children[i], &attrs) || attrs.map_state != IsViewable) continue;
      if (!owned_by(d, children[i], pid_atom, pid)) continue;
      XEvent event{};
      event.xclient.type = ClientMessage;
      event.xclient.window = children[i];
      event.xclient.message_type = protocols;
      event.xclient.format = 32;
      event.xclient.data.l[0] = static_cast<long>(delete_window);
      event.xclient.data.l[1] = CurrentTime;
      if (XSendEvent(d, children[i], False, NoEventMask, &event) != 0) ++sent;
    }
  }
  if (children) XFree(children);
  XFlush(d);
  XCloseDisplay(d);
  return sent;
}

}  // namespace quorvel::test
