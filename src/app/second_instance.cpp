/*
 * Answers a repeated start in the running copy: it logs the arguments, raises the main window,
 * then sends the page one event for each deep link. The page gets a link whole, while the log gets
 * it redacted.
 */
#include "app/second_instance.hpp"

#include "app/context.hpp"
#include "base/json.hpp"
#include "base/log.hpp"
#include "telemetry/scrub.hpp"

namespace quorvel::app {
using namespace quorvel::base;
namespace {

constexpr std::string_view kTarget = "meeting_core";

// Links may carry sign-in codes: the log keeps their scheme, host and path only.
std::vector<std::string> loggable(const std::vector<std::string>& argv) {
  std::vector<std::string> out;
  out.reserve(argv.size());
  for (const auto& arg : argv) {
    out.push_back(arg.find("://") != std::string::npos ? telemetry::redact_link(arg) : arg);
  }
  return out;
}

}  // namespace

void on_second_instance(framework::AppHandle& app, const std::vector<std::string>& argv,
                        const std::string& cwd) {
  // Asking first spares the redacted copy of the arguments when the level is off.
  if (logging::enabled(logging::Level::Info, kTarget)) {
    logging::info(
        kTarget, "single-instance callback \u2014 another instance attempted to start",
        {{"argv", logging::debug_list(loggable(argv))}, {"cwd", logging::debug_text(cwd)}});
  }
  (void)app.present_window("main");

  const std::string prefix = std::string(kDeepLinkScheme) + "://";
  // The prefix must match exactly, case included, so a program path or another scheme's link is
  // passed over.
  for (const auto& arg : argv) {
    if (!arg.starts_with(prefix)) continue;
    logging::info(kTarget, "processing deep link from second instance",
                  {{"deep_link", telemetry::redact_link(arg)}});
    (void)app.emit_json(kDeepLinkReceivedEvent, Json::array({arg}));
  }
}

}  // namespace quorvel::app
