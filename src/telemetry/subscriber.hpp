#pragma once
// The process-wide log subscriber: one filter in front of the console, the daily file and the
// hand-over to error reporting.
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>

#include "base/log.hpp"
#include "telemetry/log_file.hpp"
#include "telemetry/log_filter.hpp"
#include "telemetry/log_format.hpp"

namespace quorvel::telemetry {

struct SubscriberSetup {
  LogFilter filter = LogFilter::from_value(std::nullopt);
  std::FILE* console = stdout;  // null: no console output
  bool colour = true;
  std::shared_ptr<LogWriter> file;                  // null: no file output
  std::function<void(const LogRecord&)> hand_over;  // null: nothing goes to error reporting
  std::function<std::chrono::system_clock::time_point()> clock;  // null: the system clock
};

class Subscriber {
 public:
  explicit Subscriber(SubscriberSetup setup);

  const LogFilter& filter() const { return setup_.filter; }
  bool enabled(base::logging::Level level, std::string_view target) const {
    return setup_.filter.enabled(level, target);
  }
  // Writes one event to every output; the caller has checked the filter.
  void event(base::logging::Level level, std::string_view target, std::string_view message,
             const base::logging::Fields& fields, std::string_view file = {}, unsigned line = 0);

 private:
  SubscriberSetup setup_;
  std::mutex console_mutex_;
};

// Makes `subscriber` the default of every thread for the rest of the process; false when one
// is installed already.
bool set_global_subscriber(std::shared_ptr<Subscriber> subscriber);
// Hands an event from another logging interface (the platform libraries') to the installed
// subscriber, through the filter.
void forward_event(base::logging::Level level, std::string_view target, std::string_view message,
                   const base::logging::Fields& fields, std::string_view file, unsigned line);

}  // namespace quorvel::telemetry
