// Records the platform libraries write through GLib reach our subscriber like our own events.
#include <glib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "framework/glib_log.hpp"
#include "telemetry/subscriber.hpp"

namespace quorvel::telemetry {
using namespace quorvel::base;
namespace {

TEST(PlatformLogs, GlibRecordsPassTheSameFilterAndOutputs) {
  char* data = nullptr;
  std::size_t size = 0;
  std::FILE* console = open_memstream(&data, &size);
  std::vector<std::string> handed_over;
  SubscriberSetup setup;
  setup.filter = LogFilter::from_value("warn,GLib-GIO=info");
  setup.console = console;
  setup.colour = false;
  setup.clock = [] { return std::chrono::system_clock::time_point{}; };
  setup.hand_over = [&](const LogRecord& r) {
    handed_over.push_back(std::string(r.target) + " " + std::string(level_label(r.level)));
  };
  ASSERT_TRUE(set_global_subscriber(std::make_shared<Subscriber>(std::move(setup))));
  framework::route_platform_logs();

  g_log("Gtk", G_LOG_LEVEL_WARNING, "theme %s not found", "Nope");
  g_log("Gtk", G_LOG_LEVEL_MESSAGE, "filtered: Gtk is at warn");
  g_log("GLib-GIO", G_LOG_LEVEL_MESSAGE, "a message");
  g_log("GLib-GIO", G_LOG_LEVEL_DEBUG, "filtered: below info");
  g_log("Gtk", G_LOG_LEVEL_CRITICAL, "assertion 'x' failed at https://a.example/p?secret=1");
  g_log_structured("Quorvel-Test", G_LOG_LEVEL_WARNING, "CODE_FILE", "f.c", "CODE_LINE", "12",
                   "MESSAGE", "structured %d", 7);

  std::fflush(console);
  const std::string text(data, size);
  std::fclose(console);
  std::free(data);
  EXPECT_EQ(text,
            "1970-01-01T00:00:00.000000Z  WARN theme Nope not found\n"
            "1970-01-01T00:00:00.000000Z  INFO a message\n"
            "1970-01-01T00:00:00.000000Z ERROR assertion 'x' failed at https://a.example/p\n"
            "1970-01-01T00:00:00.000000Z  WARN structured 7\n");
  EXPECT_EQ(handed_over, (std::vector<std::string>{"Gtk  WARN", "GLib-GIO  INFO", "Gtk ERROR",
                                                   "Quorvel-Test  WARN"}));
  // Only one subscriber per process.
  EXPECT_FALSE(set_global_subscriber(std::make_shared<Subscriber>(SubscriberSetup{})));
}

}  // namespace
}  // namespace quorvel::telemetry
