/*
 * Works on the windows of one process, found among the direct children of the X root window by a
 * matching _NET_WM_PID and a viewable map state. That walk takes a callback, which either sends a
 * close message and goes on, or compares a text property and stops at the first match. Each lookup
 * opens its own connection, so just a window id passes from one step to the next. Answering a
 * dialog repeats the lookup, hands the id to xdotool and looks again until the window is gone.
 */
#include "support/window_close.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "platform/process.hpp"
#include "support/process.hpp"

namespace quorvel::test {
namespace {

// A window property's items as Xlib hands them over (a format-32 item is a long), or nothing
// when there is no such property of that type.
struct Property {
  int format = 0;
  unsigned long count = 0;
  std::string bytes;
};

std::optional<Property> read_property(Display* d, Window w, Atom name, Atom type, long length) {
  Atom got = None;
  Property p;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // The length counts 32-bit units, so 1 asks for one CARDINAL and 256 for up to 1024 bytes. A
  // property of another type still answers Success, but with a count of 0, so callers that need a
  // value check the count.
  if (XGetWindowProperty(d, w, name, 0, length, False, type, &got, &p.format, &p.count, &after,
                         &data) != Success) {
    return std::nullopt;
  }
  if (data == nullptr) return std::nullopt;
  // On a platform with 8-byte longs one format-32 item takes 8 bytes here, not 4, while a format-8
  // item takes 1.
  const std::size_t item = p.format == 32 ? sizeof(long) : static_cast<std::size_t>(p.format / 8);
  p.bytes.assign(reinterpret_cast<const char*>(data), p.count * item);
  XFree(data);
  return p;
}

bool owned_by(Display* d, Window w, Atom pid_atom, pid_t pid) {
  const auto p = read_property(d, w, pid_atom, XA_CARDINAL, 1);
  // One item of format 32 means exactly sizeof(long) bytes were stored, which is what the memcpy
  // below reads; anything else would make it run past the string.
  if (!p || p->format != 32 || p->count != 1) return false;
  unsigned long value = 0;
  std::memcpy(&value, p->bytes.data(), sizeof value);
  return static_cast<pid_t>(value) == pid;
}

std::string text_property(Display* d, Window w, Atom name) {
  const auto p = read_property(d, w, name, AnyPropertyType, 256);
  // A missing property, or one that isn't format 8, reads as empty text, so callers can't tell it
  // from a property that is there but empty.
  return p && p->format == 8 ? p->bytes : std::string();
}

// A connection to $DISPLAY on which a window that goes away while it is looked at (a dialog
// closing) fails that one request instead of ending this process, Xlib's default.
class Connection {
 public:
  Connection() : display_(XOpenDisplay(nullptr)) {
    // Xlib keeps one error handler for the whole process, not one per display, so the old one is
    // kept to be put back when this connection ends.
    if (display_) previous_ = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }
  ~Connection() {
    if (!display_) return;
    XSync(display_, False);  // errors still on their way reach the lenient handler
    XSetErrorHandler(previous_);
    XCloseDisplay(display_);
  }
  // A copy would close the same display twice and put the old handler back twice.
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Display* get() const { return display_; }

 private:
  Display* display_;
  XErrorHandler previous_ = nullptr;
};

// Calls `visit` with each shown top-level window of `pid` until it answers true.
void for_shown_windows(Display* d, pid_t pid, const std::function<bool(Window)>& visit) {
  // With True the atom is looked up but not created. If it doesn't exist on the server, no window
  // can carry the property and there is nothing to visit.
  const Atom pid_atom = XInternAtom(d, "_NET_WM_PID", True);
  if (pid_atom == None) return;
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) != 0) {
    for (unsigned int i = 0; i < count; ++i) {
      XWindowAttributes attrs;
      // A window listed by XQueryTree may be destroyed before this request, which then returns 0
      // and the window is skipped.
      if (!XGetWindowAttributes(d, children[i], &attrs) || attrs.map_state != IsViewable) continue;
      if (!owned_by(d, children[i], pid_atom, pid)) continue;
      if (visit(children[i])) break;
    }
  }
  if (children) XFree(children);
}

}  // namespace

int request_window_close(pid_t pid) {
  Connection connection;
  Display* d = connection.get();
  if (!d) return 0;
  const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
  const Atom delete_window = XInternAtom(d, "WM_DELETE_WINDOW", False);
  int sent = 0;
  for_shown_windows(d, pid, [&](Window w) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(delete_window);
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window. A nonzero result means that Xlib could encode the event, not that the client acted
    // on it.
    if (XSendEvent(d, w, False, NoEventMask, &event) != 0) ++sent;
    return false;
  });
  XFlush(d);
  return sent;
}

std::optional<unsigned long> shown_window_with(pid_t pid, const char* property,
                                               std::string_view value) {
  Connection connection;
  Display* d = connection.get();
  if (!d) return std::nullopt;
  const Atom name = XInternAtom(d, property, False);
  std::optional<unsigned long> found;
  for_shown_windows(d, pid, [&](Window w) {
    if (text_property(d, w, name) != value) return false;
    // Children come bottom-most first, so if several windows match, the lowest in the stacking
    // order is returned.
    found = w;
    return true;
  });
  return found;
}

std::expected<void, std::string> run_xdotool(std::vector<std::string> args) {
  // The command becomes `timeout 30 xdotool <args>`, so a run that hangs is ended after 30 seconds
  // and comes back as a failed exit.
  args.insert(args.begin(), {"30", "xdotool"});
  auto ran = platform::run_process({"timeout", std::move(args)});
  if (!ran) return std::unexpected(ran.error());
  if (!ran->exit.success()) return std::unexpected(ran->err);
  return {};
}

DialogAnswer answer_dialog(pid_t pid, std::string_view role, const std::string& key,
                           DialogWaits waits) {
  const auto dialog = [&] { return shown_window_with(pid, "WM_WINDOW_ROLE", role); };
  DialogAnswer answer;
  answer.shown = wait_until([&] { return dialog().has_value(); }, waits.shown);
  if (!answer.shown) return answer;
  answer.went = wait_until(
      [&] {
        // The id is looked up anew for each try, since the dialog may have closed after the last
        // wait ran out; in that case no further key is sent.
        const auto shown = dialog();
        if (!shown) return true;
        auto sent = run_xdotool(
            {"windowfocus", "--sync", std::to_string(*shown), "key", "--clearmodifiers", key});
        // A failed run is noted but doesn't end the attempt: the dialog may have closed while
        // xdotool was focusing it, and the wait below finds that out.
        if (!sent) answer.input_failures.push_back(std::move(sent).error());
        return wait_until([&] { return !dialog().has_value(); }, waits.gone_after_key);
      },
      waits.in_all);
  return answer;
}

}  // namespace quorvel::test
