#pragma once
// One call from the page to a named command, and the way its answer travels back.
#include <expected>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "base/args.hpp"
#include "base/event_sink.hpp"
#include "base/json.hpp"
#include "base/state.hpp"

namespace quorvel::base {

// A command's answer: a JSON value, or one plain error text.
using CommandOutcome = std::expected<JsonText, std::string>;

// The rejection of a call whose body threw instead of answering (commands and services alike).
inline std::string internal_error_text(std::string_view command) {
  return "Command " + std::string(command) + " failed with an internal error";
}

// Delivers exactly one answer for a call; safe to use from any thread.
class Responder {
 public:
  virtual ~Responder() = default;
  virtual void resolve(JsonText value) = 0;
  virtual void reject(std::string error) = 0;
};

struct Call {
  std::string name;
  InvokeArgs args;
  std::string window_label;
  EventSinkPtr app;
  std::shared_ptr<Responder> responder;
};

// What a command body receives: its name, its JSON arguments and the application's event sink
// through which it reaches the injected states.
struct Invocation {
  std::string_view command;
  const InvokeArgs& args;
  EventSinkPtr app;
  std::shared_ptr<Responder> responder;
  bool answered_later = false;

  ArgReader reader() const { return ArgReader(command, args); }
  // For a body whose answer waits on the user (a dialog): the body returns at once, freeing its
  // worker, and whatever it returned is dropped; the responder given here answers, once.
  std::shared_ptr<Responder> answer_later() {
    answered_later = true;
    return responder;
  }
  template <class T>
  std::shared_ptr<T> state() const {
    return app->states().get<T>();
  }
};

using CommandBody = CommandOutcome (*)(Invocation&);

// One command as its subsystem states it: the name the page calls and the body that answers.
// A null body answers that the command is not available in this build.
struct CommandEntry {
  std::string_view name;
  CommandBody body = nullptr;
};

// A subsystem's commands, each stated once in a constexpr array of its own; the application
// collects the tables into the one set it serves.
using CommandTable = std::span<const CommandEntry>;

// Runs `work` on the state `T` that the application shares as Locked<T>, holding its mutex for
// the work alone: the caller turns what the work returned into the answer after the lock is
// released.
template <class T, class Work>
[[nodiscard]] auto with_locked(const Invocation& inv, Work&& work) {
  auto shared = inv.state<Locked<T>>();
  std::lock_guard lock(shared->mutex);
  return std::invoke(std::forward<Work>(work), shared->value);
}

// The same for a member function of `T` that takes no argument: with_locked(inv, &T::f).
template <class T, class Member>
[[nodiscard]] auto with_locked(const Invocation& inv, Member T::*member) {
  return with_locked<T>(inv, [member](T& value) { return std::invoke(member, value); });
}

// The answer of work that answers nothing: null, or the work's own error text.
[[nodiscard]] inline CommandOutcome null_answer(const std::expected<void, std::string>& done) {
  if (!done) return std::unexpected(done.error());
  return json_null();
}

}  // namespace quorvel::base
