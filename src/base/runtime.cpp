/*
 * Runs tasks on a shared pool created at the first spawn, or on a detached thread of their own.
 * Both ways go through run_guarded, which names the thread and reports whatever the task throws.
 */
#include "base/runtime.hpp"

#include <algorithm>
#include <asio/post.hpp>
#include <asio/thread_pool.hpp>
#include <thread>

#include "base/panic.hpp"

namespace quorvel::base::runtime {
namespace {

unsigned pool_size() {
  // hardware_concurrency may be 0 when unknown, which gives 16; 8 hardware threads give 32.
  return std::max(16u, 4 * std::thread::hardware_concurrency());
}

asio::thread_pool& pool() {
  // Never destroyed: workers may still run when the process exits directly.
  static auto* p = new asio::thread_pool(pool_size());
  return *p;
}

void run_guarded(const std::function<void()>& task) {
  set_thread_name("worker");
  try {
    task();
  } catch (...) {
    // An exception leaving a detached thread's function would terminate the process, so it stops
    // here.
    run_panic_hook(panic_info_from(std::current_exception()));
  }
}

}  // namespace

void spawn(std::function<void()> task) {
  asio::post(pool(), [task = std::move(task)] { run_guarded(task); });
}

void spawn_detached(std::function<void()> task) {
  std::thread([task = std::move(task)] { run_guarded(task); }).detach();
}

unsigned worker_count() {
  return pool_size();
}

}  // namespace quorvel::base::runtime
