#pragma once
// What the desktop sends when the user closes a window (its close button, a window-manager
// shortcut): the X11 WM_DELETE_WINDOW request, to the top-level windows of one process.
#include <sys/types.h>

namespace quorvel::test {

// Sends the close request to every shown top-level window of `pid` on $DISPLAY; answers how
// many got it.
int request_window_close(pid_t pid);

}  // namespace quorvel::test
