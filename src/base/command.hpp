#pragma once
// One call from the page to a named command, and the way its answer travels back.
#include <expected>
#include <memory>
#include <string>

#include "base/args.hpp"
#include "base/json.hpp"
#include "framework/app_handle.hpp"

namespace quorvel::base {

// A command's answer: a JSON value, or one plain error text.
using CommandOutcome = std::expected<JsonText, std::string>;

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
  framework::AppHandlePtr app;
  std::shared_ptr<Responder> responder;
};

// What a command body receives: its name, its JSON arguments and the application handle
// through which it reaches the injected states.
struct Invocation {
  std::string_view command;
  const InvokeArgs& args;
  framework::AppHandlePtr app;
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

}  // namespace quorvel::base
