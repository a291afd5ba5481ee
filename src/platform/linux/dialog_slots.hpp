#pragma once
// One dialog at a time per window: a page that asks for many never stacks them up. Main thread
// only.
#include <gtk/gtk.h>

namespace quorvel::platform {

// Takes the window's slot; false when a dialog is open on it already. A null window is a slot
// of its own.
bool claim_dialog_slot(GtkWindow* parent);
void release_dialog_slot(GtkWindow* parent);

}  // namespace quorvel::platform
