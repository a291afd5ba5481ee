#include "platform/linux/dialog_slots.hpp"

#include <set>

namespace quorvel::platform {
namespace {

std::set<GtkWindow*>& open_dialogs() {
  static std::set<GtkWindow*> windows;
  return windows;
}

}  // namespace

bool claim_dialog_slot(GtkWindow* parent) {
  return open_dialogs().insert(parent).second;
}

void release_dialog_slot(GtkWindow* parent) {
  open_dialogs().erase(parent);
}

}  // namespace quorvel::platform
