#include "telemetry/log_setup.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "base/exit_hooks.hpp"
#include "base/panic.hpp"
#include "telemetry/error_reporting.hpp"
#include "telemetry/subscriber.hpp"

namespace quorvel::telemetry {
using namespace quorvel::base;
namespace {

constexpr auto kExitFlush = std::chrono::seconds(2);

std::optional<std::filesystem::path> user_data_base() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return std::filesystem::path(xdg);
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) {
      home = pw->pw_dir;
    }
  }
  if (!home || !*home) return std::nullopt;
  return std::filesystem::path(home) / ".local" / "share";
}

bool make_private_dir(const std::filesystem::path& dir) {
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  std::error_code ec;
  return std::filesystem::is_directory(dir, ec);
}

}  // namespace

std::optional<std::filesystem::path> log_folder() {
  const auto base = user_data_base();
  if (!base) return std::nullopt;
  std::error_code ec;
  std::filesystem::create_directories(*base, ec);
  if (ec) return std::nullopt;
  const auto app = *base / "QuorvelAI";
  const auto logs = app / "logs";
  if (!make_private_dir(app) || !make_private_dir(logs)) return std::nullopt;
  return logs;
}

std::optional<LogWriterGuard> init_logging() {
  SubscriberSetup setup;
  const char* filter = std::getenv(std::string(kLogFilterVariable).c_str());
  setup.filter =
      LogFilter::from_value(filter ? std::optional<std::string_view>(filter) : std::nullopt);
  setup.console = stdout;
  setup.colour = console_colour_enabled(std::getenv("NO_COLOR"));

  std::optional<LogWriterGuard> guard;
  // Without a folder or a file the program logs to the console and to error reporting only.
  if (auto folder = log_folder()) {
    if (auto file = DailyLogFile::open(*folder, std::chrono::system_clock::now())) {
      guard = LogWriterGuard{std::make_shared<LogWriter>(std::move(*file))};
      setup.file = guard->writer;
    }
  }
  setup.hand_over = [](const LogRecord& record) {
    if (auto client = active_reporting_client()) client->on_log_event(record);
  };
  if (!set_global_subscriber(std::make_shared<Subscriber>(std::move(setup)))) {
    panic(std::string(kFailedToSetSubscriber));
  }
  if (guard) {
    add_exit_hook([writer = guard->writer] { writer->flush(kExitFlush); });
  }
  return guard;
}

}  // namespace quorvel::telemetry
