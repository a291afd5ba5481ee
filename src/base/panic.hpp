#pragma once
// Panics are fatal programming errors. They travel as a `Panic` exception carrying the
// source location; the task boundary and the main-thread guards turn them into the
// panic hook's report (and, on the main thread, exit code 101).
#include <exception>
#include <functional>
#include <optional>
#include <source_location>
#include <string>

namespace quorvel::base {

inline constexpr int kPanicExitCode = 101;

class Panic : public std::exception {
 public:
  explicit Panic(std::string message, std::source_location where = std::source_location::current())
      : message_(std::move(message)), where_(where) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& message() const { return message_; }
  const std::source_location& location() const { return where_; }

 private:
  std::string message_;
  std::source_location where_;
};

[[noreturn]] inline void panic(std::string message,
                               std::source_location where = std::source_location::current()) {
  throw Panic(std::move(message), where);
}

// What the panic hook receives about one panic.
struct PanicInfo {
  std::string file;
  unsigned line = 0;
  unsigned column = 0;
  std::optional<std::string> text;  // the payload, when it is a text
  std::string thread_name;

  std::string location() const;
  // "panicked at file:line:column:" followed by the payload on the next line when there is one.
  std::string description() const;
};

using PanicHook = std::function<void(const PanicInfo&)>;

// The process-wide hook. The default writes the standard panic message to standard error.
PanicHook take_panic_hook();
void set_panic_hook(PanicHook hook);
void run_panic_hook(const PanicInfo& info);

// Builds the report of whatever `current` holds (a Panic, another exception, or anything else).
PanicInfo panic_info_from(std::exception_ptr current,
                          std::source_location fallback = std::source_location::current());

// Names the calling thread in panic reports ("main", "worker", ...).
void set_thread_name(std::string name);
const std::string& current_thread_name();
const std::string& current_thread_name();
const std::string& current_thread_name();

// Runs `body` on the main thread's side: a panic runs the hook and ends the process with 101.
void guard_main_thread(const std::function<void()>& body);

}  // namespace quorvel::base
