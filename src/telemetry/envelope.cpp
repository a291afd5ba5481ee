/*
 * Turns a report into the text that is sent: make_envelope has report_to_json build the event,
 * serialises it, and puts two header lines in front. new_event_id supplies the identifier that
 * both the header and the event carry. The format is split by newlines, so each JSON part must
 * stay on one line.
 */
#include "telemetry/envelope.hpp"

#include <fmt/format.h>

#include <mutex>
#include <random>

#include "app/context.hpp"
#include "telemetry/log_format.hpp"

namespace quorvel::telemetry {
using namespace quorvel::base;
using namespace quorvel::app;
namespace {

// Indent -1 keeps the output on one line. The replace handler swaps invalid UTF-8 for U+FFFD; the
// default handler would throw, and the report would be lost.
std::string dump(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string new_event_id() {
  static std::mutex m;
  static std::mt19937_64 rng{[] {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
  }()};
  std::uint64_t hi = 0;
  std::uint64_t lo = 0;
  {
    // The generator is shared by all threads and is not thread-safe, so both halves are drawn
    // under the lock.
    std::lock_guard lock(m);
    hi = rng();
    lo = rng();
  }
  // Sets the 13th hex digit to 4; the next line makes the 17th one of 8, 9, a or b.
  hi = (hi & ~0xF000ULL) | 0x4000ULL;                         // version 4
  lo = (lo & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;  // variant 1
  return fmt::format("{:016x}{:016x}", hi, lo);
}

Json report_to_json(const Report& report) {
  Json event{{"event_id", report.event_id},
             {"timestamp", rfc3339_micros(report.timestamp)},
             {"platform", "native"},
             {"level", report.level},
             {"release", report.release},
             {"environment", report.environment},
             {"sdk", {{"name", "quorvel-ai.native"}, {"version", std::string(kVersion)}}}};
  if (report.logger) event["logger"] = *report.logger;
  if (report.message) event["logentry"] = {{"message", *report.message}};
  if (!report.extra.empty()) event["extra"] = report.extra;
  if (!report.tags.empty()) event["tags"] = report.tags;
  Json contexts = report.contexts.is_object() ? report.contexts : Json::object();
  // Replaces an entry named "fields" that the contexts may already hold.
  if (report.event_fields.is_object()) contexts["fields"] = report.event_fields;
  if (!contexts.empty()) event["contexts"] = contexts;
  if (!report.breadcrumbs.empty()) {
    Json values = Json::array();
    for (const auto& crumb : report.breadcrumbs) {
      Json c{{"timestamp", rfc3339_micros(crumb.timestamp)},
             {"type", crumb.type},
             {"category", crumb.category},
             {"level", crumb.level},
             {"data", crumb.data}};
      if (crumb.message) c["message"] = *crumb.message;
      values.push_back(std::move(c));
    }
    event["breadcrumbs"] = {{"values", std::move(values)}};
  }
  if (!report.exception.is_null()) event["exception"] = report.exception;
  if (!report.threads.is_null()) event["threads"] = report.threads;
  return event;
}

std::string make_envelope(const Report& report, const Dsn& dsn,
                          std::chrono::system_clock::time_point sent_at) {
  // Serialised first, because the item header states the payload's length in bytes.
  const std::string payload = dump(report_to_json(report));
  const Json header{{"event_id", report.event_id},
                    {"dsn", dsn.public_text()},
                    {"sent_at", rfc3339_micros(sent_at)}};
  const Json item{
      {"type", "event"}, {"length", payload.size()}, {"content_type", "application/json"}};
  return dump(header) + "\n" + dump(item) + "\n" + payload + "\n";
}

}  // namespace quorvel::telemetry
