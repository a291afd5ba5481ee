#pragma once
// Starting and stopping helper programs from tests.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvel::test {

class ChildProcess {
 public:
  // Starts argv[0] (looked up on PATH) with the extra environment entries "NAME=value", which
  // replace inherited ones of the same name.
  // Standard output and standard error go to `log_path` when given.
  ChildProcess(std::vector<std::string> argv, std::vector<std::string> extra_env = {},
               std::optional<std::string> log_path = std::nullopt);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  bool running();
  // Waits for the exit; the exit code, or 128 + signal. Nothing when it is still running then.
  std::optional<int> wait_for(std::chrono::milliseconds timeout);
  void terminate();  // SIGTERM, then SIGKILL after a grace period

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// The process whose command line holds `marker` as one argument; of several (a program and the
// copies of itself it forked), the one whose parent does not hold it.
std::optional<pid_t> process_with_argument(const std::string& marker);

// Ended: no such process, or a zombie its parent has not reaped yet.
bool process_gone(pid_t pid);

// A TCP port on 127.0.0.1 that was free a moment ago.
int free_port();

// What a shell command writes to standard output (its errors dropped); empty when it cannot run.
std::string command_output(const std::string& command);

// Polls `ready` until it holds or `timeout` passes.
bool wait_until(const std::function<bool()>& ready, std::chrono::milliseconds timeout);

}  // namespace quorvel::test
