#include "app/dispatcher.hpp"

#include <algorithm>
#include <utility>

#include "base/panic.hpp"
#include "base/runtime.hpp"

namespace quorvel::app {
using namespace quorvel::base;
namespace {

bool name_less(const CommandEntry& a, const CommandEntry& b) noexcept {
  return a.name < b.name;
}

}  // namespace

CommandSet::CommandSet(std::initializer_list<CommandTable> tables) {
  std::size_t count = 0;
  for (const auto& table : tables) count += table.size();
  sorted_.reserve(count);
  for (const auto& table : tables) sorted_.insert(sorted_.end(), table.begin(), table.end());
  std::sort(sorted_.begin(), sorted_.end(), name_less);
  const auto twice = std::adjacent_find(
      sorted_.begin(), sorted_.end(),
      [](const CommandEntry& a, const CommandEntry& b) { return a.name == b.name; });
  if (twice != sorted_.end()) panic("command " + std::string(twice->name) + " is stated twice");
}

const CommandEntry* CommandSet::find(std::string_view name) const noexcept {
  const auto it = std::lower_bound(
      sorted_.begin(), sorted_.end(), name,
      [](const CommandEntry& entry, std::string_view wanted) { return entry.name < wanted; });
  if (it == sorted_.end() || it->name != name) return nullptr;
  return &*it;
}

void run_command(const CommandEntry& command, Call& call) {
  const std::string_view name = command.name;
  CommandOutcome outcome;
  try {
    if (command.body) {
      Invocation invocation{name, call.args, call.app, call.responder};
      outcome = command.body(invocation);
      if (invocation.answered_later) return;
    } else {
      outcome = std::unexpected(std::string(name) + " is not available in this build");
    }
  } catch (...) {
    run_panic_hook(panic_info_from(std::current_exception()));
    outcome = std::unexpected(internal_error_text(name));
  }
  if (outcome) {
    call.responder->resolve(std::move(*outcome));
  } else {
    call.responder->reject(std::move(outcome).error());
  }
}

bool dispatch_command(const CommandSet& commands, Call& call) {
  const CommandEntry* command = commands.find(call.name);
  if (!command) return false;
  runtime::spawn(
      [command = *command, owned = std::move(call)]() mutable { run_command(command, owned); });
  return true;
}

}  // namespace quorvel::app
