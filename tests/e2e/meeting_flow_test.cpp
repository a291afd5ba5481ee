// A whole meeting in the real window against the local stand-in of the cloud: sign in by
// e-mail through the login form, reach the dashboard, record a few seconds of the test sine
// sources, stop with upload, and follow the summary until the stand-in reports it done.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/local_cloud_session.hpp"
#include "fakes/fake_cloud.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

using namespace std::chrono_literals;

constexpr const char* kHeading =
    "document.querySelector('h1') && document.querySelector('h1').textContent";

bool is(const Json& q, const char* method, const std::string& path) {
  return q.value("method", "") == method && q.value("path", "") == path;
}

std::uint64_t size_of(const std::filesystem::path& p) {
  std::error_code ec;
  const auto n = std::filesystem::file_size(p, ec);
  return ec ? 0 : n;
}

class MeetingFlow : public LocalCloudSession {};

TEST_F(MeetingFlow, SignInRecordUploadAndSummaryDone) {
  // Sign in through the form: the page's own requests reach the stand-in.
  ASSERT_EQ(wait_for_page(kHeading, "LOGIN TO QUORVEL AI"), "LOGIN TO QUORVEL AI");
  type_into("input[type=email]", "demo@quorvel.example");
  type_into("input[type=password]", "quorvel-demo");
  click_on("button[type=submit]");
  ASSERT_EQ(wait_for_page("document.querySelector('[data-testid=page-title]') && "
                          "document.querySelector('[data-testid=page-title]').textContent",
                          "Dashboard"),
            "Dashboard");
  EXPECT_EQ(wait_for_page("location.pathname", "/dashboard"), "/dashboard");

  const Json login = wait_for_request(
      [](const Json& q) { return is(q, "POST", "/auth-api/api/v1/auth/login"); }, 5s);
  ASSERT_TRUE(login.is_object());
  EXPECT_EQ(login["json"], (Json{{"email", "demo@quorvel.example"}, {"password", "quorvel-demo"}}));
  // Sent by the web view from the app's own origin, not by the core.
  EXPECT_TRUE(login["headers"].value("origin", "").starts_with("quorvel-app:"))
      << login["headers"].dump();

  // The tokens reached the core.
  auto headers = session_->execute_async(R"JS(
    const done = arguments[arguments.length - 1];
    window.__QUORVEL_IPC__.invoke('get_auth_headers', {})
      .then((h) => done(JSON.stringify(h)), (e) => done('rejected: ' + e));
  )JS");
  ASSERT_TRUE(headers.ok) << headers.error;
  const Json auth_headers = Json::parse(headers.value.get<std::string>(), nullptr, false);
  ASSERT_TRUE(auth_headers.is_object()) << headers.value;
  const std::string bearer = auth_headers.value("Authorization", "");
  ASSERT_TRUE(bearer.starts_with("Bearer acc_")) << auth_headers.dump();

  // The page follows "summarize-status" from before the recording stops.
  auto listening = session_->execute_async(R"JS(
    const done = arguments[arguments.length - 1];
    window.__e2eSummarize = [];
    window.__QUORVEL_IPC__.listen('summarize-status', (e) => window.__e2eSummarize.push(e.payload))
      .then(() => done(true), (e) => done('rejected: ' + e));
  )JS");
  ASSERT_TRUE(listening.ok && listening.value == true) << listening.error << listening.value;

  // No recording screen yet: the page starts and stops the native recording itself.
  const auto folder = std::filesystem::path(std::getenv("HOME")) / "Downloads" / "e2e-meeting";
  std::filesystem::create_directories(folder);
  const auto output = folder / "meeting.wav";
  auto started = session_->execute_async(R"JS(
    const done = arguments[arguments.length - 1];
    window.__QUORVEL_IPC__.invoke('start_system_audio_recording',
        {outputPath: arguments[0], settings: {sample_rate: 44100, channels: 2, format: 'wav'}})
      .then(() => done('started'), (e) => done('rejected: ' + e));
  )JS",
                                         Json::array({output.string()}));
  ASSERT_TRUE(started.ok && started.value == "started") << started.error << started.value;
  const auto loopback = folder / "meeting_loopback.wav";
  // Past the summary service's 512,000-byte floor, whatever the sources' block timing.
  ASSERT_TRUE(wait_until([&] { return size_of(loopback) > 700'000; }, 30s))
      << "the loopback file did not grow";

  auto stopped = session_->execute_async(
      R"JS(
    const done = arguments[arguments.length - 1];
    window.__QUORVEL_IPC__.invoke('stop_and_upload_system_audio_recording', {
        storageApiBaseUrl: arguments[0], summarizeApiBaseUrl: arguments[1],
        allowSummarize: true, allowUploadToStorage: true})
      .then((r) => done(JSON.stringify(r)), (e) => done('rejected: ' + e));
  )JS",
      Json::array({api("/storage-api/api/v1"), api("/summary-api/api/v1")}));
  ASSERT_TRUE(stopped.ok) << stopped.error;
  const Json result = Json::parse(stopped.value.get<std::string>(), nullptr, false);
  ASSERT_TRUE(result.is_object()) << stopped.value;
  EXPECT_EQ(result["localFilePath"], loopback.string());
  EXPECT_EQ(result["isSummarizing"], true);

  // The stand-in holds the file's exact bytes, once through the signed link and once in the
  // summary upload.
  const std::string file_sha = sha256_file(loopback.string());
  const Json put = wait_for_request(
      [](const Json& q) {
        return q.value("method", "") == "PUT" && q.value("path", "").starts_with("/signed-upload/");
      },
      60s);
  ASSERT_TRUE(put.is_object()) << "no PUT to the signed link";
  EXPECT_EQ(put["path"], "/signed-upload/meeting_loopback.wav");
  EXPECT_EQ(put["bodySize"], size_of(loopback));
  EXPECT_EQ(put["bodySha256"], file_sha);
  EXPECT_FALSE(put["headers"].contains("authorization"));

  const Json summary = wait_for_request(
      [](const Json& q) { return is(q, "POST", "/summary-api/api/v1/summary"); }, 60s);
  ASSERT_TRUE(summary.is_object()) << "no summary upload";
  EXPECT_EQ(summary["headers"].value("authorization", ""), bearer);
  bool carries_file = false;
  for (const auto& part : summary["parts"]) {
    carries_file = carries_file || (part.value("sha256", "") == file_sha);
  }
  EXPECT_TRUE(carries_file) << summary["parts"].dump();

  // The native event hands over the tracking key; the page follows it to the end.
  const Json event = wait_for_page(
      "window.__e2eSummarize.length > 0 && JSON.stringify(window.__e2eSummarize[0].status)",
      "\"SUMMARIZING\"", 60s);
  ASSERT_EQ(event, "\"SUMMARIZING\"");
  auto key = session_->execute("return window.__e2eSummarize[0].data.statusConvert.trackingKey;");
  ASSERT_TRUE(key.ok && key.value.is_string()) << key.error << key.value;

  Json last;
  const bool finished = wait_until(
      [&] {
        auto polled =
            session_->execute_async(R"JS(
          const done = arguments[arguments.length - 1];
          window.__QUORVEL_IPC__.invoke('get_auth_headers', {})
            .then((h) => fetch(arguments[0], {headers: h}))
            .then((r) => r.json())
            .then((body) => done(JSON.stringify(body.data)), (e) => done('failed: ' + e));
        )JS",
                                    Json::array({api("/summary-api/api/v1/status-tracking/") +
                                                 key.value.get<std::string>()}));
        if (!polled.ok || !polled.value.is_string()) return false;
        last = Json::parse(polled.value.get<std::string>(), nullptr, false);
        return last.is_object() && last.value("finished", false);
      },
      60s);
  ASSERT_TRUE(finished) << last.dump();
  EXPECT_EQ(last["success"], true);
  EXPECT_EQ(last["progress"], 100);
}

}  // namespace
}  // namespace quorvel::test
