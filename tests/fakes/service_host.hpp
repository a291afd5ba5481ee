/*
 * Lets a test call the services' handler directly and read the outcome as an Answer.
 * start_service_call wraps the arguments in a base::Call whose responder fulfils a promise, and
 * call_service waits on the matching future. Meanwhile ServiceHostApp plays the host: what the
 * services emit is appended to emitted under m, and cv is notified so that tests can wait for it.
 */
#pragma once
// An application handle that is also a service host, for calling the platform services
// without a window: the real configuration, recorded events, main-thread work run inline.
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>

#include "app/context.hpp"
#include "base/test_overrides.hpp"
#include "framework/host.hpp"
#include "framework/services/services.hpp"
#include "support/test_app.hpp"

namespace quorvel::test {

class NoAssets final : public framework::AssetStore {
 public:
  std::optional<std::string_view> get(std::string_view) const override { return std::nullopt; }
  std::vector<std::string> paths() const override { return {}; }
  std::vector<std::string> script_hashes() const override { return {"'sha256-AAAA'"}; }
};

// Built on first use and kept for the life of the process, so the returned reference stays valid
// and the hosts share one configuration.
inline const framework::AppConfig& service_config() {
  static const auto context = app::generate_context(std::make_shared<NoAssets>());
  return context.config;
}

class ServiceHostApp final : public framework::AppHandle, public framework::Host {
 public:
  explicit ServiceHostApp(std::optional<std::filesystem::path> program_file = std::nullopt)
      : handler(framework::services::service_handler({.program_file = std::move(program_file)})) {
    // The services honour the suites' overrides (the test authority, the updater's feed).
    base::allow_test_overrides(true);
  }

  [[nodiscard]] std::expected<void, std::string> emit(std::string_view event,
                                                      const base::JsonText& payload) override {
    {
      std::lock_guard lock(m);
      emitted.emplace_back(std::string(event), payload.text);
    }
    cv.notify_all();
    return {};
  }
  std::optional<std::filesystem::path> resource_dir() const override { return std::nullopt; }
  base::StateRegistry& states() override { return registry; }
  // The task runs on the caller's thread before this returns, whichever thread that is. No lock is
  // held, so the task may emit.
  void run_on_main(std::function<void()> task) override { task(); }
  const framework::AppConfig& config() const override { return service_config(); }
  const std::vector<std::string>& start_arguments() const override { return args; }
  GtkWindow* gtk_window(std::string_view) override { return nullptr; }
  WebKitWebView* web_view(std::string_view) override { return nullptr; }

  std::vector<std::pair<std::string, std::string>> events() {
    std::lock_guard lock(m);
    return emitted;
  }
  std::vector<base::Json> payloads(std::string_view name) {
    std::lock_guard lock(m);
    std::vector<base::Json> out;
    // Matches the whole name and keeps the order of emission.
    for (const auto& [event, payload] : emitted) {
      if (event == name) out.push_back(base::Json::parse(payload));
    }
    return out;
  }

  std::vector<std::string> args;
  framework::CallHandler handler;
  base::StateRegistry registry;
  std::mutex m;
  std::condition_variable cv;
  std::vector<std::pair<std::string, std::string>> emitted;
};

// A call must be answered once: a second resolve or reject makes set_value throw
// std::future_error.
class PromiseResponder final : public base::Responder {
 public:
  void resolve(base::JsonText value) override { done.set_value({true, value.text, {}}); }
  void reject(std::string error) override { done.set_value({false, {}, std::move(error)}); }
  std::promise<Answer> done;
};

// Starts one call through the service handler as the bridge would; the answer arrives later.
inline std::future<Answer> start_service_call(const std::shared_ptr<ServiceHostApp>& app,
                                              const std::string& name,
                                              const base::Json& args = base::Json::object(),
                                              const std::string& window = "main") {
  auto responder = std::make_shared<PromiseResponder>();
  // Taken before the handler runs, since the call may be answered before the handler returns.
  auto answer = responder->done.get_future();
  base::Call call{name, base::InvokeArgs{args}, window, app, responder};
  // The handler returns false for a name it does not take; the rejection then keeps the waiter
  // from sitting out its timeout.
  if (!app->handler(call)) {
    responder->reject("not a service call");
  }
  return answer;
}

inline Answer call_service(const std::shared_ptr<ServiceHostApp>& app, const std::string& name,
                           const base::Json& args = base::Json::object(),
                           const std::string& window = "main") {
  auto answer = start_service_call(app, name, args, window);
  // On a timeout the future is dropped, but the responder still owns its promise, so a late answer
  // is stored without a reader.
  if (answer.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    return Answer{false, {}, "no answer within a minute"};
  }
  return answer.get();
}

}  // namespace quorvel::test
