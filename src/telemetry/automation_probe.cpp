/*
 * Reads a comma-separated list from an environment variable and triggers the named fault for each
 * entry, in list order. Entries it does not recognise do nothing, and without the variable nothing
 * runs.
 */
#include "telemetry/automation_probe.hpp"

#include <cstdlib>
#include <string>

#include "base/log.hpp"
#include "base/panic.hpp"
#include "base/runtime.hpp"

namespace quorvel::telemetry {
using namespace quorvel::base;
namespace {

constexpr std::string_view kTarget = "meeting_core::telemetry::automation_probe";

std::string probe_recording_path() {
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/Downloads/QuorvelAI/Recordings/probe_loopback.wav";
}

void run_one(std::string_view what) {
  if (what == "error-event") {
    const auto path = probe_recording_path();
    // The info event goes first, so that with error reporting active it can become a breadcrumb of
    // the report the error event makes.
    logging::info(kTarget, "probe recording saved", {{"path", path}});
    logging::error(kTarget, "probe upload failed (recording is still saved locally)",
                   {{"path", path},
                    {"error",
                     "Failed to upload file to storage: error sending request for url "
                     "(https://storage.invalid/probe.wav?X-Signature=probe-secret&Expires=1)"}});
  } else if (what == "worker-panic") {
    runtime::spawn([] { panic("probe panic on a worker"); });
  }
}

}  // namespace

void run_automation_probe() {
  const char* value = std::getenv(std::string(kAutomationProbeVariable).c_str());
  if (!value) return;
  std::string_view rest = value;
  while (!rest.empty()) {
    const auto comma = rest.find(',');
    // With no comma left, find gives npos and substr takes the whole rest: "a,b" runs a, then b.
    run_one(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
}

}  // namespace quorvel::telemetry
