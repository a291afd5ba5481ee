// Cost of a log event at the call site, side by side with a plain fprintf of the same line
// (console lines are written and flushed by the emitting thread):
//   build/bench/logging_bench [events]     (default 200000)
// Measures an event the default filter rejects, an event written to the console (/dev/null)
// and the daily file, and how long a burst into a full file queue takes (it must never wait).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/log.hpp"
#include "telemetry/log_file.hpp"
#include "telemetry/log_format.hpp"
#include "telemetry/subscriber.hpp"

namespace {

using namespace quorvel;
using namespace quorvel::base;
using Clock = std::chrono::steady_clock;

double ns_per(Clock::duration d, long n) {
  return std::chrono::duration<double, std::nano>(d).count() / static_cast<double>(n);
}

// Holds the writer thread so the queue fills up.
struct StuckSink final : telemetry::LineSink {
  void write(std::string_view, std::chrono::system_clock::time_point) override {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void flush() override {}
  std::atomic<bool> release{false};
};

}  // namespace

int main(int argc, char** argv) {
  const long n = argc > 1 ? std::atol(argv[1]) : 200000;
  char tmpl[] = "/tmp/quorvel-logbench-XXXXXX";
  const std::filesystem::path dir = ::mkdtemp(tmpl);
  std::FILE* null = std::fopen("/dev/null", "w");

  auto file = telemetry::DailyLogFile::open(dir, std::chrono::system_clock::now());
  if (!file) return 1;
  auto writer = std::make_shared<telemetry::LogWriter>(std::move(*file));
  telemetry::SubscriberSetup setup;
  setup.filter = telemetry::LogFilter::from_value("warn");
  setup.console = null;
  setup.colour = true;
  setup.file = writer;
  telemetry::set_global_subscriber(std::make_shared<telemetry::Subscriber>(std::move(setup)));

  auto t0 = Clock::now();
  for (long i = 0; i < n; ++i) logging::info("meeting_core", "rejected by the filter");
  const auto rejected = Clock::now() - t0;

  t0 = Clock::now();
  for (long i = 0; i < n; ++i) {
    logging::warn("meeting_core::services::upload", "upload slow",
                  {{"path", "/tmp/a.wav"}, {"attempt", i}});
  }
  const auto written = Clock::now() - t0;
  writer->flush(std::chrono::seconds(60));

  // The same line by hand, flushed like every console line.
  t0 = Clock::now();
  for (long i = 0; i < n; ++i) {
    std::fprintf(null, "%s  WARN upload slow path=/tmp/a.wav attempt=%ld\n",
                 telemetry::rfc3339_micros(std::chrono::system_clock::now()).c_str(), i);
    std::fflush(null);
  }
  const auto plain = Clock::now() - t0;

  telemetry::SubscriberSetup console_only;
  console_only.filter = telemetry::LogFilter::from_value("warn");
  console_only.console = null;
  telemetry::Subscriber console(std::move(console_only));
  t0 = Clock::now();
  for (long i = 0; i < n; ++i) {
    console.event(logging::Level::Warn, "meeting_core::services::upload", "upload slow",
                  {{"path", "/tmp/a.wav"}, {"attempt", i}});
  }
  const auto console_time = Clock::now() - t0;

  // A burst of 3 × the queue into a writer that cannot write: the excess is dropped at once.
  auto stuck_sink = std::make_unique<StuckSink>();
  auto* stuck = stuck_sink.get();
  {
    telemetry::LogWriter full(std::move(stuck_sink));
    const long burst = 3 * static_cast<long>(telemetry::kLogQueueLines);
    t0 = Clock::now();
    for (long i = 0; i < burst; ++i) full.try_write("line\n", {});
    const auto burst_time = Clock::now() - t0;
    std::printf("burst into a full queue: %.0f ns per line, %lu of %ld dropped\n",
                ns_per(burst_time, burst), static_cast<unsigned long>(full.dropped()), burst);
    stuck->release = true;
  }

  std::printf("rejected event:            %.1f ns\n", ns_per(rejected, n));
  std::printf("event to console and file: %.0f ns\n", ns_per(written, n));
  std::printf("event to console only:     %.0f ns\n", ns_per(console_time, n));
  std::printf("fprintf + fflush by hand:  %.0f ns\n", ns_per(plain, n));
  std::fclose(null);
  std::filesystem::remove_all(dir);
  return 0;
}
