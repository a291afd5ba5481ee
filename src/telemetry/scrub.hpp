#pragma once
// What never leaves the machine in a report: recording paths and names, speech-service audio
// names, bearer tokens, and long texts become "[scrubbed]". URL queries (sign-in codes, signed
// links) are cut from texts before they reach a log line or a report.
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "telemetry/report.hpp"

namespace quorvel::telemetry {

inline constexpr std::string_view kScrubbed = "[scrubbed]";
inline constexpr std::size_t kMaxReportTextBytes = 500;

bool is_sensitive_text(std::string_view text);

// Texts anywhere inside `value` that are sensitive become "[scrubbed]"; keys stay.
void scrub_json_value(base::Json& value);

// Tags the report as the native core's and scrubs its message, extra data, event fields,
// breadcrumbs and tag values; URL queries are cut from every text that stays.
void scrub_event(Report& report);

// Every "scheme://..." in `text` loses its query (and a fragment after it).
std::string strip_url_queries(std::string_view text);
// The same for every text inside `value`.
void strip_url_queries_in(base::Json& value);

// A link reduced to scheme, host (with port) and path, for logs and breadcrumbs.
std::string redact_link(std::string_view link);

}  // namespace quorvel::telemetry
