#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "fakes/ingest_server.hpp"
#include "support/memory_file.hpp"
#include "telemetry/envelope.hpp"
#include "telemetry/error_reporting.hpp"
#include "telemetry/panic_hook.hpp"

namespace quorvel::telemetry {
using namespace quorvel::base;
namespace {

using namespace std::chrono;

TEST(Dsn, ValidAddressesAndTheirEndpoints) {
  const struct {
    const char* dsn;
    const char* url;
    const char* auth;
  } cases[] = {
      {"https://abc@o1.ingest.example/42", "https://o1.ingest.example/api/42/envelope/",
       "Sentry sentry_version=7, sentry_client=c/1, sentry_key=abc"},
      {"http://abc:shh@127.0.0.1:9000/prefix/7", "http://127.0.0.1:9000/prefix/api/7/envelope/",
       "Sentry sentry_version=7, sentry_client=c/1, sentry_key=abc, sentry_secret=shh"},
      {"https://k@[::1]:8443/3/", "https://[::1]:8443/api/3/envelope/",
       "Sentry sentry_version=7, sentry_client=c/1, sentry_key=k"},
  };
  for (const auto& c : cases) {
    auto dsn = parse_dsn(c.dsn);
    ASSERT_TRUE(dsn) << c.dsn << ": " << dsn.error();
    EXPECT_EQ(dsn->envelope_url(), c.url);
    EXPECT_EQ(dsn->auth_header_value("c/1"), c.auth);
  }
  EXPECT_EQ(parse_dsn("http://abc:shh@127.0.0.1:9000/prefix/7")->public_text(),
            "http://abc@127.0.0.1:9000/prefix/7");
}

TEST(Dsn, MalformedAddressesAreRejected) {
  for (const char* bad :
       {"not a dsn", "https://o1.ingest.example/42", "ftp://k@h/1", "https://k@/1", "https://k@h",
        "https://k@h/", "https://@h/1", "https://k@h:port/1", "https://k@h:0/1",
        "https://k@h:70000/1", "https://k@h/1?x=y", "https://k@ h/1", "://k@h/1"}) {
    EXPECT_FALSE(parse_dsn(bad)) << bad;
  }
}

TEST(ClientSettings, FromTheEnvironmentValues) {
  const auto unset = client_options_from(std::nullopt, std::nullopt);
  EXPECT_EQ(unset.dsn, "");
  EXPECT_EQ(unset.environment, "production");
  EXPECT_EQ(unset.release, "QuorvelAI@2.0.0");
  EXPECT_EQ(unset.sample_rate, 1.0);
  EXPECT_EQ(unset.traces_sample_rate, 0.1);
  EXPECT_EQ(unset.max_breadcrumbs, 100u);
  EXPECT_TRUE(unset.attach_stacktrace);
  EXPECT_FALSE(unset.debug);
  EXPECT_EQ(client_options_from(std::string("https://k@h/1"), std::string("")).environment, "");
  EXPECT_EQ(client_options_from(std::nullopt, std::string("staging")).environment, "staging");
  EXPECT_EQ(&release_name(), &release_name());
}

TEST(ClientSettings, ReportingStaysOffWithoutAnAddressAndAMalformedOneIsAPanic) {
  const char* saved = std::getenv("SENTRY_DSN");
  const std::string keep = saved ? saved : "";
  ::unsetenv("SENTRY_DSN");
  EXPECT_FALSE(init_error_reporting());
  ::setenv("SENTRY_DSN", "", 1);
  EXPECT_FALSE(init_error_reporting());
  ::setenv("SENTRY_DSN", "\xff\xfe", 1);
  EXPECT_FALSE(init_error_reporting()) << "not UTF-8 counts as unset";
  ::setenv("SENTRY_DSN", "not a dsn", 1);
  try {
    init_error_reporting();
    ADD_FAILURE() << "no panic";
  } catch (const Panic& p) {
    EXPECT_EQ(p.message(), "invalid value for DSN");
  }
  EXPECT_EQ(active_reporting_client(), nullptr);
  if (saved) {
    ::setenv("SENTRY_DSN", keep.c_str(), 1);
  } else {
    ::unsetenv("SENTRY_DSN");
  }
}

// Keeps what the client hands to the network.
struct RecordingTransport final : Transport {
  explicit RecordingTransport(std::vector<std::string>* out) : sent(out) {}
  void send(std::string envelope) override { sent->push_back(std::move(envelope)); }
  bool flush(milliseconds) override {
    ++flushes;
    return true;
  }
  std::vector<std::string>* sent;
  int flushes = 0;
};

struct ClientFixture : ::testing::Test {
  ClientFixture() {
    auto options = client_options_from(std::string(dsn_text), std::nullopt);
    auto transport = std::make_unique<RecordingTransport>(&sent);
    transport_ = transport.get();
    client = std::make_unique<ReportingClient>(options, *parse_dsn(dsn_text), std::move(transport));
  }
  std::vector<test::ReceivedEnvelope> envelopes() const {
    std::vector<test::ReceivedEnvelope> out;
    for (const auto& s : sent) out.push_back(test::parse_envelope(s));
    return out;
  }
  LogRecord record(logging::Level level, std::string_view message,
                   const logging::Fields& fields) const {
    return LogRecord{level,   "meeting_core::services::upload", message,
                     &fields, sys_days{year{2025} / 3 / 7},     "/src/services/upload.cpp",
                     77};
  }

  static constexpr const char* dsn_text = "https://pk@ingest.example/42";
  std::vector<std::string> sent;
  RecordingTransport* transport_ = nullptr;
  std::unique_ptr<ReportingClient> client;
};

TEST_F(ClientFixture, ErrorEventBecomesAScrubbedReportWithTheEarlierBreadcrumbs) {
  const logging::Fields info_fields = {{"path", "/home/u/Downloads/QuorvelAI/Recordings/a.wav"}};
  client->on_log_event(record(logging::Level::Info, "recording saved", info_fields));
  client->on_log_event(record(logging::Level::Warn, "slow upload", {{"seconds", 12}}));
  client->on_log_event(record(logging::Level::Debug, "debug detail", {}));
  client->on_log_event(record(logging::Level::Trace, "trace detail", {}));
  EXPECT_TRUE(sent.empty()) << "information, warning and lower send nothing by themselves";

  const logging::Fields error_fields = {
      {"path", "/home/u/Downloads/QuorvelAI/Recordings/a_loopback.wav"},
      {"error", "Failed to upload file to storage: status 403"}};
  client->on_log_event(record(logging::Level::Error,
                              "background audio upload failed (recording is still saved locally)",
                              error_fields));
  ASSERT_EQ(sent.size(), 1u);
  const auto envelope = envelopes().front();
  const Json event = envelope.event();
  EXPECT_EQ(envelope.header["event_id"], event["event_id"]);
  EXPECT_EQ(envelope.header["dsn"], dsn_text);
  EXPECT_TRUE(envelope.header["sent_at"].is_string());
  ASSERT_EQ(envelope.items.size(), 1u);
  EXPECT_EQ(envelope.items[0]["type"], "event");
  EXPECT_EQ(envelope.items[0]["length"], envelope.payloads[0].size());
  EXPECT_EQ(event["event_id"].get<std::string>().size(), 32u);

  EXPECT_EQ(event["level"], "error");
  EXPECT_EQ(event["logger"], "meeting_core::services::upload");
  EXPECT_EQ(event["logentry"]["message"],
            "background audio upload failed (recording is still saved locally)");
  EXPECT_EQ(event["release"], "QuorvelAI@2.0.0");
  EXPECT_EQ(event["environment"], "production");
  EXPECT_EQ(event["tags"], (Json{{"source", "backend"}}));
  EXPECT_EQ(
      event["contexts"]["fields"],
      (Json{{"path", "[scrubbed]"}, {"error", "Failed to upload file to storage: status 403"}}));
  EXPECT_EQ(event["contexts"]["location"]["file"], "/src/services/upload.cpp");
  EXPECT_EQ(event["contexts"]["location"]["line"], 77);
  EXPECT_FALSE(event["threads"]["values"][0]["stacktrace"]["frames"].empty());

  const auto& crumbs = event["breadcrumbs"]["values"];
  ASSERT_EQ(crumbs.size(), 2u);
  EXPECT_EQ(crumbs[0]["message"], "recording saved");
  EXPECT_EQ(crumbs[0]["level"], "info");
  EXPECT_EQ(crumbs[0]["category"], "meeting_core::services::upload");
  EXPECT_EQ(crumbs[0]["data"], (Json{{"path", "[scrubbed]"}}));
  EXPECT_EQ(crumbs[1]["message"], "slow upload");
  EXPECT_EQ(crumbs[1]["level"], "warning");
  EXPECT_EQ(crumbs[1]["data"], (Json{{"seconds", 12}}));

  // Kept breadcrumbs are not scrubbed in place: only what is sent.
  EXPECT_EQ(client->breadcrumbs()[0].data["path"], "/home/u/Downloads/QuorvelAI/Recordings/a.wav");
}

TEST_F(ClientFixture, KeepsTheHundredMostRecentBreadcrumbs) {
  for (int i = 0; i < 130; ++i) {
    client->on_log_event(record(logging::Level::Info, "step " + std::to_string(i), {}));
  }
  client->on_log_event(record(logging::Level::Error, "failed", {}));
  const auto crumbs = envelopes().front().event()["breadcrumbs"]["values"];
  ASSERT_EQ(crumbs.size(), 100u);
  EXPECT_EQ(crumbs.front()["message"], "step 30");
  EXPECT_EQ(crumbs.back()["message"], "step 129");
}

TEST_F(ClientFixture, PanicBecomesAFatalReport) {
  PanicInfo info{
      .file = "/src/lib/x.cpp", .line = 10, .column = 5, .text = "boom", .thread_name = "worker"};
  client->capture_panic(info);
  ASSERT_EQ(sent.size(), 1u);
  const Json event = envelopes().front().event();
  EXPECT_EQ(event["level"], "fatal");
  const auto& exception = event["exception"]["values"][0];
  EXPECT_EQ(exception["type"], "panic");
  EXPECT_EQ(exception["value"], "boom");
  EXPECT_EQ(exception["mechanism"], (Json{{"type", "panic"}, {"handled", false}}));
  EXPECT_TRUE(exception["stacktrace"]["frames"].is_array());
  EXPECT_FALSE(event.contains("threads"));
  EXPECT_EQ(event["tags"]["source"], "backend");
  EXPECT_EQ(event["contexts"]["location"]["line"], 10);
}

TEST(PanicHook, RunsThePreviousHookFirstThenWritesItsLines) {
  test::MemoryFile err;
  std::vector<std::string> order;
  auto hook = panic_hook(
      [&](const PanicInfo&) {
        order.push_back("previous");
        std::fputs("thread 'worker' panicked at ...\n", err.file);
      },
      err.file);
  hook(PanicInfo{
      .file = "/src/a.cpp", .line = 3, .column = 9, .text = "it broke", .thread_name = "worker"});
  EXPECT_EQ(order, std::vector<std::string>{"previous"});
  EXPECT_EQ(err.text(),
            "thread 'worker' panicked at ...\n"
            "PANIC CAUGHT: panicked at /src/a.cpp:3:9: it broke\n"
            "Location: /src/a.cpp:3:9\n"
            "Message: it broke\n");
}

TEST(PanicHook, TwoLinesWhenThePayloadIsNotAText) {
  const PanicInfo info{
      .file = "/src/a.cpp", .line = 3, .column = 9, .text = std::nullopt, .thread_name = "main"};
  EXPECT_EQ(panic_lines(info),
            "PANIC CAUGHT: panicked at /src/a.cpp:3:9\n"
            "Location: /src/a.cpp:3:9\n");
}

}  // namespace
}  // namespace quorvel::telemetry
