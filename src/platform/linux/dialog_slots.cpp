/*
 * Keeps one process-wide set of windows with an open dialog; a claim succeeds only if its
 * insertion was new.
 */
#include <set>

#include "platform/dialog.hpp"

namespace quorvel::platform {
namespace {

std::set<WindowHandle>& open_dialogs() {
  static std::set<WindowHandle> windows;
  return windows;
}

}  // namespace

bool claim_dialog_slot(WindowHandle window) {
  return open_dialogs().insert(window).second;
}

void release_dialog_slot(WindowHandle window) {
  open_dialogs().erase(window);
}

}  // namespace quorvel::platform
