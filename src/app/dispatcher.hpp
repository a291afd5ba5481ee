#pragma once
// The command dispatcher: exact matching of a command name against the set the application
// serves, and the hand-over of each call to a task on the worker pool.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/command.hpp"

namespace quorvel::app {

// The commands of several tables in one array sorted by name. Built once at start; a name
// stated twice is a fatal start-up error.
class CommandSet {
 public:
  explicit CommandSet(std::initializer_list<base::CommandTable> tables);

  // Exact, case-sensitive match of a whole name; allocates nothing. Null when no command has
  // that name.
  [[nodiscard]] const base::CommandEntry* find(std::string_view name) const noexcept;

  // Sorted by name.
  base::CommandTable entries() const noexcept { return sorted_; }
  std::size_t size() const noexcept { return sorted_.size(); }

 private:
  std::vector<base::CommandEntry> sorted_;
};

// Runs one matched call to its end on the calling thread: reads nothing itself, runs the body,
// turns a panic into the hook's report and the fixed rejection, and answers.
void run_command(const base::CommandEntry& command, base::Call& call);

// True when the name is one of the set's: the call now belongs to a task that will answer it.
// False leaves the call unanswered for the caller to reject. Never blocks.
[[nodiscard]] bool dispatch_command(const CommandSet& commands, base::Call& call);

}  // namespace quorvel::app
