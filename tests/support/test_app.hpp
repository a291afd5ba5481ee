#pragma once
// An application handle for tests: its own state registry, main-thread work run inline, and
// every emitted event recorded.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "app/commands.hpp"
#include "base/command.hpp"
#include "framework/app_handle.hpp"

namespace quorvel::test {

struct EmittedEvent {
  std::string name;
  std::string payload;  // the JSON text as it would reach the page
};

class TestApp final : public framework::AppHandle {
 public:
  [[nodiscard]] std::expected<void, std::string> emit(std::string_view event,
                                                      const base::JsonText& payload) override;
  std::optional<std::filesystem::path> resource_dir() const override { return resource_dir_; }
  base::StateRegistry& states() override { return states_; }
  void run_on_main(std::function<void()> task) override { task(); }

  std::vector<EmittedEvent> events() const;
  std::vector<EmittedEvent> events_named(std::string_view name) const;
  // Waits until at least `count` events named `name` arrived.
  bool wait_for_events(std::string_view name, std::size_t count,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

  void fail_emits(std::string error) { emit_error_ = std::move(error); }
  void set_resource_dir(std::optional<std::filesystem::path> dir) {
    resource_dir_ = std::move(dir);
  }

 private:
  base::StateRegistry states_;
  mutable std::mutex m_;
  mutable std::condition_variable cv_;
  std::vector<EmittedEvent> events_;
  std::optional<std::string> emit_error_;
  std::optional<std::filesystem::path> resource_dir_;
};

// What a command answered: the JSON text, or the rejection text.
struct Answer {
  bool ok = false;
  std::string value;  // JSON text when ok
  std::string error;  // rejection text otherwise
  base::Json json() const { return base::Json::parse(value); }
};

// The application's command of that name; throws when there is none.
const base::CommandEntry& command(std::string_view name,
                                  const app::CommandSet& commands = app::app_commands());

// Runs the named command of the application (or of `commands`) to its end on this thread, as
// the bridge would, and returns its answer.
Answer call_command(const std::shared_ptr<TestApp>& app, std::string_view name,
                    const base::Json& args = base::Json::object());
Answer call_command_with(const std::shared_ptr<TestApp>& app, std::string_view name,
                         base::InvokeArgs args);
Answer call_command_in(const app::CommandSet& commands, const std::shared_ptr<TestApp>& app,
                       std::string_view name, const base::Json& args = base::Json::object());

}  // namespace quorvel::test
