#pragma once
// init_logging: the process-wide subscriber with the filter from QUORVEL_LOG, the console,
// the daily file in the application data folder and the hand-over to error reporting.
#include <filesystem>
#include <memory>
#include <optional>

#include "telemetry/log_file.hpp"

namespace quorvel::telemetry {

inline constexpr std::string_view kFailedToSetSubscriber =
    "failed to set global default subscriber";

// Keeps the background writer of the log file; held for the life of the process.
struct LogWriterGuard {
  std::shared_ptr<LogWriter> writer;
};

// The "logs" folder of the application data folder ($XDG_DATA_HOME/QuorvelAI, by default
// ~/.local/share/QuorvelAI), created private to the user when missing; nothing when there is
// no such folder or it cannot be created.
std::optional<std::filesystem::path> log_folder();

// Installs the subscriber for every thread; the guard, or nothing without file output.
// Lines still queued are written (bounded) when the process is asked to stop.
std::optional<LogWriterGuard> init_logging();

}  // namespace quorvel::telemetry
