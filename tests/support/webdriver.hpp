#pragma once
// Drives the real executable through WebKitWebDriver: start the driver, open a session on our
// binary (started with --automation), run scripts in the page.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "support/process.hpp"

namespace quorvel::test {

// The outcome of a script run in the page.
struct ScriptResult {
  bool ok = false;
  base::Json value;   // the script's value when ok
  std::string error;  // the driver's message otherwise
};

// An asynchronous script that invokes the command arguments[0] with the arguments arguments[1]
// through the bridge and answers {ok: true, value} or {ok: false, error}; with
// `with_error_type` a failure also names the rejection's JavaScript type as `type`.
inline std::string invoke_script(bool with_error_type) {
  return std::string(R"JS(
  const done = arguments[arguments.length - 1];
  window.__QUORVEL_IPC__.invoke(arguments[0], arguments[1]).then(
    (value) => done({ ok: true, value }),
    (error) => done({ ok: false, error)JS") +
         (with_error_type ? ", type: typeof error" : "") + R"JS( }));
)JS";
}
inline const std::string kInvokeScript = invoke_script(false);

class AppSession {
 public:
  // Starts WebKitWebDriver and a session on `binary` with `args` (after --automation). The
  // driver, and the program it starts, get the test's environment with `env` ("NAME=value").
  explicit AppSession(std::string binary, std::vector<std::string> args = {},
                      std::vector<std::string> env = {});
  ~AppSession();

  bool started() const { return !session_id_.empty(); }
  const std::string& start_error() const { return start_error_; }

  // Runs `script` as an asynchronous script: it gets its arguments and a final callback as
  // `arguments`; the callback's value is the result.
  ScriptResult execute_async(const std::string& script,
                             const base::Json& args = base::Json::array());
  ScriptResult execute(const std::string& script, const base::Json& args = base::Json::array());

  // Waits until `window.__QUORVEL_IPC__` exists in the page.
  bool wait_for_bridge();
  // Polls a page expression until it yields `expected`; answers the last value seen.
  base::Json wait_for_value(const std::string& expression, const base::Json& expected,
                            std::chrono::milliseconds timeout);

  // Moves the scripts' context into the page's frame number `index`, or back to the top page.
  bool switch_to_frame(std::optional<int> index);

  base::Json get(const std::string& path);
  std::string title();

  // Real input through the driver: the first element matching a CSS selector (empty when none),
  // a click on it, and typing into it. Each answers the driver's message on failure.
  std::string find_element(const std::string& css);
  std::optional<std::string> click(const std::string& element);
  std::optional<std::string> type(const std::string& element, const std::string& text);
  // Chooses the file at the absolute `path` in a file field (input[type=file]), hidden or not,
  // as if picked in the file dialog; answers the driver's message on failure.
  std::optional<std::string> choose_file(const std::string& element, const std::string& path);

  // The page's open prompt (an alert, a confirmation, the leave prompt): its text, or nothing
  // when none is open. Accepting or dismissing it answers the driver's message on failure.
  std::optional<std::string> prompt_text();
  std::optional<std::string> accept_prompt();
  std::optional<std::string> dismiss_prompt();

  // The program the driver started, and the processes it started in turn (WebKit's web and
  // network processes), while they run.
  std::optional<pid_t> app_pid();
  std::vector<pid_t> app_helpers(std::string_view name_prefix);

  // Where the driver and the program it started write their output (the page's console too,
  // when QUORVEL_WEB_CONSOLE is set).
  const std::string& log_path() const { return log_path_; }

 private:
  base::Json request(const std::string& method, const std::string& path, const base::Json* body,
                     long* status = nullptr);
  // Runs a script in the page as the driver's "sync" or "async" kind.
  ScriptResult run_script(const std::string& mode, const std::string& script,
                          const base::Json& args);
  // A POST to the session's `path`: the driver's message on failure.
  std::optional<std::string> post(const std::string& path, const base::Json& body);

  std::unique_ptr<ChildProcess> driver_;
  int port_ = 0;
  std::string log_path_;
  std::string session_id_;
  std::string start_error_;
};

// The built executable under test.
std::string app_binary();

}  // namespace quorvel::test
