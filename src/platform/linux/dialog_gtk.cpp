// Save dialogs through GtkFileChooserNative (the desktop portal where one runs, else GTK's own
// chooser), always created and answered on the main thread.
#include <gtk/gtk.h>

#include "platform/dialog.hpp"

namespace quorvel::platform {
using namespace quorvel::base;
namespace {

// Owned by the dialog object itself, so it lives until the dialog's last reference goes. `parent`
// is the key of the claimed slot and may be null.
struct PendingSave {
  SaveDialogCallback done;
  GtkWindow* parent = nullptr;
};

// Takes over a string that GLib allocated: it is copied, then freed with g_free, not free or
// delete. `text` must not be null, so the callers test it first.
std::string take_string(char* text) {
  std::string out = text;
  g_free(text);
  return out;
}

void on_save_response(GtkNativeDialog* dialog, gint response, gpointer data) {
  auto* pending = static_cast<PendingSave*>(data);
  // The callback is moved out and the field cleared before anything else happens, so the answer is
  // given at most once.
  SaveDialogCallback done = std::move(pending->done);
  pending->done = nullptr;
  if (done) {
    // The slot is freed before `done` runs, so the callback may open another dialog on the same
    // window without being told busy.
    release_dialog_slot(pending->parent);
    using Kind = SaveDialogChoice::Kind;
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    if (response != GTK_RESPONSE_ACCEPT) {
      done({Kind::cancelled, {}});
    } else if (char* filename = gtk_file_chooser_get_filename(chooser)) {
      done({Kind::chosen, take_string(filename)});
    } else if (char* uri = gtk_file_chooser_get_uri(chooser)) {
      done({Kind::chosen, take_string(uri)});  // not a local file; the caller refuses it
    }
    // Accepted without any location: `done` is dropped uncalled.
  }
  // Not from inside the response emission, which GTK is still walking: once it is over.
  g_idle_add(
      [](gpointer native) -> gboolean {
        gtk_native_dialog_destroy(GTK_NATIVE_DIALOG(native));
        g_object_unref(native);  // the reference taken at creation; frees the pending save
        return G_SOURCE_REMOVE;
      },
      dialog);
}

class GtkDialogService final : public DialogService {
 public:
  void save_file(base::EventSink& app, SaveDialogRequest request,
                 SaveDialogCallback done) override {
    // The request and callback move into the closure, since the caller's copies may be gone when
    // it runs. It is mutable because `done` is moved on again below.
    app.run_on_main([request = std::move(request), done = std::move(done)]() mutable {
      GtkWindow* parent = nullptr;
      if (request.parent) {
        parent = static_cast<GtkWindow*>(const_cast<void*>(*request.parent));
      } else if (GApplication* gapp = g_application_get_default();
                 gapp && GTK_IS_APPLICATION(gapp)) {
        // Without a requested parent the application's active window is used. That may be null
        // too, and the dialog then takes the null slot.
        parent = gtk_application_get_active_window(GTK_APPLICATION(gapp));
      }
      // Claimed before any GTK object exists, so the busy answer has nothing to undo. From here on
      // the slot stays taken until on_save_response gives it back.
      if (!claim_dialog_slot(parent)) {
        done({SaveDialogChoice::Kind::busy, {}});
        return;
      }
      GtkFileChooserNative* native =
          gtk_file_chooser_native_new(request.title ? request.title->c_str() : nullptr, parent,
                                      GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
      // Modal only for a parent the request named; a window found as the fallback above is not
      // blocked.
      if (request.parent) gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(native), TRUE);
      GtkFileChooser* chooser = GTK_FILE_CHOOSER(native);
      gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
      if (request.folder) gtk_file_chooser_set_current_folder(chooser, request.folder->c_str());
      if (!request.default_file_name.empty()) {
        gtk_file_chooser_set_current_name(chooser, request.default_file_name.c_str());
      }
      // Turns each extension into a glob, so "png" becomes "*.png" and "tar.gz" becomes
      // "*.tar.gz". The chooser takes over the new filter's floating reference, so nothing is
      // unreferenced here.
      auto add_filter = [chooser](const std::string& name,
                                  const std::vector<std::string>& extensions) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_set_name(filter, name.c_str());
        for (const auto& ext : extensions) {
          gtk_file_filter_add_pattern(filter, ("*." + ext).c_str());
        }
        gtk_file_chooser_add_filter(chooser, filter);
      };
      if (!request.extensions.empty()) add_filter(request.filter_name, request.extensions);
      for (const auto& f : request.filters) add_filter(f.name, f.extensions);
      auto* pending = new PendingSave{std::move(done), parent};
      // Ties the pending save to the dialog's lifetime: the signal below gets only a bare pointer,
      // which stays valid while the dialog exists and is deleted with it.
      g_object_set_data_full(G_OBJECT(native), "quorvel-pending-save", pending,
                             [](gpointer p) { delete static_cast<PendingSave*>(p); });
      g_signal_connect(native, "response", G_CALLBACK(on_save_response), pending);
      gtk_native_dialog_show(GTK_NATIVE_DIALOG(native));
    });
  }
};

}  // namespace

std::shared_ptr<DialogService> native_dialog_service() {
  return std::make_shared<GtkDialogService>();
}

}  // namespace quorvel::platform
