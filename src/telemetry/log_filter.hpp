#pragma once
// The global log filter: comma-separated directives, each a level ("info"), a target
// ("meeting_core", every level) or a target with a level ("meeting_core::services=debug").
// The most specific target directive wins; targets match whole module-path segments.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/log.hpp"

namespace quorvel::telemetry {

// The environment variable the filter is read from.
inline constexpr std::string_view kLogFilterVariable = "QUORVEL_LOG";
inline constexpr std::string_view kDefaultLogFilter = "warn";

class LogFilter {
 public:
  // Nothing when any directive cannot be parsed or none is given.
  static std::optional<LogFilter> parse(std::string_view text);
  // The filter for a variable's value: unset, not UTF-8, empty or unparsable gives "warn".
  static LogFilter from_value(std::optional<std::string_view> value);

  bool enabled(base::logging::Level level, std::string_view target) const;
  // The most verbose level any directive lets through (0 when everything is off).
  int max_level() const;

 private:
  struct Directive {
    std::string target;  // empty: applies to every target
    int level = 0;       // 0 = off, 1 = error ... 5 = trace
  };
  void set_target(std::string_view target, int level);

  std::vector<Directive> targets_;  // longest target first
  int default_level_ = 0;
};

}  // namespace quorvel::telemetry
