// The real executable reporting to a fake ingestion server on 127.0.0.1: error events and
// panics become envelopes with the settings and scrubbing the program promises, a malformed
// address stops the start, and what is queued still goes out when the program is stopped.
// Also the program's log outputs under the default filter and without a log folder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "fakes/ingest_server.hpp"
#include "fakes/session_bus.hpp"
#include "fakes/update_feed.hpp"
#include "support/process.hpp"
#include "support/webdriver.hpp"
#include "telemetry/log_file.hpp"
#include "telemetry/reporting_switch.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A file that cannot be opened reads as an empty string, which lets wait_for_output poll before
// the program has written anything.
std::string read_file(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

// One copy of the program on a bus of its own, with its data folder and output file.
class AppRun {
 public:
  // `data_files` are written into the app data folder before the start; `program` is the
  // executable that runs (the build's own unless given).
  AppRun(const SessionBus& bus, std::vector<std::string> env, std::vector<std::string> args = {},
         const std::vector<std::pair<std::string, std::string>>& data_files = {},
         const std::string& program = app_binary()) {
    // mkdtemp writes the final name into its argument, so the template must be a writable array.
    char tmpl[] = "/tmp/quorvel-reporting-XXXXXX";
    dir_ = ::mkdtemp(tmpl);
    // Each stream is a temporary that closes at the end of its statement, so the texts are on disk
    // before the program starts. Without data files the QuorvelAI folder is not created here at
    // all.
    for (const auto& [name, text] : data_files) {
      fs::create_directories(dir_ / "data" / "QuorvelAI");
      std::ofstream(dir_ / "data" / "QuorvelAI" / name) << text;
    }
    std::vector<std::string> argv = {"env",
                                     "-u",
                                     "SENTRY_ENV",
                                     "DBUS_SESSION_BUS_ADDRESS=" + bus.address(),
                                     "XDG_DATA_HOME=" + (dir_ / "data").string(),
                                     "NO_COLOR=1",
                                     "NO_PROXY=127.0.0.1",
                                     "no_proxy=127.0.0.1"};
    // The test's variables follow the ones above, and env lets the later assignment win, so a test
    // can replace XDG_DATA_HOME by passing its own.
    argv.insert(argv.end(), env.begin(), env.end());
    argv.push_back(program);
    argv.insert(argv.end(), args.begin(), args.end());
    process_ = std::make_unique<ChildProcess>(argv, std::vector<std::string>{}, output_path());
  }
  // The child goes first, since its output and data lie in the folder removed next. The error code
  // keeps a failed removal from throwing out of the destructor.
  ~AppRun() {
    process_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  ChildProcess& process() { return *process_; }
  std::string output_path() const { return (dir_ / "output.log").string(); }
  std::string output() const { return read_file(output_path()); }
  // Today's log file (the run never crosses midnight in a way that matters here: both days are
  // read).
  std::string log_file() const {
    // Looks only under this run's own data folder: a test that passes another XDG_DATA_HOME gets
    // an empty string here. A missing folder gives an empty string too, because the error code
    // turns the failure into an empty iteration.
    std::string all;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir_ / "data" / "QuorvelAI" / "logs", ec)) {
      all += read_file(e.path());
    }
    return all;
  }
  // Searches everything written since the start on each poll, so it cannot wait for a second
  // occurrence of the same text.
  bool wait_for_output(const std::string& text, std::chrono::milliseconds timeout = 30s) const {
    return wait_until([&] { return output().find(text) != std::string::npos; }, timeout);
  }

 private:
  fs::path dir_;
  std::unique_ptr<ChildProcess> process_;
};

class ErrorReporting : public ::testing::Test {
 protected:
  // A fatal failure in SetUp skips the test's body, so no program is started without a bus.
  void SetUp() override { ASSERT_TRUE(bus_.started()); }
  SessionBus bus_;
};

TEST_F(ErrorReporting, NoReportWhenTheUserSwitchedReportingOffBeforeTheStart) {
  IngestServer server;
  AppRun app(
      bus_,
      {"SENTRY_DSN=" + server.dsn(), "QUORVEL_LOG=info", "QUORVEL_AUTOMATION_PROBE=error-event"},
      {"--automation"}, {{std::string(telemetry::kErrorReportingSwitchFile), "false"}});
  // The console line proves that the error event happened; without this wait, a count of zero
  // could just mean that the program was stopped too early.
  ASSERT_TRUE(app.wait_for_output("probe upload failed", 60s)) << app.output();
  // Stopping flushes whatever was queued: nothing may have been.
  app.process().terminate();
  // The wait yields no value when the time runs out, and that is unequal to 0 as well, so a
  // program that hangs fails here too.
  ASSERT_EQ(app.process().wait_for(10s), 0) << app.output();
  EXPECT_EQ(server.count(), 0u);
}

TEST_F(ErrorReporting, ErrorEventBecomesOneScrubbedEnvelope) {
  IngestServer server;
  AppRun app(
      bus_,
      {"SENTRY_DSN=" + server.dsn(), "QUORVEL_LOG=info", "QUORVEL_AUTOMATION_PROBE=error-event"},
      {"--automation"});
  ASSERT_TRUE(server.wait_for(1, 60s)) << app.output();
  app.process().terminate();
  ASSERT_EQ(app.process().wait_for(10s), 0) << app.output();
  // Counted again after the exit, so a second envelope sent while stopping would show.
  ASSERT_EQ(server.count(), 1u) << "one error event, one envelope";

  const auto envelope = server.envelopes().front();
  // The project number at the end of the DSN becomes part of the path, and the DSN's public key
  // goes into the authorization header.
  EXPECT_EQ(envelope.path, "/api/42/envelope/");
  EXPECT_NE(envelope.auth.find("sentry_key=publickey"), std::string::npos) << envelope.auth;
  EXPECT_NE(envelope.auth.find("sentry_version=7"), std::string::npos) << envelope.auth;
  EXPECT_EQ(envelope.header["dsn"], server.dsn());
  const Json event = envelope.event();
  ASSERT_TRUE(event.is_object()) << envelope.body;
  // The id stands both in the envelope's header and in the event, and the two must agree.
  EXPECT_EQ(envelope.header["event_id"], event["event_id"]);
  EXPECT_EQ(event["level"], "error");
  EXPECT_EQ(event["release"], "QuorvelAI@2.0.0");
  EXPECT_EQ(event["environment"], "production");
  EXPECT_EQ(event["tags"], (Json{{"source", "backend"}}));
  EXPECT_EQ(event["logger"], "meeting_core::telemetry::automation_probe");
  const auto& fields = event["contexts"]["fields"];
  EXPECT_EQ(fields["path"], "[scrubbed]");
  EXPECT_EQ(fields["error"], "[scrubbed]") << "the storage's answer names the recording's file";

  // The start-up information lines arrive as breadcrumbs, in order, then the probe's own.
  std::vector<std::string> messages;
  for (const auto& crumb : event["breadcrumbs"]["values"]) {
    messages.push_back(crumb.value("message", ""));
  }
  const std::vector<std::string> startup = {
      "production build \u2014 using system environment variables",
      "ensure GCP_SA_* environment variables are set in the system",
      "deep-link plugin initialized",
      "deep link scheme 'quorvel' is registered with the OS",
      "audio recorder initialized",
      "video recorder initialized",
      "probe recording saved"};
  // Each search starts where the last one hit, so the lines must come in this order while others
  // may stand between them. A line that comes too early is not found again, and the search runs to
  // the end.
  auto it = messages.begin();
  for (const auto& expected : startup) {
    it = std::find(it, messages.end(), expected);
    ASSERT_NE(it, messages.end()) << expected;
  }
  // The last breadcrumb is the information line before the error; the error itself is the event
  // and does not appear among them.
  const auto& last = event["breadcrumbs"]["values"].back();
  EXPECT_EQ(last["level"], "info");
  EXPECT_EQ(last["category"], "meeting_core::telemetry::automation_probe");
  EXPECT_EQ(last["data"], (Json{{"path", "[scrubbed]"}}));

  // The log file has the error with its target; no signed query reaches any output.
  const auto file = app.log_file();
  EXPECT_NE(file.find(" ERROR meeting_core::telemetry::automation_probe: probe upload failed"),
            std::string::npos)
      << file;
  EXPECT_NE(file.find(" INFO meeting_core: video recorder initialized\n"), std::string::npos);
  // The log file, the console and the envelope are written separately, so each is searched for the
  // signature.
  for (const auto& text : {file, app.output(), envelope.body}) {
    EXPECT_EQ(text.find("X-Signature"), std::string::npos) << text;
  }
}

TEST_F(ErrorReporting, WorkerPanicWritesItsLinesAndOneEnvelopeWhileTheProgramGoesOn) {
  IngestServer server;
  AppRun app(bus_, {"SENTRY_DSN=" + server.dsn(), "QUORVEL_AUTOMATION_PROBE=worker-panic"},
             {"--automation"});
  ASSERT_TRUE(server.wait_for(1, 60s)) << app.output();
  // The envelope and the console lines are waited for separately, as the arrival of one does not
  // prove the other.
  ASSERT_TRUE(app.wait_for_output("Message: probe panic on a worker\n")) << app.output();
  // Must be asked before terminate(), or it would say nothing about surviving the panic.
  EXPECT_TRUE(app.process().running()) << app.output();

  const auto output = app.output();
  const auto standard = output.find("thread 'worker' panicked at ");
  const auto caught = output.find("PANIC CAUGHT: panicked at ");
  ASSERT_NE(standard, std::string::npos) << output;
  ASSERT_NE(caught, std::string::npos) << output;
  EXPECT_LT(standard, caught) << "the previous hook runs first";
  // PANIC CAUGHT, Location and Message, one after the other.
  const auto block = output.substr(caught);
  const auto location_start = block.find("\nLocation: ");
  ASSERT_NE(location_start, std::string::npos);
  // 11 is the length of the searched text, line break included. Were it found at 50 with "a.cpp:5"
  // behind it, the location would start at 61, the next line break would be at 68, and 68 - 50 -
  // 11 leaves its 7 characters.
  const auto location =
      block.substr(location_start + 11, block.find('\n', location_start + 1) - location_start - 11);
  EXPECT_NE(location.find("automation_probe.cpp:"), std::string::npos) << location;
  // The + 1 keeps the line break before Message, so the expected text ends in one. Comparing the
  // whole stretch shows that nothing stands between the lines and that both name the same
  // location.
  EXPECT_EQ(block.substr(0, block.find("\nMessage: ") + 1),
            "PANIC CAUGHT: panicked at " + location +
                ": probe panic on a worker\nLocation: " + location + "\n");

  const Json event = server.envelopes().front().event();
  EXPECT_EQ(event["level"], "fatal");
  EXPECT_EQ(event["exception"]["values"][0]["type"], "panic");
  EXPECT_EQ(event["exception"]["values"][0]["value"], "probe panic on a worker");
  EXPECT_EQ(event["tags"]["source"], "backend");

  app.process().terminate();
  EXPECT_EQ(app.process().wait_for(10s), 0) << "a worker's panic does not end the program";
  EXPECT_EQ(server.count(), 1u);
}

// A copy of the program installed in a user's home, as users install it: its file, and so the
// user's name, stands in every stack frame of every report; start-up lines name folders there.
TEST_F(ErrorReporting, ReportsOfAProgramInAUsersHomeNameNeitherTheUserNorARecording) {
  const ScratchDir root;
  ASSERT_FALSE(root.path().empty());
  const fs::path home = fs::path(root.path()) / "home" / "alice-test";
  const fs::path program = home / ".local" / "bin" / "quorvel-ai";
  fs::create_directories(program.parent_path());
  fs::copy_file(app_binary(), program);
  IngestServer server;
  {
    // HOME and XDG_DATA_HOME replace what AppRun would use, so the program, its settings and its
    // data all lie under the invented user's home. The block ends the run before the envelopes are
    // examined.
    AppRun app(bus_,
               {"HOME=" + home.string(), "XDG_DATA_HOME=" + (home / ".local/share").string(),
                "SENTRY_DSN=" + server.dsn(), "QUORVEL_LOG=info",
                "QUORVEL_AUTOMATION_PROBE=error-event,worker-panic"},
               {"--automation"}, {}, program.string());
    ASSERT_TRUE(server.wait_for(2, 60s)) << app.output();
    app.process().terminate();
    ASSERT_EQ(app.process().wait_for(10s), 0) << app.output();
  }

  ASSERT_EQ(server.count(), 2u) << "the error event's report and the panic's";
  for (const auto& envelope : server.envelopes()) {
    // The whole body is searched rather than chosen fields, so a name is found wherever in the
    // report it stands.
    for (const char* told : {"alice-test", ".wav", ".mp4", "Recordings"}) {
      EXPECT_EQ(envelope.body.find(told), std::string::npos) << told << " in " << envelope.body;
    }
    const Json event = envelope.event();
    // The two reports keep their stack in different places: the panic's under its exception, the
    // error event's under a thread.
    const auto& stack = event.contains("exception") ? event["exception"]["values"][0]["stacktrace"]
                                                    : event["threads"]["values"][0]["stacktrace"];
    // Without this flag the loop would also pass on a stack in which no frame matches.
    bool program_frame = false;
    for (const auto& frame : stack["frames"]) {
      if (!frame.value("package", "").ends_with("/quorvel-ai")) continue;
      // The home folder's part of the path is shortened to ~, while the rest stays readable.
      EXPECT_EQ(frame["package"], "~/.local/bin/quorvel-ai");
      program_frame = true;
    }
    EXPECT_TRUE(program_frame) << "no frame in the program's own file: " << stack.dump();
  }
}

TEST_F(ErrorReporting, MalformedAddressEndsTheStartWithCode101) {
  // Each address is broken in its own way: no URL at all, no key before the host, a scheme other
  // than HTTP, and no project number after the host.
  for (const char* dsn : {"not a dsn", "https://ingest.example/42", "ftp://k@ingest.example/1",
                          "https://k@ingest.example/"}) {
    AppRun app(bus_, {std::string("SENTRY_DSN=") + dsn});
    // The program must end by itself; nothing stops it here. 101 is the exit code expected of a
    // panic on the main thread.
    EXPECT_EQ(app.process().wait_for(30s), 101) << dsn << "\n" << app.output();
    const auto output = app.output();
    EXPECT_NE(output.find("thread 'main' panicked at "), std::string::npos) << output;
    EXPECT_NE(output.find("invalid value for DSN"), std::string::npos) << output;
    EXPECT_EQ(output.find("PANIC CAUGHT"), std::string::npos)
        << "the program's own hook is not installed yet";
  }
}

TEST_F(ErrorReporting, QueuedReportsAndLogLinesGoOutWhenTheProgramIsStopped) {
  // Every answer takes a while, so reports are still queued when the stop arrives.
  IngestServer server(400ms);
  AppRun app(bus_,
             {"SENTRY_DSN=" + server.dsn(), "QUORVEL_LOG=info",
              "QUORVEL_AUTOMATION_PROBE=error-event,error-event,error-event"},
             {"--automation"});
  // Only the first report is waited for; the stop is meant to meet the other two on their way.
  ASSERT_TRUE(server.wait_for(1, 60s)) << app.output();
  app.process().terminate();
  ASSERT_EQ(app.process().wait_for(10s), 0) << app.output();
  // Counted after the exit, so the program must have delivered them before ending. Even one after
  // another, three answers of 400 ms take 1.2 s, well inside the 10 s allowed.
  EXPECT_EQ(server.count(), 3u);
  const auto file = app.log_file();
  // This line is written during the stop itself, so finding it shows that the log file is still
  // served that late.
  EXPECT_NE(file.find(" INFO quorvel::framework: stop requested by a signal\n"), std::string::npos)
      << file;
}

TEST_F(ErrorReporting, DefaultFilterWritesOnlyWarningsAndErrorsToBothOutputs) {
  // QUORVEL_LOG is left out on purpose: the other tests that look for information lines set it to
  // info.
  AppRun app(bus_, {"QUORVEL_AUTOMATION_PROBE=error-event"}, {"--automation"});
  ASSERT_TRUE(app.wait_for_output(" ERROR probe upload failed")) << app.output();
  app.process().terminate();
  ASSERT_EQ(app.process().wait_for(10s), 0) << app.output();
  const auto output = app.output();
  const auto file = app.log_file();
  EXPECT_NE(file.find(" ERROR meeting_core::telemetry::automation_probe: probe upload failed"),
            std::string::npos)
      << file;
  for (const auto& text : {output, file}) {
    EXPECT_EQ(text.find(" INFO "), std::string::npos) << text;
    // This start-up line does appear at level info, so its absence shows the filter at work and
    // not a program that never got that far.
    EXPECT_EQ(text.find("video recorder initialized"), std::string::npos) << text;
  }
  // The console line has no target, and NO_COLOR=1 leaves no colour codes.
  EXPECT_NE(output.find("Z ERROR probe upload failed (recording is still saved locally) path="),
            std::string::npos)
      << output;
  // The escape character begins every terminal colour sequence.
  EXPECT_EQ(output.find('\x1b'), std::string::npos);
}

TEST_F(ErrorReporting, WithoutALogFolderTheProgramLogsToTheConsoleOnly) {
  char tmpl[] = "/tmp/quorvel-nolog-XXXXXX";
  const fs::path data = ::mkdtemp(tmpl);
  // A file where the application data folder belongs.
  std::ofstream(data / "QuorvelAI") << "not a folder";
  // This XDG_DATA_HOME replaces AppRun's own, so the program meets the plain file where it would
  // need a folder for its logs.
  AppRun app(bus_, {"XDG_DATA_HOME=" + data.string(), "QUORVEL_LOG=info"});
  ASSERT_TRUE(app.wait_for_output(" INFO video recorder initialized\n")) << app.output();
  EXPECT_TRUE(app.process().running());
  app.process().terminate();
  EXPECT_EQ(app.process().wait_for(10s), 0) << app.output();
  // The program must leave the file in its way alone, neither deleting it nor putting a folder in
  // its place.
  EXPECT_TRUE(fs::is_regular_file(data / "QuorvelAI"));
  // AppRun removes only the folder it made itself, so this one is removed here, after the program
  // has ended.
  fs::remove_all(data);
}

}  // namespace
}  // namespace quorvel::test
