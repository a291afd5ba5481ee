#pragma once
// The user's error-reporting switch as the core's reports read it. The switch lives in the page's
// storage, which the core cannot read, so the page hands every change to the core through
// set_error_reporting_enabled; the core keeps it in the app data folder and reads it at start,
// so that its own reports follow the switch from the next start.
#include <filesystem>
#include <string_view>

#include "base/command.hpp"

namespace quorvel::telemetry {

// In the app data folder: "false" while the user has switched error reporting off.
inline constexpr std::string_view kErrorReportingSwitchFile = "error-reporting-enabled";

// False only when `folder` holds the switch file with exactly "false": absent, unreadable or
// anything else reads on, as the page's switch does.
bool error_reporting_switched_on(const std::filesystem::path& folder);

// The same for the app data folder; on when there is none.
bool error_reporting_switched_on();

base::CommandTable telemetry_commands() noexcept;

}  // namespace quorvel::telemetry
