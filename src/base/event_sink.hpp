#pragma once
// The running application as every layer below the framework sees it: send events to the page
// and the native listeners, reach the shared states, find the resource folder and hop onto the
// main thread. Declared here without any toolkit type, so that the subsystems and the platform
// layer emit through it and never see the framework, whose application handle implements it.
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "base/state.hpp"

namespace quorvel::base {

class EventSink {
 public:
  virtual ~EventSink() = default;

  // Sends `payload` under `event` to every web view and native listener. Fails with a text
  // when the payload cannot be written or no window is left to receive it.
  [[nodiscard]] virtual std::expected<void, std::string> emit(std::string_view event,
                                                              const JsonText& payload) = 0;

  template <class J>
  [[nodiscard]] std::expected<void, std::string> emit_json(std::string_view event,
                                                           const J& payload) {
    return emit(event, to_json_text(payload));
  }

  // The application's resource folder (the folder of the executable), when there is one.
  virtual std::optional<std::filesystem::path> resource_dir() const = 0;

  virtual StateRegistry& states() = 0;

  // Queues `task` on the main thread (toolkit work must run there).
  virtual void run_on_main(std::function<void()> task) = 0;
};

using EventSinkPtr = std::shared_ptr<EventSink>;

}  // namespace quorvel::base
