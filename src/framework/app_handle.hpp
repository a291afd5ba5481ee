#pragma once
// The application handle as the core sees it: emit events, reach the shared states, tell the
// resource folder and hop onto the main thread. Declared without any toolkit type so that the
// subsystems stay portable; the GTK framework implements it.
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "base/state.hpp"

namespace quorvel::framework {

class AppHandle {
 public:
  virtual ~AppHandle() = default;

  // Sends `payload` under `event` to every web view and native listener. Fails with a text
  // when the payload cannot be written or no window is left to receive it.
  virtual std::expected<void, std::string> emit(std::string_view event,
                                                const base::JsonText& payload) = 0;

  template <class J>
  std::expected<void, std::string> emit_json(std::string_view event, const J& payload) {
    return emit(event, base::to_json_text(payload));
  }

  // The application's resource folder (the folder of the executable), when there is one.
  virtual std::optional<std::filesystem::path> resource_dir() const = 0;

  virtual base::StateRegistry& states() = 0;

  // Queues `task` on the main thread (toolkit work must run there).
  virtual void run_on_main(std::function<void()> task) = 0;

  // Shows the window labelled `label`, gives it the keyboard focus and takes it out of the
  // minimised state, in that order; false when no such window is open.
  virtual bool present_window(std::string_view label) {
    (void)label;
    return false;
  }
};

using AppHandlePtr = std::shared_ptr<AppHandle>;

}  // namespace quorvel::framework
