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

// The chosen location: a file-system path or a URL form of one ("file:///..."); nothing when
// the user cancelled.
using SaveDialogChoice = std::optional<std::string>;
using SaveDialogCallback = std::function<void(SaveDialogChoice)>;

class DialogService {
 public:
  virtual ~DialogService() = default;
  // Returns at once; the dialog runs on the main thread. `done` is called exactly once with the
  // answer, or dropped uncalled when the dialog went away without one (the caller reads that as
  // a failed dialog). It may be called on any thread.
  virtual void save_file(AppHandle& app, SaveDialogRequest request, SaveDialogCallback done) = 0;
};

// The desktop's own dialogs, registered with the shared states at start.
std::shared_ptr<DialogService> native_dialog_service();

}  // namespace quorvel::platform
