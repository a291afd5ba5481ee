/*
 * Keeps the process's panic hook and turns a caught exception into the report that hook receives.
 * A catch site passes its current exception to panic_info_from and the result to run_panic_hook;
 * guard_main_thread does both and then ends the process. The hook is shared by all threads under
 * one mutex, while the name is kept per thread, so a report has to be built on the thread that
 * failed.
 */
#include "base/panic.hpp"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "telemetry/scrub.hpp"

namespace quorvel::base {
namespace {

thread_local std::string t_thread_name = "<unnamed>";

void default_hook(const PanicInfo& info) {
  // A panic's text may embed a signed link; its query stays out of the message.
  const auto description = telemetry::strip_url_queries(info.description());
  std::fprintf(stderr, "thread '%s' %s\n", info.thread_name.c_str(), description.c_str());
  std::fflush(stderr);
}

std::mutex& hook_mutex() {
  static std::mutex m;
  return m;
}

// Built on first use, so a panic during another file's static initialisation still finds a
// constructed hook.
PanicHook& hook_slot() {
  static PanicHook hook = default_hook;
  return hook;
}

}  // namespace

std::string PanicInfo::location() const {
  return file + ":" + std::to_string(line) + ":" + std::to_string(column);
}

std::string PanicInfo::description() const {
  std::string out = "panicked at " + location() + ":";
  if (text) out += "\n" + *text;
  return out;
}

PanicHook take_panic_hook() {
  std::lock_guard lock(hook_mutex());
  PanicHook previous = std::move(hook_slot());
  hook_slot() = default_hook;
  // An empty hook set earlier comes back as the default, so the result can be called.
  return previous ? previous : PanicHook(default_hook);
}

void set_panic_hook(PanicHook hook) {
  std::lock_guard lock(hook_mutex());
  hook_slot() = std::move(hook);
}

void run_panic_hook(const PanicInfo& info) {
  // Copied under the lock but called outside it: a hook that takes or sets the hook itself would
  // otherwise deadlock.
  PanicHook hook;
  {
    std::lock_guard lock(hook_mutex());
    hook = hook_slot();
  }
  if (hook) hook(info);
}

PanicInfo panic_info_from(std::exception_ptr current, std::source_location fallback) {
  PanicInfo info;
  info.thread_name = t_thread_name;
  info.file = fallback.file_name();
  info.line = fallback.line();
  info.column = fallback.column();
  try {
    if (current) std::rethrow_exception(current);
  } catch (const Panic& p) {
    // Panic has to be caught before its base std::exception, or the place of the throw would be
    // lost to the fallback.
    info.file = p.location().file_name();
    info.line = p.location().line();
    info.column = p.location().column();
    info.text = p.message();
  } catch (const std::exception& e) {
    info.text = e.what();
  } catch (...) {
  }
  return info;
}

void set_thread_name(std::string name) {
  t_thread_name = std::move(name);
}

const std::string& current_thread_name() {
  return t_thread_name;
}

void guard_main_thread(const std::function<void()>& body) {
  try {
    body();
  } catch (...) {
    run_panic_hook(panic_info_from(std::current_exception()));
    // _Exit runs no destructors and need not flush the streams, so pending output is flushed
    // first.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(kPanicExitCode);
  }
}

}  // namespace quorvel::base
