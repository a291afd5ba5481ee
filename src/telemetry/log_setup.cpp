/*
 * Gathers the log outputs and installs them as the process-wide subscriber, registering the exit
 * flush only after that has succeeded. The returned guard and the exit hook each own a share of
 * the writer.
 */
#include "telemetry/log_setup.hpp"

#include <cstdlib>

#include "base/exit_hooks.hpp"
#include "base/panic.hpp"
#include "telemetry/error_reporting.hpp"
#include "telemetry/subscriber.hpp"

namespace quorvel::telemetry {
using namespace quorvel::base;
namespace {

constexpr auto kExitFlush = std::chrono::seconds(2);

}  // namespace

std::optional<LogWriterGuard> init_logging(const std::optional<std::filesystem::path>& folder) {
  SubscriberSetup setup;
  const char* filter = std::getenv(std::string(kLogFilterVariable).c_str());
  setup.filter =
      LogFilter::from_value(filter ? std::optional<std::string_view>(filter) : std::nullopt);
  setup.console = stdout;
  setup.colour = console_colour_enabled(std::getenv("NO_COLOR"));

  std::optional<LogWriterGuard> guard;
  // Without a folder or a file the program logs to the console and to error reporting only.
  if (folder) {
    // A failed open is not reported: the guard stays empty and setup.file is left as it was.
    if (auto file = DailyLogFile::open(*folder, std::chrono::system_clock::now())) {
      guard = LogWriterGuard{std::make_shared<LogWriter>(std::move(*file))};
      setup.file = guard->writer;
    }
  }
  // The client is looked up for each event instead of being captured, so it need not exist yet
  // when logging starts.
  setup.hand_over = [](const LogRecord& record) {
    if (auto client = active_reporting_client()) client->on_log_event(record);
  };
  if (!set_global_subscriber(std::make_shared<Subscriber>(std::move(setup)))) {
    panic(std::string(kFailedToSetSubscriber));
  }
  if (guard) {
    // The hook's own share keeps the writer alive even if the caller has dropped the guard.
    add_exit_hook([writer = guard->writer] { writer->flush(kExitFlush); });
  }
  return guard;
}

}  // namespace quorvel::telemetry
