#pragma once
// Child processes (FFmpeg, ffprobe): started from an argument vector, never through a shell;
// both output streams are drained at the same time so that neither pipe can fill up and stall
// the child; the child is ended when this process ends, however it ends.
#include <chrono>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::platform {

// What happens to a child still running when this process ends without ending it (killed, a
// crash).
enum class ParentDeath {
  // Killed at once.
  kill,
  // Asked to stop (one interrupt), so that it can finish the file it writes. Such a child runs
  // in a process group of its own: a terminal's hang-up or interrupt reaches this program alone,
  // which then ends the child in order.
  interrupt,
};

struct ProcessRequest {
  // A path (absolute, or relative with a folder part) or a bare name looked up on the search path.
  std::filesystem::path program;
  std::vector<std::string> args;
  // A pipe for write_stdin(); otherwise standard input is the null device.
  bool pipe_stdin = false;
  // Keeps only about the last this many bytes of standard error, for children that report
  // progress there for hours; nothing means all of it.
  std::optional<std::size_t> keep_err_tail = std::nullopt;
  ParentDeath on_parent_death = ParentDeath::kill;
};

// How a child ended: an exit code, or the signal that killed it.
struct ProcessExit {
  std::optional<int> code;
  std::optional<int> signal;

  bool success() const { return code && *code == 0; }
  // The exit code as a signed 32-bit number; a child ended by a signal has none and reads -1.
  int code_or_minus_one() const { return code ? *code : -1; }
};

struct ProcessOutput {
  ProcessExit exit;
  std::string out;  // standard output, the bytes as written
  std::string err;  // standard error, the bytes as written
};

// A running child. Destroying one that still runs kills it and waits for it, so that nothing is
// left running behind an early return.
class Subprocess {
 public:
  // Fails with the system's text when the program cannot be started.
  [[nodiscard]] static std::expected<Subprocess, std::string> start(const ProcessRequest& request);

  Subprocess(Subprocess&&) noexcept;
  Subprocess& operator=(Subprocess&&) noexcept;
  ~Subprocess();

  // The child's process, or for a child asked to be interrupted, the single-threaded stand-in
  // of this program that the child runs below.
  int pid() const;

  // Only with `pipe_stdin`.
  [[nodiscard]] std::expected<void, std::string> write_stdin(std::string_view data);
  void close_stdin();

  // Waits for the end and for both streams to close; may be called again for the same result,
  // also by another thread at the same time.
  ProcessOutput wait();
  // The result when the child ended within `timeout`, else nothing (it keeps running).
  std::optional<ProcessOutput> wait_for(std::chrono::milliseconds timeout);

  // SIGKILL, unless the child has already been reaped.
  void kill();
  // A request to stop (SIGINT, then SIGTERM), which the child may handle to finish its files.
  void interrupt();
  void terminate();

 private:
  void send_signal(int sig);
  struct State;
  explicit Subprocess(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// Starts the program and waits for its end, collecting both streams.
[[nodiscard]] std::expected<ProcessOutput, std::string> run_process(const ProcessRequest& request);

// The first executable regular file called `name` in the folders of PATH.
std::optional<std::filesystem::path> find_on_search_path(std::string_view name);

// The running executable's own path; the system's text when it cannot be read.
[[nodiscard]] std::expected<std::filesystem::path, std::string> current_executable_path();

}  // namespace quorvel::platform
