#pragma once
// Faults the end-to-end suites cannot cause from outside the process. Only a copy started with
// --automation honours QUORVEL_AUTOMATION_PROBE, a comma-separated list run in order once the
// window is up:
//   "error-event"  one error-level log event about a recording (path and a signed link)
//   "worker-panic" a panic inside a task on the worker pool
#include <string_view>

namespace quorvel::telemetry {

inline constexpr std::string_view kAutomationProbeVariable = "QUORVEL_AUTOMATION_PROBE";

void run_automation_probe();

}  // namespace quorvel::telemetry
