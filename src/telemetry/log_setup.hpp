#pragma once
// init_logging: the process-wide subscriber with the filter from QUORVEL_LOG, the console,
// the daily file in the application data folder and the hand-over to error reporting.
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "telemetry/log_file.hpp"

namespace quorvel::telemetry {

inline constexpr std::string_view kFailedToSetSubscriber =
    "failed to set global default subscriber";

// Keeps the background writer of the log file; held for the life of the process.
struct LogWriterGuard {
  std::shared_ptr<LogWriter> writer;
};

// The folder of the daily log files inside the application data folder.
inline constexpr std::string_view kLogFolderName = "logs";

// Installs the subscriber for every thread, writing the daily file into `folder` (the caller
// makes it private to the user); the guard, or nothing without file output (no folder, or no
// file in it). Lines still queued are written (bounded) when the process is asked to stop.
std::optional<LogWriterGuard> init_logging(const std::optional<std::filesystem::path>& folder);

}  // namespace quorvel::telemetry
