/*
 * Lets a test run application commands without a page and see what they emit. call_command_with
 * looks the command up, runs it on the calling thread with a capturing responder, then blocks
 * until the answer is in. Events go into a list under a mutex, and waiting tests are woken through
 * a condition variable.
 */
#include "support/test_app.hpp"

#include <stdexcept>

namespace quorvel::test {
using namespace quorvel::base;
namespace {

class CapturingResponder final : public Responder {
 public:
  void resolve(JsonText value) override {
    std::lock_guard lock(m_);
    answer_.ok = true;
    answer_.value = std::move(value.text);
    ++answers_;
    cv_.notify_all();
  }
  void reject(std::string error) override {
    std::lock_guard lock(m_);
    answer_.ok = false;
    answer_.error = std::move(error);
    ++answers_;
    cv_.notify_all();
  }
  // The answer, also one given later from another thread (a command answered after a dialog).
  Answer wait() {
    std::unique_lock lock(m_);
    // Waiting on the count rather than on the notification means an answer given before this call
    // is not lost.
    if (!cv_.wait_for(lock, std::chrono::seconds(30), [&] { return answers_ > 0; })) {
      throw std::logic_error("the command never answered");
    }
    // Catches a second answer only if it came before this check; `answer_` then already holds the
    // later one.
    if (answers_ != 1) throw std::logic_error("a command must answer exactly once");
    return answer_;
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  Answer answer_;
  int answers_ = 0;
};

}  // namespace

std::expected<void, std::string> TestApp::emit(std::string_view event, const JsonText& payload) {
  // A forced failure returns before recording, so such an event is neither listed nor counted by
  // wait_for_events.
  if (emit_error_) return std::unexpected(*emit_error_);
  {
    std::lock_guard lock(m_);
    events_.push_back({std::string(event), payload.text});
  }
  cv_.notify_all();
  return {};
}

std::vector<EmittedEvent> TestApp::events() const {
  std::lock_guard lock(m_);
  return events_;
}

std::vector<EmittedEvent> TestApp::events_named(std::string_view name) const {
  std::lock_guard lock(m_);
  std::vector<EmittedEvent> out;
  for (const auto& e : events_) {
    if (e.name == name) out.push_back(e);
  }
  return out;
}

bool TestApp::wait_for_events(std::string_view name, std::size_t count,
                              std::chrono::milliseconds timeout) const {
  std::unique_lock lock(m_);
  return cv_.wait_for(lock, timeout, [&] {
    // Counts from the start of the list, not from the call: with 2 such events already recorded,
    // waiting for a new one takes a `count` of 3.
    std::size_t n = 0;
    for (const auto& e : events_) n += e.name == name;
    return n >= count;
  });
}

Answer call_command_with(const std::shared_ptr<TestApp>& app, std::string_view name,
                         InvokeArgs args) {
  auto id = app::match_command(name);
  if (!id) throw std::invalid_argument("not a command: " + std::string(name));
  // Shared ownership lets a command that answers later from another thread keep the responder.
  auto responder = std::make_shared<CapturingResponder>();
  Call call{std::string(name), std::move(args), "main", app, responder};
  app::run_command(*id, call);
  return responder->wait();
}

Answer call_command(const std::shared_ptr<TestApp>& app, std::string_view name, const Json& args) {
  return call_command_with(app, name, InvokeArgs{args});
}

}  // namespace quorvel::test
