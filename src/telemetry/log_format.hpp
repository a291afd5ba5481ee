#pragma once
// One log event as the outputs see it, and the exact line each output writes:
//   2025-03-07T09:41:12.345678Z  INFO message name=value          (console)
//   2025-03-07T09:41:12.345678Z  INFO meeting_core: message name=value   (file)
#include <chrono>
#include <string>
#include <string_view>

#include "base/log.hpp"

namespace quorvel::telemetry {

struct LogRecord {
  base::logging::Level level = base::logging::Level::Info;
  std::string_view target;
  std::string_view message;
  const base::logging::Fields* fields = nullptr;
  std::chrono::system_clock::time_point time;
  std::string_view file;  // source location, when known
  unsigned line = 0;
};

// UTC, RFC 3339 with six decimal places and "Z".
std::string rfc3339_micros(std::chrono::system_clock::time_point time);

// Five characters, right-aligned: "TRACE", "DEBUG", " INFO", " WARN", "ERROR".
std::string_view level_label(base::logging::Level level);

// A field's value as written in a line: texts as they are, anything else as JSON.
std::string field_text(const base::Json& value);

// Colours are on unless NO_COLOR holds a non-empty value.
bool console_colour_enabled(const char* no_color);

std::string format_console_line(const LogRecord& record, bool colour);
std::string format_file_line(const LogRecord& record);

}  // namespace quorvel::telemetry
