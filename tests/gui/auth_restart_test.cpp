// The real executable: the sign-in tokens survive a restart (sealed in the token file under the
// session's Secret Service), whatever is planted under the token file's name the program starts
// signed out and answers, a cut-short temporary token file is tidied at start, and a
// stop-and-upload of an audio recording reaches the page as exactly one "summarize-status" event
// while the fake cloud receives the file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "auth/auth_state.hpp"
#include "fakes/fake_cloud.hpp"
#include "fakes/update_feed.hpp"
#include "platform/token_protection.hpp"
#include "support/hostile_token_files.hpp"
#include "support/process.hpp"
#include "support/webdriver.hpp"

namespace quorvel::test {
using namespace quorvel::base;
using namespace quorvel::auth;
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// Processes of the executable under test started in this test's services session (the same
// private data folder); runs in other sessions on the machine do not count.
std::vector<pid_t> our_apps() {
  std::error_code ec;
  const fs::path binary = fs::canonical(app_binary(), ec);
  const char* data_home = std::getenv("XDG_DATA_HOME");
  const std::string ours = std::string("XDG_DATA_HOME=") + (data_home ? data_home : "");
  std::vector<pid_t> pids;
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    std::error_code link_ec;
    const fs::path exe = fs::read_symlink(entry.path() / "exe", link_ec);
    if (link_ec || exe != binary) continue;
    std::ifstream environ_file(entry.path() / "environ", std::ios::binary);
    std::string variable;
    while (std::getline(environ_file, variable, '\0')) {
      if (variable == ours) {
        pids.push_back(static_cast<pid_t>(std::stol(entry.path().filename().string())));
        break;
      }
    }
  }
  return pids;
}

int running_apps() {
  return static_cast<int>(our_apps().size());
}

std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class AuthRestart : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(wait_until([] { return running_apps() == 0; }, 20s)) << "an earlier app still runs";
    const auto path = persisted_auth_path();
    ASSERT_TRUE(path);
    token_file_ = *path;
    fs::remove(token_file_);
  }
  void TearDown() override {
    close_app();
    fs::remove(token_file_);
  }

  void open_app() {
    session_ = std::make_unique<AppSession>(app_binary());
    ASSERT_TRUE(session_->started()) << session_->start_error();
    ASSERT_TRUE(session_->wait_for_bridge());
  }
  // A page that starts signed out clears the stored sign-in once; wait until it has shown the
  // sign-in screen, so that it cannot clear what the test stores next.
  void wait_for_sign_in_screen() {
    ASSERT_TRUE(wait_until(
        [&] {
          auto r = session_->execute(
              "const h = document.querySelector('h1'); return h ? h.textContent : null;");
          return r.ok && r.value == "LOGIN TO QUORVEL AI";
        },
        20s));
  }
  // Ends the session, and with it the app. When the driver goes before it has ended the app,
  // the app is asked to stop as the desktop would (SIGTERM): a restart needs the first copy gone.
  void close_app() {
    session_.reset();
    if (!wait_until([] { return running_apps() == 0; }, 5s)) {
      for (pid_t pid : our_apps()) ::kill(pid, SIGTERM);
    }
    ASSERT_TRUE(wait_until([] { return running_apps() == 0; }, 20s)) << "the app did not end";
  }
  Json invoke(const std::string& command, const Json& args = Json::object()) {
    auto r = session_->execute_async(kInvokeScript, Json::array({command, args}));
    EXPECT_TRUE(r.ok) << r.error;
    return r.value;
  }

  std::unique_ptr<AppSession> session_;
  fs::path token_file_;
};

TEST_F(AuthRestart, TheTokensAreSealedAndAFailedRestoreAtStartSignsOut) {
  open_app();
  wait_for_sign_in_screen();
  EXPECT_EQ(invoke("get_auth_headers"), (Json{{"ok", true}, {"value", nullptr}}));
  EXPECT_EQ(invoke("update_auth_tokens", {{"accessToken", "gui-access-1"},
                                          {"refreshToken", "gui-refresh-1"},
                                          {"authApiBaseUrl", "https://auth.example.invalid/"}}),
            (Json{{"ok", true}, {"value", nullptr}}));
  const Json headers = {{"Authorization", "Bearer gui-access-1"},
                        {"Content-Type", "application/json"}};
  EXPECT_EQ(invoke("get_auth_headers"), (Json{{"ok", true}, {"value", headers}}));
  close_app();

  // Sealed under the session's Secret Service, private to the user.
  const std::string bytes = read_bytes(token_file_);
  EXPECT_TRUE(bytes.starts_with(platform::kSealedMagic)) << bytes;
  EXPECT_EQ(bytes.find("gui-access-1"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(token_file_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(token_file_.parent_path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // The page restores the stored sign-in at start against the account service, which this
  // build cannot reach: a restore that fails signs out, and the token file goes with it. (The
  // signed-in restart against a service that answers is the whole-program suite's.)
  open_app();
  wait_for_sign_in_screen();
  ASSERT_TRUE(wait_until(
      [&] {
        return invoke("get_auth_headers") == Json{{"ok", true}, {"value", nullptr}};
      },
      20s));
  EXPECT_EQ(invoke("get_auth_status"), (Json{{"ok", true}, {"value", false}}));
  EXPECT_TRUE(wait_until([&] { return !fs::exists(token_file_); }, 10s));

  // Signed out: nothing comes back after the next restart.
  EXPECT_EQ(invoke("clear_auth_tokens"), (Json{{"ok", true}, {"value", nullptr}}));
  EXPECT_FALSE(fs::exists(token_file_));
  close_app();
  open_app();
  EXPECT_EQ(invoke("get_auth_headers"), (Json{{"ok", true}, {"value", nullptr}}));
}

TEST_F(AuthRestart, StopAndUploadReachesThePageAsOneSummarizeStatusEvent) {
  FakeCloud cloud;
  cloud.set_delay("POST", "/summary", 2s);
  // Recordings go inside the user's folders (the app's home is the test's).
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  fs::create_directories(fs::path(home) / "Documents");
  std::string pattern = (fs::path(home) / "Documents" / "quorvel-gui-upload-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  const fs::path loopback = dir / "page_loopback.wav";
  ChildProcess pacer(
      {"parecord", "--raw", "--latency-msec=20", "-d", "ci_out.monitor", "/dev/null"});

  open_app();
  wait_for_sign_in_screen();
  ASSERT_EQ(invoke("update_auth_tokens", {{"accessToken", "page-token"}})["ok"], true);
  auto listening = session_->execute_async(R"JS(
    const done = arguments[arguments.length - 1];
    window.__summaries = [];
    window.__QUORVEL_IPC__.listen('summarize-status', (event) => {
      window.__summaries.push({ keys: Object.keys(event.payload), payload: event.payload });
    }).then(() => done(true), (e) => done(String(e)));
  )JS");
  ASSERT_TRUE(listening.ok && listening.value == true) << listening.error << listening.value;
  auto started =
      invoke("start_system_audio_recording",
             {{"outputPath", (dir / "page.wav").string()},
              {"settings", {{"sample_rate", 44100}, {"channels", 2}, {"format", "wav"}}}});
  ASSERT_EQ(started["ok"], true) << started;
  ASSERT_TRUE(wait_until(
      [&] {
        std::error_code ec;
        // The mix takes the microphone's 16-bit mono format (96 KB a second) and must pass the
        // summary's minimum: over six seconds of sound first.
        return fs::file_size(loopback, ec) > 2'400'000 && !ec;
      },
      60s));

  auto stopped =
      invoke("stop_and_upload_system_audio_recording", {{"storageApiBaseUrl", cloud.base_url()},
                                                        {"summarizeApiBaseUrl", cloud.base_url()},
                                                        {"allowSummarize", true},
                                                        {"allowUploadToStorage", true}});
  ASSERT_EQ(stopped["ok"], true) << stopped;
  EXPECT_EQ(stopped["value"]["isSummarizing"], true);
  EXPECT_EQ(stopped["value"]["localFilePath"], loopback.string());

  ASSERT_TRUE(cloud.wait_for("PUT", "/signed-upload/", 1, 30s));
  Json seen;
  ASSERT_TRUE(wait_until(
      [&] {
        auto r = session_->execute("return window.__summaries;");
        if (r.ok) seen = r.value;
        return r.ok && !seen.empty();
      },
      30s));
  // Both voices go, mixed into one file beside the two.
  const std::string sha = sha256_file((dir / "page_mixed.wav").string());
  EXPECT_EQ(cloud.requests("PUT", "/signed-upload/").at(0).body_sha256, sha);
  auto summary = cloud.requests("POST", "/summary").at(0);
  EXPECT_EQ(summary.header("authorization"), "Bearer page-token");
  ASSERT_EQ(summary.parts.size(), 2u);
  EXPECT_EQ(summary.parts[0].sha256, sha);

  ASSERT_EQ(seen.size(), 1u) << seen;
  EXPECT_EQ(seen[0]["keys"], Json::array({"data", "status"}));
  EXPECT_EQ(
      seen[0]["payload"],
      (Json{{"status", "SUMMARIZING"},
            {"data", {{"statusConvert", {{"isConverting", true}, {"trackingKey", "track-1"}}}}}}));

  EXPECT_EQ(invoke("clear_auth_tokens")["ok"], true);
  std::error_code ec;
  fs::remove_all(dir, ec);
}

// Runs a command through the bridge, waiting at most 10 s in the page for its answer: a call
// that never answers shows as such instead of as the driver's time-out.
constexpr const char* kInvokeWithinBound = R"JS(
  const done = arguments[arguments.length - 1];
  const late = new Promise((resolve) =>
    setTimeout(() => resolve({ ok: false, error: 'no answer within 10 s' }), 10000));
  const answered = window.__QUORVEL_IPC__.invoke(arguments[0], arguments[1]).then(
    (value) => ({ ok: true, value }), (error) => ({ ok: false, error: String(error) }));
  Promise.race([answered, late]).then(done);
)JS";

// How many lines of the program's output carry `text`.
std::size_t lines_with(const std::string& path, std::string_view text) {
  std::ifstream in(path);
  std::size_t count = 0;
  for (std::string line; std::getline(in, line);) count += line.find(text) != std::string::npos;
  return count;
}

class HostileTokenFileAtStart : public AuthRestart,
                                public ::testing::WithParamInterface<HostileTokenFile> {
 protected:
  void TearDown() override {
    AuthRestart::TearDown();
    remove_planted(token_file_);
  }
  Json invoke_within_bound(const std::string& command, const Json& args = Json::object()) {
    auto r = session_->execute_async(kInvokeWithinBound, Json::array({command, args}));
    EXPECT_TRUE(r.ok) << r.error;
    return r.value;
  }
};

TEST_P(HostileTokenFileAtStart, TheProgramStartsSignedOutWithOneWarningAndAnswers) {
  fs::create_directories(token_file_.parent_path());
  ScratchDir scratch;
  GetParam().plant(token_file_, scratch.path());
  open_app();
  const Json name = invoke_within_bound("generate_recording_filename", {{"format", "wav"}});
  EXPECT_EQ(name["ok"], true) << name;
  EXPECT_EQ(invoke_within_bound("get_auth_status"), (Json{{"ok", true}, {"value", false}}));
  const std::string log = session_->log_path();
  EXPECT_TRUE(wait_until([&] { return lines_with(log, kTokenFileRefused) > 0; }, 10s));
  EXPECT_EQ(lines_with(log, kTokenFileRefused), 1u);
  EXPECT_EQ(lines_with(log, token_file_.string() + GetParam().reason), 1u);
}

INSTANTIATE_TEST_SUITE_P(Planted, HostileTokenFileAtStart, ::testing::ValuesIn(kHostileTokenFiles),
                         [](const auto& planted) { return std::string(planted.param.name); });

TEST_F(AuthRestart, AStaleTemporaryTokenFileIsRemovedAtStartAndALinkOfThatNameKept) {
  const fs::path folder = token_file_.parent_path();
  fs::create_directories(folder);
  const fs::path stale = folder / ".auth_tokens.json.Ab12Z9";
  const fs::path link = folder / ".auth_tokens.json.Lnk123";
  ScratchDir scratch;
  const fs::path target = fs::path(scratch.path()) / "target";
  std::ofstream(target) << "kept";
  std::ofstream(stale) << "partial";
  fs::create_symlink(target, link);
  open_app();
  EXPECT_TRUE(wait_until([&] { return !fs::exists(fs::symlink_status(stale)); }, 10s));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(read_bytes(target), "kept");
  fs::remove(link);
}

}  // namespace
}  // namespace quorvel::test
