#pragma once
// The top-level windows of one process on $DISPLAY as the desktop sees them: the X11
// WM_DELETE_WINDOW request a desktop sends when the user closes one (its close button, a
// window-manager shortcut), a shown window found by a property, and a dialog answered with real
// keys.
#include <sys/types.h>

#include <chrono>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::test {

// Sends the close request to every shown top-level window of `pid` on $DISPLAY; answers how
// many got it.
int request_window_close(pid_t pid);

// The X window id of a shown top-level window of `pid` whose text property `property` reads
// `value` (WM_WINDOW_ROLE "GtkFileChooserDialog" for GTK's file chooser, WM_NAME for a title),
// if there is one now.
std::optional<unsigned long> shown_window_with(pid_t pid, const char* property,
                                               std::string_view value);

// xdotool run with `args` through the X server, bounded: a focus that never lands would hold
// "windowfocus --sync" for ever. What went wrong when it failed.
[[nodiscard]] std::expected<void, std::string> run_xdotool(std::vector<std::string> args);

// How long answer_dialog waits: for the dialog to show, for it to go after each key, in all.
struct DialogWaits {
  std::chrono::milliseconds shown;
  std::chrono::milliseconds gone_after_key;
  std::chrono::milliseconds in_all;
};

struct DialogAnswer {
  bool shown = false;                       // the dialog came
  bool went = false;                        // and went after a key
  std::vector<std::string> input_failures;  // each xdotool run that failed, what it said
};

// Waits for a shown top-level window of `pid` whose WM_WINDOW_ROLE is `role` and answers it with
// `key` as a user does (focus, then the key). Keys sent before the dialog takes them are lost, so
// a dialog still shown a while later is answered again.
DialogAnswer answer_dialog(pid_t pid, std::string_view role, const std::string& key,
                           DialogWaits waits);

}  // namespace quorvel::test
