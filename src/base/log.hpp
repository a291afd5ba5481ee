#pragma once
// Structured log events: a level, a target (the source module), a message and named fields.
// init_logging (telemetry/log_setup.hpp) decides where they go; before it runs they go nowhere.
#include <atomic>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/json.hpp"

namespace quorvel::base::logging {

// In rising verbosity; a filter lets through every level up to its own.
enum class Level { Error = 1, Warn = 2, Info = 3, Debug = 4, Trace = 5 };

// A text value is written as it is (display form); wrap it with debug_text for the quoted form.
using Fields = std::vector<std::pair<std::string, Json>>;

namespace detail {
// The most verbose level any directive of the installed filter enables (0: nothing).
extern std::atomic<int> g_max_level;
bool enabled_for_target(Level level, std::string_view target);
void dispatch(Level level, std::string_view target, std::string_view message, const Fields& fields,
              const std::source_location& where);
}  // namespace detail

// Whether an event of `level` from `target` passes the filter. The common rejection costs one
// comparison.
inline bool enabled(Level level, std::string_view target) {
  if (static_cast<int>(level) > detail::g_max_level.load(std::memory_order_relaxed)) return false;
  return detail::enabled_for_target(level, target);
}

inline void event(Level level, std::string_view target, std::string_view message,
                  const Fields& fields = {},
                  std::source_location where = std::source_location::current()) {
  if (enabled(level, target)) detail::dispatch(level, target, message, fields, where);
}

inline void error(std::string_view target, std::string_view message, const Fields& fields = {},
                  std::source_location where = std::source_location::current()) {
  event(Level::Error, target, message, fields, where);
}
inline void warn(std::string_view target, std::string_view message, const Fields& fields = {},
                 std::source_location where = std::source_location::current()) {
  event(Level::Warn, target, message, fields, where);
}
inline void info(std::string_view target, std::string_view message, const Fields& fields = {},
                 std::source_location where = std::source_location::current()) {
  event(Level::Info, target, message, fields, where);
}
inline void debug(std::string_view target, std::string_view message, const Fields& fields = {},
                  std::source_location where = std::source_location::current()) {
  event(Level::Debug, target, message, fields, where);
}
inline void trace(std::string_view target, std::string_view message, const Fields& fields = {},
                  std::source_location where = std::source_location::current()) {
  event(Level::Trace, target, message, fields, where);
}

// The debug form of a text: in double quotes, with \" \\ \n \r \t \0 and \u{..} escapes.
std::string debug_text(std::string_view text);
// The debug form of a list of texts: ["a", "b"].
std::string debug_list(const std::vector<std::string>& texts);

}  // namespace quorvel::base::logging
