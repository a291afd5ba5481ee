#pragma once
// The save dialog of the desktop: shown on the main thread, answered through a callback; and
// the one-dialog-per-window rule every dialog of the desktop keeps.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/event_sink.hpp"

namespace quorvel::platform {

// The toolkit's window, opaque here; null stands for no window.
using WindowHandle = const void*;

struct SaveDialogFilter {
  std::string name;
  std::vector<std::string> extensions;  // without the dot
};

struct SaveDialogRequest {
  std::string default_file_name{};        // empty: none is proposed
  std::string filter_name{};              // e.g. "Video"
  std::vector<std::string> extensions{};  // without the dot, e.g. {"mp4"}; none: no such filter
  // Further filters, each offered as given.
  std::vector<SaveDialogFilter> filters{};
  std::optional<std::string> title{};
  std::optional<std::string> folder{};  // the folder the dialog opens in
  // The window the dialog is modal to; nothing: it belongs to the active window.
  std::optional<WindowHandle> parent{};
};

// The dialog's answer. `location` is the chosen file-system path or a URL form of one
// ("file:///..."); `busy` means no dialog was shown, as one is open on that window already.
struct SaveDialogChoice {
  enum class Kind { chosen, cancelled, busy } kind = Kind::cancelled;
  std::string location;
};
using SaveDialogCallback = std::function<void(SaveDialogChoice)>;

class DialogService {
 public:
  virtual ~DialogService() = default;
  // Returns at once; the dialog runs on the main thread, one at a time per window. `done` is
  // called exactly once with the answer, or dropped uncalled when the dialog went away without
  // one (the caller reads that as a failed dialog). It may be called on any thread.
  virtual void save_file(base::EventSink& app, SaveDialogRequest request,
                         SaveDialogCallback done) = 0;
};

// One dialog at a time per window, so that a page that asks for many never stacks them up:
// takes the window's slot, false when a dialog is open on it already (a null window is a slot
// of its own). Main thread only.
bool claim_dialog_slot(WindowHandle window);
void release_dialog_slot(WindowHandle window);

// The desktop's own dialogs, registered with the shared states at start.
std::shared_ptr<DialogService> native_dialog_service();

}  // namespace quorvel::platform
