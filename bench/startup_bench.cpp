// Start-up beside a bare WebKitGTK window of our own (bare_window_bench --startup): process start
// to the page's load event, to React's first commit (the first screen) and to the whole
// interface's first commit once its chunk is in (the marks the page writes to its console, which
// the app writes out when QUORVEL_WEB_CONSOLE is set; the bare window marks its load), and the
// summed PSS of the process and its web processes after 5 s idle. Rounds alternate between the
// two; medians are printed beside each other.
//
//   source scripts/services.sh && start_services && build/bench/startup_bench [rounds]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench_stats.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using quorvel::bench::load_average;
using quorvel::bench::median;

constexpr std::string_view kLoaded = "[startup] page loaded";
constexpr std::string_view kFirstRender = "[startup] first render";
constexpr std::string_view kAppRendered = "[startup] app rendered";
constexpr auto kSettle = std::chrono::seconds(1);

struct Round {
  double loaded_ms = -1;
  double render_ms = -1;
  double app_ms = -1;
  double pss_mib = -1;
};

// Every process below `root`, itself included.
std::vector<pid_t> tree_of(pid_t root) {
  std::vector<std::pair<pid_t, pid_t>> parents;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    pid_t pid = 0;
    if (std::from_chars(name.data(), name.data() + name.size(), pid).ec != std::errc{}) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // The parent is the second field after the command's closing parenthesis.
    const auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2) {
      parents.emplace_back(pid, ppid);
    }
  }
  std::vector<pid_t> out{root};
  for (std::size_t i = 0; i < out.size(); ++i) {
    for (const auto& [pid, ppid] : parents) {
      if (ppid == out[i]) out.push_back(pid);
    }
  }
  return out;
}

long pss_kib(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with("Pss:")) {
      long kib = 0;
      const char* at = line.c_str() + 4;
      while (*at == ' ') ++at;
      std::from_chars(at, line.c_str() + line.size(), kib);
      return kib;
    }
  }
  return 0;
}

// Starts `argv` with its output on a pipe, waits for the marks, idles 5 s, sums the PSS, stops it.
std::optional<Round> run_once(const std::vector<std::string>& argv, bool wants_render) {
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  const auto t0 = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    close(out[0]);
    close(out[1]);
    setenv("QUORVEL_WEB_CONSOLE", "1", 1);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(out[1]);
  Round r;
  std::string seen;
  const auto deadline = t0 + std::chrono::seconds(60);
  while ((r.loaded_ms < 0 || (wants_render && (r.render_ms < 0 || r.app_ms < 0))) &&
         Clock::now() < deadline) {
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    seen.append(buffer, static_cast<std::size_t>(n));
    if (r.loaded_ms < 0 && seen.find(kLoaded) != std::string::npos) r.loaded_ms = ms;
    if (r.render_ms < 0 && seen.find(kFirstRender) != std::string::npos) r.render_ms = ms;
    if (r.app_ms < 0 && seen.find(kAppRendered) != std::string::npos) r.app_ms = ms;
  }
  // Keep draining the output while idle so the process never blocks on a full pipe.
  const auto idle_until = Clock::now() + std::chrono::seconds(5);
  while (Clock::now() < idle_until) {
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 100) > 0) {
      char buffer[4096];
      if (read(out[0], buffer, sizeof buffer) <= 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  long kib = 0;
  const std::vector<pid_t> tree = tree_of(pid);
  for (pid_t p : tree) kib += pss_kib(p);
  r.pss_mib = static_cast<double>(kib) / 1024.0;
  kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 100 && waitpid(pid, &status, WNOHANG) == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  close(out[0]);
  // The next round starts on a quiet machine: once the web processes of this one are gone too,
  // and a moment after, so that no round pays for the teardown of the one before.
  const auto gone = [&tree] {
    return std::none_of(tree.begin(), tree.end(),
                        [](pid_t p) { return fs::exists("/proc/" + std::to_string(p)); });
  };
  for (int i = 0; i < 100 && !gone(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::this_thread::sleep_for(kSettle);
  if (r.loaded_ms < 0) return std::nullopt;
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  // Each round's line shows as it ends, also when the output goes to a file.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  int rounds = 5;
  if (argc > 1) std::from_chars(argv[1], argv[1] + std::string_view(argv[1]).size(), rounds);
  const fs::path here = fs::canonical("/proc/self/exe").parent_path();
  const std::vector<std::string> bare{(here / "bare_window_bench").string(), "--startup"};
  const std::vector<std::string> app{(here.parent_path() / "quorvel-ai").string()};

  std::vector<double> bare_load, bare_pss, app_load, app_render, app_whole, app_pss;
  std::printf("start-up, %d interleaved rounds\n", rounds);
  std::printf("%-6s %-6s %12s %14s %14s %12s %8s\n", "round", "window", "load ms", "first render",
              "app rendered", "PSS MiB", "load avg");
  for (int i = 1; i <= rounds; ++i) {
    const double load_before = load_average();
    if (auto b = run_once(bare, false)) {
      bare_load.push_back(b->loaded_ms);
      bare_pss.push_back(b->pss_mib);
      std::printf("%-6d %-6s %12.0f %14s %14s %12.1f %8.1f\n", i, "bare", b->loaded_ms, "-", "-",
                  b->pss_mib, load_before);
    } else {
      std::printf("%-6d %-6s did not load\n", i, "bare");
    }
    const double load_app = load_average();
    if (auto a = run_once(app, true)) {
      app_load.push_back(a->loaded_ms);
      if (a->render_ms >= 0) app_render.push_back(a->render_ms);
      if (a->app_ms >= 0) app_whole.push_back(a->app_ms);
      app_pss.push_back(a->pss_mib);
      std::printf("%-6d %-6s %12.0f %14.0f %14.0f %12.1f %8.1f\n", i, "app", a->loaded_ms,
                  a->render_ms, a->app_ms, a->pss_mib, load_app);
    } else {
      std::printf("%-6d %-6s did not load\n", i, "app");
    }
  }
  const double anchor = median(bare_load);
  const double anchor_pss = median(bare_pss);
  std::printf("\n%-40s %12s %14s %10s %10s\n", "figure (medians)", "app", "bare window", "ratio",
              "target");
  std::printf("%-40s %9.0f ms %11.0f ms %9.2fx %10s\n", "process start to page loaded",
              median(app_load), anchor, median(app_load) / anchor, "-");
  std::printf("%-40s %9.0f ms %11.0f ms %9.2fx %10s\n", "process start to first render",
              median(app_render), anchor, median(app_render) / anchor, "<= 1.20x");
  std::printf("%-40s %9.0f ms %11.0f ms %9.2fx %10s\n", "process start to whole interface",
              median(app_whole), anchor, median(app_whole) / anchor, "-");
  std::printf("%-40s %8.1f MiB %10.1f MiB %9.2fx %10s\n", "PSS after 5 s idle, with web processes",
              median(app_pss), anchor_pss, median(app_pss) / anchor_pss, "<= 1.15x");
  return 0;
}
