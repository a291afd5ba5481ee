#pragma once
// What never leaves the machine in a report: recording paths and names, speech-service audio
// names, bearer tokens, and long texts become "[scrubbed]"; the user's home folder, which names
// the user, is written "~". URL queries (sign-in codes, signed links) are cut from texts before
// they reach a log line or a report.
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "base/url_text.hpp"
#include "telemetry/report.hpp"

namespace quorvel::telemetry {

inline constexpr std::string_view kScrubbed = "[scrubbed]";
inline constexpr std::size_t kMaxReportTextBytes = 500;

bool is_sensitive_text(std::string_view text);

// Every path in `text` that lies in `home` (the folder itself included) keeps only what follows
// it, after "~". An empty home, or "/", changes nothing.
std::string shorten_home_paths(std::string_view text, std::string_view home);

// Tags the report as the native core's and scrubs its message, extra data, event fields,
// breadcrumbs, tag values and stacks (exception and threads, frame by frame); URL queries are
// cut from every text that stays, and paths under `home` (the user's home folder) shortened in
// every text of the report.
void scrub_event(Report& report, std::string_view home);

// Every "scheme://..." in `text` loses its query (and a fragment after it); base's rule, which the
// default panic hook uses too.
using base::strip_url_queries;
// The same for every text inside `value`.
void strip_url_queries_in(base::Json& value);

// A link reduced to scheme, host (with port) and path, for logs and breadcrumbs.
std::string redact_link(std::string_view link);

}  // namespace quorvel::telemetry
