/*
 * Writes log events to standard output, one line each, when their level passes a threshold read
 * from the environment. event filters first, then formats the time, level, message and fields, and
 * takes a lock only for the output.
 */
#include "telemetry/log.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace quorvel::logging {
namespace {

Level max_level() {
  // Read once, at the first use; later changes to the variable have no effect. Unset or unknown
  // values mean Warn.
  static const Level level = [] {
    const char* v = std::getenv("QUORVEL_LOG");
    std::string_view s = v ? v : "warn";
    if (s == "error") return Level::Error;
    if (s == "info") return Level::Info;
    if (s == "debug") return Level::Debug;
    if (s == "trace") return Level::Trace;
    return Level::Warn;
  }();
  return level;
}

const char* level_name(Level level) {
  switch (level) {
    case Level::Error:
      return "ERROR";
    case Level::Warn:
      return " WARN";
    case Level::Info:
      return " INFO";
    case Level::Debug:
      return "DEBUG";
    case Level::Trace:
      return "TRACE";
  }
  return "?";
}

}  // namespace

// Lower numbers are more severe: with the threshold at Warn (2), Error (1) passes and Info (3)
// does not.
bool enabled(Level level, std::string_view) { return level <= max_level(); }

void event(Level level, std::string_view target, std::string_view message, const Fields& fields) {
  if (!enabled(level, target)) return;
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  std::string line = std::string(stamp) + " " + level_name(level) + " " + std::string(message);
  for (const auto& [key, value] : fields) {
    // Strings are printed without JSON quotes, other values as JSON: path=/a, count=3.
    line += " " + key + "=" + (value.is_string() ? value.get<std::string>() : value.dump());
  }
  // Keeps lines from different threads whole.
  static std::mutex m;
  std::lock_guard lock(m);
  std::fprintf(stdout, "%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace quorvel::logging
