/*
 * Keeps a mutex-guarded list of callbacks and runs it once, newest first.
 */
#include "base/exit_hooks.hpp"

#include <mutex>
#include <vector>

#include "base/panic.hpp"

namespace quorvel::base {
namespace {

std::mutex g_mutex;
std::vector<std::function<void()>> g_hooks;
bool g_ran = false;

}  // namespace

void add_exit_hook(std::function<void()> hook) {
  std::lock_guard lock(g_mutex);
  g_hooks.push_back(std::move(hook));
}

void run_exit_hooks() {
  std::vector<std::function<void()>> hooks;
  {
    std::lock_guard lock(g_mutex);
    if (g_ran) return;
    g_ran = true;
    // The hooks are taken out so they run without the mutex; one that called add_exit_hook would
    // otherwise deadlock.
    hooks.swap(g_hooks);
  }
  for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
    try {
      (*it)();
    } catch (...) {
      // A throwing hook is reported and the older ones still run.
      run_panic_hook(panic_info_from(std::current_exception()));
    }
  }
}

}  // namespace quorvel::base
