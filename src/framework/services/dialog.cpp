// The dialog service: message, question and file dialogs of the desktop, modal to the calling
// window, created and answered on the main thread. The save dialog is the platform's.
#include <gtk/gtk.h>

#include "framework/services/service_call.hpp"
#include "platform/dialog.hpp"

namespace quorvel::framework::services {
using namespace quorvel::base;
namespace {

// Extensions come without the dot: the chooser turns "png" into the pattern "*.png".
struct Filter {
  std::string name;
  std::vector<std::string> extensions;
};

// The buttons stand in display order and the last becomes the default, so the list must not be
// empty when show_message runs.
struct MessageRequest {
  std::string message;
  std::optional<std::string> title;
  GtkMessageType type = GTK_MESSAGE_INFO;
  std::vector<std::pair<std::string, int>> buttons;  // label, response
  bool boolean_answer = false;
};

// Serves both open and save. For a save, multiple keeps its false, since it is read for open
// alone.
struct FileRequest {
  GtkFileChooserAction action = GTK_FILE_CHOOSER_ACTION_OPEN;
  std::optional<std::string> title;
  std::optional<std::string> default_path;
  bool multiple = false;
  std::vector<Filter> filters;
};

constexpr std::string_view kDialogBusy = "A dialog is already open in this window";
constexpr std::string_view kNoSaveDialog = "the desktop offers no save dialog";

// Turns the arguments into a complete request before any widget exists, so a bad argument is
// refused without a dialog appearing. The operation must be message, ask or confirm: whatever is
// neither of the first two is treated as confirm.
[[nodiscard]] std::expected<MessageRequest, std::string> read_message(const ServiceCall& call) {
  auto reader = call.reader();
  MessageRequest r;
  QV_TRY(r.message, reader.required<std::string>("message"));
  QV_TRY(r.title, reader.optional<std::string>("title"));
  QV_TRY(auto kind, reader.optional<std::string>("kind"));
  // An absent kind equals neither text and fails the last test too, so it keeps the information
  // type; an unknown one such as "question" is refused.
  if (kind == "warning") {
    r.type = GTK_MESSAGE_WARNING;
  } else if (kind == "error") {
    r.type = GTK_MESSAGE_ERROR;
  } else if (kind && *kind != "info") {
    return std::unexpected(
        invalid_args_text(reader.command(), "kind", "expected \"info\", \"warning\" or \"error\""));
  }
  // The underscore in the fallbacks marks the keyboard mnemonic of a GTK button; a label from the
  // page is read the same way.
  auto label = [&](const char* key,
                   const char* fallback) -> std::expected<std::string, std::string> {
    QV_TRY(auto given, reader.optional<std::string>(key));
    return given.value_or(fallback);
  };
  if (call.op == "message") {
    QV_TRY(auto ok, label("okLabel", "_OK"));
    r.buttons = {{ok, GTK_RESPONSE_OK}};
  } else if (call.op == "ask") {
    QV_TRY(auto no, label("noLabel", "_No"));
    QV_TRY(auto yes, label("yesLabel", "_Yes"));
    r.buttons = {{no, GTK_RESPONSE_NO}, {yes, GTK_RESPONSE_YES}};
    r.boolean_answer = true;
  } else {
    QV_TRY(auto cancel, label("cancelLabel", "_Cancel"));
    QV_TRY(auto ok, label("okLabel", "_OK"));
    r.buttons = {{cancel, GTK_RESPONSE_CANCEL}, {ok, GTK_RESPONSE_OK}};
    r.boolean_answer = true;
  }
  return r;
}

[[nodiscard]] std::expected<FileRequest, std::string> read_file_request(const ServiceCall& call) {
  auto reader = call.reader();
  FileRequest r;
  QV_TRY(r.title, reader.optional<std::string>("title"));
  QV_TRY(r.default_path, reader.optional<std::string>("defaultPath"));
  // Whether folders or several entries may be chosen is asked for open only; on a save these
  // arguments are ignored.
  if (call.op == "save") {
    r.action = GTK_FILE_CHOOSER_ACTION_SAVE;
  } else {
    QV_TRY(auto directory, reader.optional<bool>("directory"));
    QV_TRY(auto multiple, reader.optional<bool>("multiple"));
    if (directory.value_or(false)) r.action = GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER;
    r.multiple = multiple.value_or(false);
  }
  QV_TRY(auto filters, reader.optional<Json>("filters"));
  if (filters) {
    if (!filters->is_array())
      return std::unexpected(invalid_args_text(reader.command(), "filters", "expected a list"));
    for (const auto& f : *filters) {
      // The tests run left to right: a key must be known to exist before it is looked up, because
      // the entry is const and a lookup cannot add it. One malformed filter refuses the whole
      // request.
      if (!f.is_object() || !f.contains("name") || !f["name"].is_string() ||
          !f.contains("extensions") || !f["extensions"].is_array()) {
        return std::unexpected(
            invalid_args_text(reader.command(), "filters", "each filter is {name, extensions}"));
      }
      Filter filter{f["name"].get<std::string>(), {}};
      for (const auto& e : f["extensions"]) {
        if (!e.is_string())
          return std::unexpected(
              invalid_args_text(reader.command(), "filters", "extensions are texts"));
        filter.extensions.push_back(e.get<std::string>());
      }
      r.filters.push_back(std::move(filter));
    }
  }
  return r;
}

// Runs on the main thread, as GTK requires. Once the slot of the window is claimed, the response
// handler must release it, or later dialogs of that window are refused as busy.
void show_message(ServiceCallPtr call, MessageRequest request) {
  GtkWindow* parent = call->host->gtk_window(call->call.window_label);
  if (!platform::claim_dialog_slot(parent)) return call->reject(std::string(kDialogBusy));
  // The text goes through "%s" so that a message such as "100% done" is shown as it is and not
  // read as a format. No stock buttons are asked for, since the loop below adds them.
  GtkWidget* dialog = gtk_message_dialog_new(
      parent, GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), request.type,
      GTK_BUTTONS_NONE, "%s", request.message.c_str());
  if (request.title) gtk_window_set_title(GTK_WINDOW(dialog), request.title->c_str());
  for (const auto& [label, response] : request.buttons) {
    gtk_dialog_add_button(GTK_DIALOG(dialog), label.c_str(), response);
  }
  // Enter gives the last button: OK for message and confirm, Yes for ask.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), request.buttons.back().second);
  struct Pending {
    ServiceCallPtr call;
    bool boolean_answer;
    GtkWindow* parent;
  };
  // The call moves into the heap record, so the parameter is empty from here on. GLib deletes the
  // record through the notify function when the signal connection goes.
  auto* pending = new Pending{std::move(call), request.boolean_answer, parent};
  g_signal_connect_data(
      dialog, "response", G_CALLBACK(+[](GtkDialog* d, gint response, gpointer data) {
        auto* p = static_cast<Pending*>(data);
        // Resetting the call after the answer makes a second response skip this block, so the slot
        // is released and the page answered just once.
        if (p->call) {
          platform::release_dialog_slot(p->parent);
          // Closing the window or pressing Escape gives another response code and so counts as
          // false. A plain message answers null whatever closed it.
          const bool yes = response == GTK_RESPONSE_OK || response == GTK_RESPONSE_YES;
          p->call->resolve(p->boolean_answer ? to_json_text(Json(yes)) : json_null());
          p->call.reset();
        }
        // Destroying the dialog drops the connection that owns the record, so nothing may use it
        // after this.
        gtk_widget_destroy(GTK_WIDGET(d));
      }),
      pending, [](gpointer data, GClosure*) { delete static_cast<Pending*>(data); },
      GConnectFlags(0));
  gtk_widget_show_all(dialog);
}

// An existing folder is opened as such. For "/srv/data/report.txt" the chooser opens /srv/data and
// selects the file. A relative path that is no folder changes nothing.
void apply_default_path(GtkFileChooser* chooser, const FileRequest& request) {
  if (!request.default_path || request.default_path->empty()) return;
  const std::filesystem::path path(*request.default_path);
  std::error_code ec;
  // With the error code, a path that is missing or unreadable yields false and not an exception.
  if (std::filesystem::is_directory(path, ec)) {
    gtk_file_chooser_set_current_folder(chooser, path.c_str());
    return;
  }
  if (path.has_parent_path() && path.is_absolute()) {
    gtk_file_chooser_set_current_folder(chooser, path.parent_path().c_str());
  }
  if (path.is_absolute()) gtk_file_chooser_set_filename(chooser, path.c_str());
}

// The platform's save request for the page's: the default path names a folder to open in, or
// a file whose name is proposed (in its folder when the path is absolute).
platform::SaveDialogRequest save_request(const FileRequest& request, GtkWindow* parent) {
  platform::SaveDialogRequest out;
  out.title = request.title;
  out.parent = parent;
  for (const auto& f : request.filters) out.filters.push_back({f.name, f.extensions});
  if (!request.default_path || request.default_path->empty()) return out;
  const std::filesystem::path path(*request.default_path);
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    out.folder = path.string();
    return out;
  }
  // "/srv/data/report.txt" gives the folder "/srv/data" and the name "report.txt";
  // "data/report.txt" gives only the name.
  if (path.has_parent_path() && path.is_absolute()) out.folder = path.parent_path().string();
  out.default_file_name = path.filename().string();
  return out;
}

// Answers the page's save call once: with the chosen file (which the page may then write to),
// or null when none was chosen, also when the dialog went away without an answer.
class SaveAnswer {
 public:
  explicit SaveAnswer(ServiceCallPtr call) : call_(std::move(call)) {}
  // A copy would hold the same call and answer it again when destroyed.
  SaveAnswer(const SaveAnswer&) = delete;
  SaveAnswer& operator=(const SaveAnswer&) = delete;
  // Runs when the last copy of the callback is dropped; after give has run there is no call left
  // to answer.
  ~SaveAnswer() {
    if (call_) call_->resolve(json_null());
  }

  void give(platform::SaveDialogChoice choice) {
    // Taking the call out first means that a second give, or the destructor, finds nothing to
    // answer.
    ServiceCallPtr call = std::move(call_);
    call_.reset();
    if (!call) return;
    using Kind = platform::SaveDialogChoice::Kind;
    if (choice.kind == Kind::busy) return call->reject(std::string(kDialogBusy));
    // A location that is not a local path (a URL the desktop gave) is no file to write.
    if (choice.kind != Kind::chosen || !choice.location.starts_with('/')) {
      return call->resolve(json_null());
    }
    {
      // What the user picked is theirs to write to, wherever it is.
      std::lock_guard lock(call->state->picked_mutex);
      // Recorded before the answer goes out, because the page may start writing as soon as it has
      // the path.
      call->state->picked_paths.emplace_back(choice.location);
    }
    call->resolve(to_json_text(Json(choice.location)));
  }

 private:
  ServiceCallPtr call_;
};

// Claims no slot itself: a busy window comes back as a choice of kind busy, which SaveAnswer turns
// into the refusal.
void show_save_dialog(ServiceCallPtr call, const FileRequest& request) {
  auto dialogs = call->app().states().try_get<platform::DialogService>();
  if (!dialogs) return call->reject(std::string(kNoSaveDialog));
  GtkWindow* parent = call->host->gtk_window(call->call.window_label);
  // Fetched before the call is moved into the answer, after which it can no longer be reached
  // through this pointer.
  auto& app = call->app();
  // Shared, because the callback may be copied while SaveAnswer may not; the copies then hold one
  // answer between them.
  auto answer = std::make_shared<SaveAnswer>(std::move(call));
  dialogs->save_file(
      app, save_request(request, parent),
      [answer](platform::SaveDialogChoice choice) { answer->give(std::move(choice)); });
}

void show_file_chooser(ServiceCallPtr call, FileRequest request) {
  // A save leaves before the slot is claimed below, so there is nothing to release on that path.
  if (request.action == GTK_FILE_CHOOSER_ACTION_SAVE) return show_save_dialog(call, request);
  GtkWindow* parent = call->host->gtk_window(call->call.window_label);
  if (!platform::claim_dialog_slot(parent)) return call->reject(std::string(kDialogBusy));
  // A native chooser is a plain object and not a widget, so the reference created here is ours
  // until the response handler drops it. The null labels leave the button texts to GTK.
  GtkFileChooserNative* native = gtk_file_chooser_native_new(
      request.title ? request.title->c_str() : nullptr, parent, request.action, nullptr, nullptr);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(native), TRUE);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(native);
  gtk_file_chooser_set_select_multiple(chooser, request.multiple);
  for (const auto& f : request.filters) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, f.name.c_str());
    for (const auto& ext : f.extensions) gtk_file_filter_add_pattern(filter, ("*." + ext).c_str());
    gtk_file_chooser_add_filter(chooser, filter);
  }
  apply_default_path(chooser, request);

  struct Pending {
    ServiceCallPtr call;
    bool multiple;
    GtkWindow* parent;
  };
  auto* pending = new Pending{std::move(call), request.multiple, parent};
  // Ties the record to the chooser, which deletes it when it is finalized itself.
  g_object_set_data_full(G_OBJECT(native), "quorvel-pending-dialog", pending,
                         [](gpointer p) { delete static_cast<Pending*>(p); });
  g_signal_connect(native, "response",
                   G_CALLBACK(+[](GtkNativeDialog* dialog, gint response, gpointer data) {
                     auto* p = static_cast<Pending*>(data);
                     if (p->call) {
                       platform::release_dialog_slot(p->parent);
                       Json answer(nullptr);
                       // Any other response, such as cancel or a closed window, leaves the answer
                       // null and records no path.
                       if (response == GTK_RESPONSE_ACCEPT) {
                         std::vector<std::string> chosen;
                         // The caller owns both the list and its strings, so each name is copied
                         // and freed, then the list.
                         GSList* files = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
                         for (GSList* f = files; f; f = f->next) {
                           chosen.emplace_back(static_cast<char*>(f->data));
                           g_free(f->data);
                         }
                         g_slist_free(files);
                         {
                           // What the user picked is theirs to write to, wherever it is.
                           std::lock_guard lock(p->call->state->picked_mutex);
                           // Each chosen path is recorded, a folder as well as a file, and before
                           // the answer so that a prompt write by the page finds it.
                           for (const auto& c : chosen)
                             p->call->state->picked_paths.emplace_back(c);
                         }
                         // The page's request decides the shape, not the number chosen: one file
                         // gives ["/srv/a.png"] with multiple set and "/srv/a.png" without.
                         if (p->multiple) {
                           answer = Json(chosen);
                         } else if (!chosen.empty()) {
                           answer = Json(chosen.front());
                         }
                       }
                       p->call->resolve(to_json_text(answer));
                       p->call.reset();
                     }
                     gtk_native_dialog_destroy(dialog);
                     // Drops the creation reference, and the record may go with it, so this comes
                     // last.
                     g_object_unref(dialog);
                   }),
                   pending);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(native));
}

}  // namespace

// Arguments are read on the calling thread and only a valid request is queued for the main thread.
// The queued function holds its own share of the call, keeping it alive until the dialog is shown.
void handle_dialog(ServiceCallPtr call) {
  if (call->op == "message" || call->op == "ask" || call->op == "confirm") {
    auto request = read_message(*call);
    if (!request) return call->reject(request.error());
    auto& app = call->app();
    app.run_on_main(
        [call, r = std::move(*request)]() mutable { show_message(call, std::move(r)); });
    return;
  }
  if (call->op == "open" || call->op == "save") {
    auto request = read_file_request(*call);
    if (!request) return call->reject(request.error());
    auto& app = call->app();
    app.run_on_main(
        [call, r = std::move(*request)]() mutable { show_file_chooser(call, std::move(r)); });
    return;
  }
  call->reject(not_supported(call->call.name));
}

}  // namespace quorvel::framework::services
