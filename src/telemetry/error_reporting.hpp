#pragma once
// The error-reporting client: active only when SENTRY_DSN holds an address. Error log events
// become reports, information and warning events breadcrumbs of later reports, and every
// panic a report of its own; each report is scrubbed before it is queued for sending.
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "base/panic.hpp"
#include "telemetry/dsn.hpp"
#include "telemetry/log_format.hpp"
#include "telemetry/report.hpp"
#include "telemetry/report_transport.hpp"

namespace quorvel::telemetry {

inline constexpr std::string_view kDsnVariable = "SENTRY_DSN";
inline constexpr std::string_view kEnvironmentVariable = "SENTRY_ENV";
inline constexpr std::string_view kDefaultEnvironment = "production";
inline constexpr std::string_view kInvalidDsn = "invalid value for DSN";

struct ClientOptions {
  std::string dsn;  // empty: reporting is off
  std::string environment{kDefaultEnvironment};
  std::string release;
  double sample_rate = 1.0;
  double traces_sample_rate = 0.1;
  std::size_t max_breadcrumbs = 100;
  bool attach_stacktrace = true;
  bool debug = false;  // the client prints nothing about itself
  std::function<Report(Report)> before_send;
};

// The settings for these variable values (nothing: unset or not UTF-8).
ClientOptions client_options_from(std::optional<std::string> dsn,
                                  std::optional<std::string> environment);

// "QuorvelAI@" and the build's version, built once.
const std::string& release_name();

// Scrubs the report; never drops it.
Report before_send_hook(Report report);

class ReportingClient {
 public:
  ReportingClient(ClientOptions options, Dsn dsn, std::unique_ptr<Transport> transport);

  const ClientOptions& options() const { return options_; }

  void add_breadcrumb(Breadcrumb crumb);
  std::vector<Breadcrumb> breadcrumbs() const;

  // Completes, samples, scrubs and queues the report; its event id, or nothing when sampled
  // out.
  std::optional<std::string> capture(Report report);

  // The hand-over of a log event that passed the filter.
  void on_log_event(const LogRecord& record);
  void capture_panic(const base::PanicInfo& info);

  bool flush(std::chrono::milliseconds timeout);

 private:
  ClientOptions options_;
  Dsn dsn_;
  std::unique_ptr<Transport> transport_;
  mutable std::mutex m_;
  std::deque<Breadcrumb> breadcrumbs_;
};

// The client of this process while reporting is active, else null.
std::shared_ptr<ReportingClient> active_reporting_client();
void set_active_reporting_client(std::shared_ptr<ReportingClient> client);

// Keeps reporting running; held for the life of the process.
struct ErrorReportingGuard {
  std::shared_ptr<ReportingClient> client;
};

// Reads SENTRY_DSN and SENTRY_ENV; nothing when reporting stays off, also when the user has
// switched it off (reporting_switch.hpp). A malformed address is a panic with kInvalidDsn. When
// active, installs the client's panic handler in front of the current hook and flushes the queue
// (bounded) at exit.
std::optional<ErrorReportingGuard> init_error_reporting();

}  // namespace quorvel::telemetry
