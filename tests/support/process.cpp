/*
 * Starts helper programs with an adjusted environment, collects their exit, and looks up other
 * processes through /proc. A child's exit status is collected in one place, running(), which
 * wait_for polls and terminate relies on; the kernel hands a status out once, so it is kept from
 * then on. The destructor goes through terminate, and the timed waits here share the polling loop
 * of wait_until.
 */
#include "support/process.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ios>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace quorvel::test {

std::string command_output(const std::string& command) {
  std::string out;
  std::FILE* p = ::popen((command + " 2>/dev/null").c_str(), "r");
  if (p == nullptr) return out;
  for (int c; (c = std::fgetc(p)) != EOF;) out.push_back(static_cast<char>(c));
  ::pclose(p);
  return out;
}

ChildProcess::ChildProcess(std::vector<std::string> argv, std::vector<std::string> extra_env,
                           std::optional<std::string> log_path) {
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  // An extra entry replaces the inherited one of its name (the first of a name is the one read).
  const auto named = [](std::string_view entry, std::string_view other) {
    // The equals sign is part of the comparison: an extra entry PATH=/x replaces PATH=/usr/bin but
    // leaves PATHEXT=1 alone. An extra entry without one replaces nothing.
    const auto eq = other.find('=');
    return eq != std::string_view::npos && entry.starts_with(other.substr(0, eq + 1));
  };
  std::vector<std::string> env_strings;
  for (char** e = environ; *e; ++e) {
    const bool replaced = std::any_of(extra_env.begin(), extra_env.end(),
                                      [&](const std::string& x) { return named(*e, x); });
    if (!replaced) env_strings.emplace_back(*e);
  }
  for (auto& e : extra_env) env_strings.push_back(e);
  // Pointers are taken only once env_strings is complete, because a growing vector moves its
  // strings and would leave earlier pointers dangling.
  std::vector<char*> env;
  for (auto& e : env_strings) env.push_back(e.data());
  env.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (log_path) {
    posix_spawn_file_actions_addopen(&actions, 1, log_path->c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    // Has to follow the opening of the log on descriptor 1, so that standard error becomes a copy
    // of the log and not of the inherited output.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  int rc = posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + argv[0]);
}

ChildProcess::~ChildProcess() {
  terminate();
}

bool ChildProcess::running() {
  if (status_) return false;
  int st = 0;
  // WNOHANG makes this return at once with 0 while the child runs. A child ended by SIGKILL,
  // signal 9, is stored as 137.
  pid_t r = waitpid(pid_, &st, WNOHANG);
  if (r == pid_) {
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return false;
  }
  return true;
}

std::optional<int> ChildProcess::wait_for(std::chrono::milliseconds timeout) {
  wait_until([&] { return !running(); }, timeout);
  return status_;
}

void ChildProcess::terminate() {
  // A signal to pid -1 would go to every process the caller may signal, and the pid of a collected
  // child may already belong to another program, so both cases return first.
  if (pid_ <= 0 || !running()) return;
  kill(pid_, SIGTERM);
  if (!wait_for(std::chrono::seconds(5))) {
    kill(pid_, SIGKILL);
    wait_for(std::chrono::seconds(5));
  }
}

namespace {

bool has_argument(const std::filesystem::path& proc_entry, const std::string& marker) {
  std::ifstream in(proc_entry / "cmdline", std::ios::binary);
  std::string cmdline{std::istreambuf_iterator<char>(in), {}};
  // Arguments in cmdline are each ended by a zero byte; comparing whole pieces keeps the marker
  // "ab" from matching "abc".
  for (std::size_t pos = 0; pos < cmdline.size();) {
    const std::size_t end = cmdline.find('\0', pos);
    if (cmdline.compare(pos, end - pos, marker) == 0) return true;
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  return false;
}

pid_t parent_of(const std::filesystem::path& proc_entry) {
  std::ifstream in(proc_entry / "stat");
  std::string stat{std::istreambuf_iterator<char>(in), {}};
  const auto close = stat.rfind(')');
  if (close == std::string::npos || close + 4 > stat.size()) return 0;
  // The program name may itself hold spaces and parentheses, so fields are counted from the last
  // one. In "42 (a b) S 7 1", close + 2 is the S, and the next space leads to the parent, 7.
  return static_cast<pid_t>(std::atoi(stat.c_str() + stat.find(' ', close + 2) + 1));
}

}  // namespace

std::optional<pid_t> process_with_argument(const std::string& marker) {
  std::vector<pid_t> found;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    if (has_argument(entry.path(), marker)) found.push_back(std::stoi(name));
  }
  // Parents are checked only after the whole scan, since a child may be listed before its parent.
  for (pid_t pid : found) {
    const pid_t parent = parent_of("/proc/" + std::to_string(pid));
    if (std::find(found.begin(), found.end(), parent) == found.end()) return pid;
  }
  return std::nullopt;
}

bool process_gone(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  try {
    stat.assign(std::istreambuf_iterator<char>(in), {});
  } catch (const std::ios_base::failure&) {
    return true;  // reaped between the open and the read: the read fails with ESRCH
  }
  const auto close = stat.rfind(')');
  return close == std::string::npos || stat.compare(close, 3, ") Z") == 0;
}

int free_port() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel pick a free port, which getsockname then reads back.
  addr.sin_port = 0;
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  int port = ntohs(addr.sin_port);
  close(fd);
  return port;
}

bool wait_until(const std::function<bool()>& ready, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  // One last check, so that a condition met during the final sleep counts and a zero timeout still
  // tests once.
  return ready();
}

}  // namespace quorvel::test
