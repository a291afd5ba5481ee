#pragma once
// The top-level windows of one process on $DISPLAY as the desktop sees them: the X11
// WM_DELETE_WINDOW request a desktop sends when the user closes one (its close button, a
// window-manager shortcut), and a shown window found by a property (a dialog a test answers with
// real input).
#include <sys/types.h>

#include <optional>
#include <string_view>

namespace quorvel::test {

// Sends the close request to every shown top-level window of `pid` on $DISPLAY; answers how
// many got it.
int request_window_close(pid_t pid);

// The X window id of a shown top-level window of `pid` whose text property `property` reads
// `value` (WM_WINDOW_ROLE "GtkFileChooserDialog" for GTK's file chooser, WM_NAME for a title),
// if there is one now.
std::optional<unsigned long> shown_window_with(pid_t pid, const char* property,
                                               std::string_view value);

}  // namespace quorvel::test
