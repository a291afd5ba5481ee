#pragma once
// The save dialog of the desktop: shown on the main thread, answered through a callback.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/app_handle.hpp"

namespace quorvel::platform {

struct SaveDialogRequest {
  std::string default_file_name;
  std::string filter_name;              // e.g. "Video"
  std::vector<std::string> extensions;  // without the dot, e.g. {"mp4"}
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
  virtual void save_file(framework::AppHandle& app, SaveDialogRequest request,
                         SaveDialogCallback done) = 0;
};

// The desktop's own dialogs, registered with the shared states at start.
std::shared_ptr<DialogService> native_dialog_service();

}  // namespace quorvel::platform
