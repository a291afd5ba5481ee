/*
 * Installs a GLib structured-log writer that turns each record into a telemetry event. The writer
 * picks message, domain and source position out of the record's fields, maps the level and
 * forwards the result before any flush for a fatal record.
 */
#include "framework/glib_log.hpp"

#include <glib.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "base/log.hpp"
#include "telemetry/error_reporting.hpp"
#include "telemetry/subscriber.hpp"

namespace quorvel::framework {
using namespace quorvel::base;
namespace {

logging::Level level_of(GLogLevelFlags flags) {
  // Tests bits from most to least severe, because the flags can also carry the fatal bit; an
  // equality test would miss those records.
  if (flags & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL)) return logging::Level::Error;
  if (flags & G_LOG_LEVEL_WARNING) return logging::Level::Warn;
  if (flags & (G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_INFO)) return logging::Level::Info;
  return logging::Level::Debug;
}

std::string_view field_text(const GLogField& field) {
  if (!field.value) return {};
  const auto* text = static_cast<const char*>(field.value);
  // GLib marks a null-terminated value with a negative length. The view borrows the record's
  // memory, so it must not outlive the writer call.
  return field.length < 0 ? std::string_view(text)
                          : std::string_view(text, static_cast<std::size_t>(field.length));
}

GLogWriterOutput write_record(GLogLevelFlags flags, const GLogField* fields, gsize count,
                              gpointer) {
  std::string_view message;
  std::string_view domain = "glib";
  std::string_view file;
  unsigned line = 0;
  for (gsize i = 0; i < count; ++i) {
    const std::string_view key = fields[i].key;
    if (key == "MESSAGE") {
      message = field_text(fields[i]);
    } else if (key == "GLIB_DOMAIN") {
      if (auto d = field_text(fields[i]); !d.empty()) domain = d;
    } else if (key == "CODE_FILE") {
      file = field_text(fields[i]);
    } else if (key == "CODE_LINE") {
      // Copied because strtoul needs a terminated string; text without digits gives 0.
      line = static_cast<unsigned>(
          std::strtoul(std::string(field_text(fields[i])).c_str(), nullptr, 10));
    }
  }
  const auto level = level_of(flags);
  telemetry::forward_event(level, domain, message, {}, file, line);
  // GLib ends the process after a fatal record: let its report go out first.
  if (flags & G_LOG_FLAG_FATAL) {
    if (auto client = telemetry::active_reporting_client()) {
      client->flush(std::chrono::seconds(2));
    }
  }
  // Tells GLib the record is dealt with, so it does not fall back to its own output.
  return G_LOG_WRITER_HANDLED;
}

}  // namespace

void route_platform_logs() {
  g_log_set_writer_func(write_record, nullptr, nullptr);
}

}  // namespace quorvel::framework
