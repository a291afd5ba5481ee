#pragma once
// A report in the ingestion service's envelope form: a header line (event id, address, time
// sent), an item header line and the event as JSON.
#include <chrono>
#include <string>

#include "base/json.hpp"
#include "telemetry/dsn.hpp"
#include "telemetry/report.hpp"

namespace quorvel::telemetry {

// 32 lower-case hex digits of a random (version 4) identifier.
std::string new_event_id();

base::Json report_to_json(const Report& report);

std::string make_envelope(const Report& report, const Dsn& dsn,
                          std::chrono::system_clock::time_point sent_at);

}  // namespace quorvel::telemetry
