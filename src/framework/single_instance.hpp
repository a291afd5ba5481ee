#pragma once
// One running copy per D-Bus session: the application's name on the session bus decides which
// process is the first. A later start hands its arguments and working directory to the first
// over the bus and ends without opening a window.
#include <gio/gio.h>
#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

namespace quorvel::framework {

using LaterStartHandler = std::function<void(std::vector<std::string> argv, std::string cwd)>;

// A copy driven by automation takes the name over from an earlier automation copy that is
// still on its way out, so test runs that follow each other never reach a dying window.
GApplicationFlags single_instance_flags(bool automation);

// The first start's own command line activates `app`; a later start's goes to `on_later`.
void connect_single_instance(GApplication* app, LaterStartHandler on_later);

// Show, take the keyboard focus, leave the minimised state: in that order.
void present_toplevel(GtkWindow* window);

}  // namespace quorvel::framework
