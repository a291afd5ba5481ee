#pragma once
// Our small web-view application framework: one process, windows that show the embedded web
// interface, a command bridge with replies, events to every page, and managed state.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/command.hpp"
#include "base/state.hpp"
#include "framework/app_handle.hpp"
#include "framework/bridge.hpp"
#include "framework/config.hpp"

namespace quorvel::framework {

using SetupHook = std::function<void(AppHandle&)>;
// Called on the main thread with a later start's arguments and working directory.
using SecondInstanceCallback =
    std::function<void(AppHandle&, const std::vector<std::string>& argv, const std::string& cwd)>;

struct RunOptions {
  // Lets a WebDriver session drive the window.
  bool automation = false;
  std::vector<std::string> args;
  // A PEM bundle of a test authority and the certificates it issued, trusted by the web view
  // for the hosts those certificates name (test runs only; the caller decides when).
  std::optional<std::string> test_authority_file;
};

class Builder {
 public:
  Builder();

  template <class T>
  Builder& manage(std::shared_ptr<T> state) {
    states_->manage(std::move(state));
    return *this;
  }
  // Records a platform service by name (the services themselves answer "plugin:" calls).
  Builder& service(std::string name);
  // Registers the single-instance service: a later start hands its arguments to `callback`.
  Builder& single_instance(SecondInstanceCallback callback);
  Builder& setup(SetupHook hook);
  Builder& invoke_handler(CallHandler handler);
  Builder& service_handler(CallHandler handler);

  // Builds the application and runs its event loop; ends the process with the loop's code.
  [[noreturn]] void run(Context context, RunOptions options);

  const std::vector<std::string>& services() const { return services_; }

 private:
  std::shared_ptr<base::StateRegistry> states_;
  std::vector<std::string> services_;
  SetupHook setup_;
  SecondInstanceCallback second_instance_;
  CallHandler invoke_handler_;
  CallHandler service_handler_;
};

}  // namespace quorvel::framework
