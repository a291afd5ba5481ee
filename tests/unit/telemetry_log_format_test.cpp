#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "base/log.hpp"
#include "support/memory_file.hpp"
#include "telemetry/log_format.hpp"
#include "telemetry/subscriber.hpp"

namespace quorvel::telemetry {
using namespace quorvel::base;
namespace {

using namespace std::chrono;
using logging::Level;

// 2025-03-07T09:41:12.345678Z
const system_clock::time_point kFixedTime =
    sys_days{year{2025} / 3 / 7} + hours{9} + minutes{41} + seconds{12} + microseconds{345678};

// Collects what the file output would write.
struct MemorySink final : LineSink {
  explicit MemorySink(std::string* target) : out(target) {}
  void write(std::string_view line, system_clock::time_point) override { out->append(line); }
  void flush() override {}
  std::string* out;
};

TEST(LogLines, GoldenConsoleAndFileLinesWithAFixedClock) {
  test::MemoryFile console;
  std::string file_text;
  std::vector<std::string> handed_over;
  SubscriberSetup setup;
  setup.filter = LogFilter::from_value("info");
  setup.console = console.file;
  setup.colour = false;
  auto writer = std::make_shared<LogWriter>(std::make_unique<MemorySink>(&file_text));
  setup.file = writer;
  setup.clock = [] { return kFixedTime; };
  setup.hand_over = [&](const LogRecord& r) {
    std::string fields;
    for (const auto& [k, v] : *r.fields) fields += " " + k + "=" + field_text(v);
    handed_over.push_back(std::string(level_label(r.level)) + " " + std::string(r.target) + " " +
                          std::string(r.message) + fields);
  };
  Subscriber subscriber(std::move(setup));

  subscriber.event(Level::Info, "meeting_core", "audio recorder initialized", {});
  subscriber.event(Level::Error, "meeting_core::services::upload",
                   "background audio upload failed (recording is still saved locally)",
                   {{"path", "/home/u/Downloads/QuorvelAI/Recordings/a_loopback.wav"},
                    {"error", "error sending request for url (https://s.example/b/o?sig=1&x=2)"},
                    {"attempt", 2},
                    {"deep_link", logging::debug_text("quorvel://x/y?code=z")}});
  subscriber.event(Level::Warn, "quorvel::framework", "link https://a.example/p?token=t opened",
                   {{"ok", true}});
  ASSERT_TRUE(subscriber.filter().enabled(Level::Info, "x"));

  EXPECT_EQ(console.text(),
            "2025-03-07T09:41:12.345678Z  INFO audio recorder initialized\n"
            "2025-03-07T09:41:12.345678Z ERROR background audio upload failed (recording is "
            "still saved locally) path=/home/u/Downloads/QuorvelAI/Recordings/a_loopback.wav "
            "error=error sending request for url (https://s.example/b/o) attempt=2 "
            "deep_link=\"quorvel://x/y\"\n"
            "2025-03-07T09:41:12.345678Z  WARN link https://a.example/p opened ok=true\n");

  subscriber.event(Level::Info, "meeting_core", "last", {});
  ASSERT_TRUE(writer->flush(seconds(10)));
  EXPECT_EQ(file_text,
            "2025-03-07T09:41:12.345678Z  INFO meeting_core: audio recorder initialized\n"
            "2025-03-07T09:41:12.345678Z ERROR meeting_core::services::upload: background audio "
            "upload failed (recording is still saved locally) "
            "path=/home/u/Downloads/QuorvelAI/Recordings/a_loopback.wav error=error sending "
            "request for url (https://s.example/b/o) attempt=2 deep_link=\"quorvel://x/y\"\n"
            "2025-03-07T09:41:12.345678Z  WARN quorvel::framework: link https://a.example/p "
            "opened ok=true\n"
            "2025-03-07T09:41:12.345678Z  INFO meeting_core: last\n");

  ASSERT_EQ(handed_over.size(), 4u);
  EXPECT_EQ(handed_over[1],
            "ERROR meeting_core::services::upload background audio upload failed (recording is "
            "still saved locally) path=/home/u/Downloads/QuorvelAI/Recordings/a_loopback.wav "
            "error=error sending request for url (https://s.example/b/o) attempt=2 "
            "deep_link=\"quorvel://x/y\"");
}

TEST(LogLines, ColouredConsoleLineKeepsTheSameText) {
  const logging::Fields fields = {{"path", "p"}};
  const LogRecord record{Level::Warn, "t", "careful", &fields, kFixedTime, {}, 0};
  EXPECT_EQ(format_console_line(record, true),
            "\x1b[2m2025-03-07T09:41:12.345678Z\x1b[0m \x1b[33m WARN\x1b[0m careful "
            "\x1b[3mpath\x1b[0m\x1b[2m=\x1b[0mp\n");
  EXPECT_EQ(format_file_line(record), "2025-03-07T09:41:12.345678Z  WARN t: careful path=p\n");
}

TEST(LogLines, LevelLabelsAndTimeStamps) {
  EXPECT_EQ(level_label(Level::Trace), "TRACE");
  EXPECT_EQ(level_label(Level::Debug), "DEBUG");
  EXPECT_EQ(level_label(Level::Info), " INFO");
  EXPECT_EQ(level_label(Level::Warn), " WARN");
  EXPECT_EQ(level_label(Level::Error), "ERROR");
  EXPECT_EQ(rfc3339_micros(sys_days{year{1999} / 12 / 31} + hours{23} + minutes{59} + seconds{59} +
                           microseconds{7}),
            "1999-12-31T23:59:59.000007Z");
}

TEST(LogLines, NoColorOnlyWhenSetAndNotEmpty) {
  EXPECT_TRUE(console_colour_enabled(nullptr));
  EXPECT_TRUE(console_colour_enabled(""));
  EXPECT_FALSE(console_colour_enabled("1"));
  EXPECT_FALSE(console_colour_enabled("0"));
}

TEST(LogLines, DebugFormOfTextsAndLists) {
  const struct {
    std::string text;
    const char* debug;
  } cases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
      {"a\nb\tc\rd", "\"a\\nb\\tc\\rd\""},
      {std::string("nul\0x", 5), "\"nul\\0x\""},
      {"\x1b[0m", "\"\\u{1b}[0m\""},
      {"caf\xc3\xa9 \xe2\x80\x94", "\"caf\xc3\xa9 \xe2\x80\x94\""},
      {"it's", "\"it's\""},
  };
  for (const auto& c : cases) EXPECT_EQ(logging::debug_text(c.text), c.debug) << c.text;
  EXPECT_EQ(logging::debug_list({}), "[]");
  EXPECT_EQ(logging::debug_list({"/usr/bin/quorvel-ai", "quorvel://x"}),
            "[\"/usr/bin/quorvel-ai\", \"quorvel://x\"]");
}

TEST(LogLines, FieldValuesAreWrittenPlainOrAsJson) {
  EXPECT_EQ(field_text(Json("text with blanks")), "text with blanks");
  EXPECT_EQ(field_text(Json(3)), "3");
  EXPECT_EQ(field_text(Json(false)), "false");
  EXPECT_EQ(field_text(Json(nullptr)), "null");
  EXPECT_EQ(field_text(Json::array({"a", 1})), "[\"a\",1]");
}

}  // namespace
}  // namespace quorvel::telemetry
