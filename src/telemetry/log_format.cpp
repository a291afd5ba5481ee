/*
 * Builds the text of one log event for the console and for the file. Both lines begin with the
 * same UTC time and padded level label, and both end with the same body routine, which appends the
 * message and then its fields as name=value pairs. The file line adds the target and carries no
 * colour codes, while the console line leaves the target out.
 */
#include "telemetry/log_format.hpp"

#include <fmt/format.h>

#include <ctime>

namespace quorvel::telemetry {
using namespace quorvel::base;
namespace {

constexpr std::string_view kReset = "\x1b[0m";
constexpr std::string_view kDim = "\x1b[2m";
constexpr std::string_view kItalic = "\x1b[3m";

std::string_view level_colour(logging::Level level) {
  switch (level) {
    case logging::Level::Error:
      return "\x1b[31m";
    case logging::Level::Warn:
      return "\x1b[33m";
    case logging::Level::Info:
      return "\x1b[32m";
    case logging::Level::Debug:
      return "\x1b[34m";
    case logging::Level::Trace:
      return "\x1b[35m";
  }
  // Reached only for a value outside the enum; the level is then printed without a colour.
  return "";
}

void append_body(std::string& out, const LogRecord& record, bool colour) {
  out += record.message;
  if (record.fields == nullptr) return;
  for (const auto& [name, value] : *record.fields) {
    out += ' ';
    if (colour) {
      // The name is italic, the equals sign dim and the value plain; the reset after the name
      // keeps the italics from running on into the sign.
      fmt::format_to(std::back_inserter(out), "{}{}{}{}={}{}", kItalic, name, kReset, kDim, kReset,
                     field_text(value));
    } else {
      out += name;
      out += '=';
      out += field_text(value);
    }
  }
}

}  // namespace

std::string rfc3339_micros(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const auto micros = duration_cast<microseconds>(time.time_since_epoch()).count();
  auto seconds = micros / 1'000'000;
  auto fraction = micros % 1'000'000;
  // Division truncates towards zero, so a time before 1970 has a negative remainder. One
  // microsecond before the epoch gives 0 seconds and -1, corrected here to second -1 and 999999,
  // printed as 1969-12-31T23:59:59.999999Z.
  if (fraction < 0) {
    fraction += 1'000'000;
    --seconds;
  }
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm utc{};
  // The result goes into a local struct, so threads formatting at the same time do not share the
  // static buffer of plain gmtime.
  gmtime_r(&t, &utc);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:06}Z", utc.tm_year + 1900,
                     utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, fraction);
}

std::string_view level_label(logging::Level level) {
  switch (level) {
    case logging::Level::Error:
      return "ERROR";
    case logging::Level::Warn:
      return " WARN";
    case logging::Level::Info:
      return " INFO";
    case logging::Level::Debug:
      return "DEBUG";
    case logging::Level::Trace:
      return "TRACE";
  }
  return "?????";
}

std::string field_text(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  // The indent of -1 keeps the JSON on one line. The replace handler substitutes invalid UTF-8,
  // where the default handler would throw in the middle of logging.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool console_colour_enabled(const char* no_color) {
  // The content does not matter beyond being non-empty, so "0" turns colours off as well.
  return no_color == nullptr || *no_color == 0;
}

std::string format_console_line(const LogRecord& record, bool colour) {
  std::string out;
  if (colour) {
    fmt::format_to(std::back_inserter(out), "{}{}{} {}{}{} ", kDim, rfc3339_micros(record.time),
                   kReset, level_colour(record.level), level_label(record.level), kReset);
  } else {
    fmt::format_to(std::back_inserter(out), "{} {} ", rfc3339_micros(record.time),
                   level_label(record.level));
  }
  append_body(out, record, colour);
  out += '\n';
  return out;
}

std::string format_file_line(const LogRecord& record) {
  std::string out = fmt::format("{} {} {}: ", rfc3339_micros(record.time),
                                level_label(record.level), record.target);
  append_body(out, record, false);
  out += '\n';
  return out;
}

}  // namespace quorvel::telemetry
