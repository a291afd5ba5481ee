/*
 * Runs error reporting from setup to hand-over. init_error_reporting builds one client from the
 * environment and shares it with the active-client slot, the panic hook, the exit hook and the
 * returned guard. Log events and panics both end in capture, which completes a report, passes it
 * through the before_send hook and gives the envelope to the transport. The breadcrumb list is
 * guarded by the client's own mutex and the active-client slot by a global one.
 */
#include "telemetry/error_reporting.hpp"

#include <atomic>
#include <random>

#include "base/exit_hooks.hpp"
#include "base/helpers.hpp"
#include "base/version.hpp"
#include "platform/folders.hpp"
#include "telemetry/envelope.hpp"
#include "telemetry/reporting_switch.hpp"
#include "telemetry/scrub.hpp"
#include "telemetry/stack_trace.hpp"
#include "telemetry/text.hpp"

namespace quorvel::telemetry {
using namespace quorvel::base;
namespace {

constexpr auto kExitFlush = std::chrono::seconds(2);

std::mutex g_active_mutex;
std::shared_ptr<ReportingClient> g_active;

std::string_view breadcrumb_level(logging::Level level) {
  switch (level) {
    case logging::Level::Error:
      return "error";
    case logging::Level::Warn:
      return "warning";
    case logging::Level::Info:
      return "info";
    case logging::Level::Debug:
    case logging::Level::Trace:
      return "debug";
  }
  return "info";
}

Json fields_object(const logging::Fields* fields) {
  Json out = Json::object();
  if (fields) {
    for (const auto& [name, value] : *fields) out[name] = value;
  }
  return out;
}

bool sampled(double rate) {
  if (rate >= 1.0) return true;
  if (rate <= 0.0) return false;
  // One generator per thread, so concurrent captures need no lock. Draws lie in [0, 1): at a rate
  // of 0.25 a draw of 0.1 keeps the report and 0.4 drops it.
  thread_local std::mt19937_64 rng{std::random_device{}()};
  return std::uniform_real_distribution<double>(0.0, 1.0)(rng) < rate;
}

}  // namespace

ClientOptions client_options_from(std::optional<std::string> dsn,
                                  std::optional<std::string> environment) {
  ClientOptions options;
  options.dsn = dsn.value_or("");
  // Only an absent value falls back to the default; one that is present but empty is kept as it
  // is.
  options.environment = environment ? *environment : std::string(kDefaultEnvironment);
  options.release = release_name();
  options.before_send = before_send_hook;
  return options;
}

const std::string& release_name() {
  static const std::string name = "QuorvelAI@" + std::string(kVersion);
  return name;
}

// The home folder is looked up for each report and given to the scrubber as text, empty when there
// is none.
Report before_send_hook(Report report) {
  const auto home = platform::home_dir();
  scrub_event(report, home ? path_text(*home) : std::string());
  return report;
}

ReportingClient::ReportingClient(ClientOptions options, Dsn dsn,
                                 std::unique_ptr<Transport> transport)
    : options_(std::move(options)), dsn_(std::move(dsn)), transport_(std::move(transport)) {}

// Appends first and trims from the front afterwards, so the newest entries stay: with a limit of
// 100, the 101st pushes out the oldest. A limit of 0 keeps none.
void ReportingClient::add_breadcrumb(Breadcrumb crumb) {
  std::lock_guard lock(m_);
  breadcrumbs_.push_back(std::move(crumb));
  while (breadcrumbs_.size() > options_.max_breadcrumbs) breadcrumbs_.pop_front();
}

// Returns a copy, so capture can work on it without holding the lock while it scrubs and sends.
std::vector<Breadcrumb> ReportingClient::breadcrumbs() const {
  std::lock_guard lock(m_);
  return {breadcrumbs_.begin(), breadcrumbs_.end()};
}

std::optional<std::string> ReportingClient::capture(Report report) {
  // Sampling comes first, so a dropped report costs no stack trace, scrubbing or serialising.
  if (!sampled(options_.sample_rate)) return std::nullopt;
  if (report.event_id.empty()) report.event_id = new_event_id();
  // The epoch marks a time that was not set. Log events bring their own time; panics get the
  // current one here.
  if (report.timestamp == std::chrono::system_clock::time_point{}) {
    report.timestamp = std::chrono::system_clock::now();
  }
  report.release = options_.release;
  report.environment = options_.environment;
  report.breadcrumbs = breadcrumbs();
  // A panic report already carries its trace inside the exception, so only reports with neither
  // exception nor threads get one here.
  if (options_.attach_stacktrace && report.exception.is_null() && report.threads.is_null()) {
    report.threads = {{"values", Json::array({{{"current", true},
                                               {"name", current_thread_name()},
                                               {"stacktrace", capture_stack_trace(2)}}})}};
  }
  // Runs after breadcrumbs and stack trace are attached, so the hook sees everything that will be
  // sent. Filling in any of it later would bypass the scrubbing.
  if (options_.before_send) report = options_.before_send(std::move(report));
  const std::string id = report.event_id;
  transport_->send(make_envelope(report, dsn_, std::chrono::system_clock::now()));
  return id;
}

void ReportingClient::on_log_event(const LogRecord& record) {
  switch (record.level) {
    case logging::Level::Trace:
    case logging::Level::Debug:
      return;
    case logging::Level::Info:
    case logging::Level::Warn:
      add_breadcrumb(Breadcrumb{.timestamp = record.time,
                                .category = std::string(record.target),
                                .level = std::string(breadcrumb_level(record.level)),
                                .message = std::string(record.message),
                                .data = fields_object(record.fields)});
      return;
    // An error goes on to a report of its own and is not added as a breadcrumb.
    case logging::Level::Error:
      break;
  }
  Report report;
  report.timestamp = record.time;
  report.level = "error";
  report.logger = std::string(record.target);
  report.message = std::string(record.message);
  report.event_fields = fields_object(record.fields);
  Json location{{"module_path", record.target}};
  if (!record.file.empty()) {
    location["file"] = record.file;
    location["line"] = record.line;
  }
  report.contexts["location"] = std::move(location);
  capture(std::move(report));
}

void ReportingClient::capture_panic(const PanicInfo& info) {
  Report report;
  report.level = "fatal";
  // Marked as not handled. The panic's own text is used when there is one, otherwise its
  // description.
  Json exception{{"type", "panic"},
                 {"value", info.text ? *info.text : info.description()},
                 {"mechanism", {{"type", "panic"}, {"handled", false}}}};
  if (options_.attach_stacktrace) exception["stacktrace"] = capture_stack_trace(2);
  report.exception = {{"values", Json::array({std::move(exception)})}};
  report.contexts["location"] = {{"file", info.file},
                                 {"line", info.line},
                                 {"column", info.column},
                                 {"thread", info.thread_name}};
  capture(std::move(report));
}

bool ReportingClient::flush(std::chrono::milliseconds timeout) {
  return transport_->flush(timeout);
}

// The caller shares ownership, so its client stays alive even if the slot is changed meanwhile.
std::shared_ptr<ReportingClient> active_reporting_client() {
  std::lock_guard lock(g_active_mutex);
  return g_active;
}

void set_active_reporting_client(std::shared_ptr<ReportingClient> client) {
  std::lock_guard lock(g_active_mutex);
  g_active = std::move(client);
}

std::optional<ErrorReportingGuard> init_error_reporting() {
  auto options = client_options_from(env_text(std::string(kDsnVariable).c_str()),
                                     env_text(std::string(kEnvironmentVariable).c_str()));
  if (options.dsn.empty()) return std::nullopt;
  auto dsn = parse_dsn(options.dsn);
  // Checked before the user's switch, so a malformed address panics even when reporting is
  // switched off.
  if (!dsn) panic(std::string(kInvalidDsn));
  if (!error_reporting_switched_on()) return std::nullopt;
  auto client =
      std::make_shared<ReportingClient>(options, *dsn, std::make_unique<HttpTransport>(*dsn));
  set_active_reporting_client(client);
  // The earlier hook is taken out while the new one is being built, then called after the capture,
  // so the report reaches the transport before that hook runs.
  set_panic_hook([client, previous = take_panic_hook()](const PanicInfo& info) {
    client->capture_panic(info);
    previous(info);
  });
  // Gives reports still waiting at most two seconds, so a slow network cannot hold up the exit for
  // longer.
  add_exit_hook([client] { client->flush(kExitFlush); });
  return ErrorReportingGuard{client};
}

}  // namespace quorvel::telemetry
