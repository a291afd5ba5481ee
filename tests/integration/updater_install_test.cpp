// The updater against a release feed of its own on 127.0.0.1 over TLS: the manifest, the
// download with its progress, the signature check on the downloaded bytes, the replacement of
// the program file, and that no check runs while an install is under way.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "fakes/service_host.hpp"
#include "fakes/session_bus.hpp"
#include "fakes/update_feed.hpp"
#include "framework/services/https.hpp"
#include "framework/services/updater.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

namespace fs = std::filesystem;
using namespace framework::services;

class UpdaterFeedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto c = TestCertificate::create(dir);
    ASSERT_TRUE(c) << "openssl could not make a certificate";
    cert = *c;
    env.set(kTestCaFileVariable, cert.cert_path);
    base::allow_test_overrides(true);
    server = std::make_unique<TlsServer>(cert);
    ASSERT_TRUE(server->running());
    auto k = MinisignKey::create(dir, "release");
    ASSERT_TRUE(k);
    key = *k;
    payload = "#!/bin/sh\necho new program\n" + std::string(300000, '#') + "\n";
    write_bytes(dir.file("payload"), payload);
  }

  // A feed offering `version`, its file at /dl/quorvel-ai signed by `signer`.
  void offer(const std::string& version, const MinisignKey& signer, bool chunked = false) {
    auto signature = signer.sign(dir.file("payload"));
    ASSERT_TRUE(signature);
    Json manifest{
        {"version", version},
        {"date", "2025-06-01T12:00:00Z"},
        {"notes", "Faster uploads"},
        {"files",
         {{machine_arch(), {{"url", server->url("/dl/quorvel-ai")}, {"signature", *signature}}}}}};
    server->route("/latest.json", FakeRoute::with_body(manifest.dump(), "application/json"));
    server->route("/dl/quorvel-ai", FakeRoute::with_body(payload).in_chunks(chunked));
  }

  ScratchDir dir;
  ScopedEnv env;
  TestCertificate cert;
  std::unique_ptr<TlsServer> server;
  MinisignKey key;
  std::string payload;
};

TEST_F(UpdaterFeedTest, TheFeedOffersOnlyANewerRelease) {
  offer("2.0.1", key);
  auto release = fetch_release({server->url("/latest.json")}, "2.0.0", machine_arch());
  ASSERT_TRUE(release) << release.error();
  ASSERT_TRUE(*release);
  EXPECT_EQ((*release)->version, "2.0.1");
  EXPECT_EQ((*release)->url, server->url("/dl/quorvel-ai"));

  offer("2.0.0", key);
  auto same = fetch_release({server->url("/latest.json")}, "2.0.0", machine_arch());
  ASSERT_TRUE(same) << same.error();
  EXPECT_FALSE(*same);

  server->route("/none.json", FakeRoute::with_status(204));
  auto none = fetch_release({server->url("/none.json")}, "2.0.0", machine_arch());
  ASSERT_TRUE(none) << none.error();
  EXPECT_FALSE(*none);
}

TEST_F(UpdaterFeedTest, FailingEndpointsGiveWayToTheNextAndReportTheLast) {
  offer("2.0.1", key);
  server->route("/broken.json", FakeRoute::with_status(500, "oops"));
  auto second = fetch_release({server->url("/broken.json"), server->url("/latest.json")}, "2.0.0",
                              machine_arch());
  ASSERT_TRUE(second && *second) << (second ? "" : second.error());

  auto failed = fetch_release({server->url("/broken.json")}, "2.0.0", machine_arch());
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), "the update feed answered 500");
}

TEST_F(UpdaterFeedTest, TheFeedAndItsRedirectsStayOnHttps) {
  const std::string plain = "http://127.0.0.1:" + std::to_string(server->port()) + "/latest.json";
  server->route("/moved.json", FakeRoute::redirect(plain));
  auto redirected = fetch_release({server->url("/moved.json")}, "2.0.0", machine_arch());
  ASSERT_FALSE(redirected);
  EXPECT_EQ(redirected.error(), "url not allowed on the configured scope: " + plain);
  EXPECT_EQ(server->hits("/latest.json"), 0);

  auto direct = fetch_release({plain}, "2.0.0", machine_arch());
  ASSERT_FALSE(direct);
}

TEST_F(UpdaterFeedTest, AnUntrustedCertificateIsRefused) {
  offer("2.0.1", key);
  env.unset(kTestCaFileVariable);
  auto release = fetch_release({server->url("/latest.json")}, "2.0.0", machine_arch());
  ASSERT_FALSE(release);
  EXPECT_NE(release.error().find("error sending request"), std::string::npos) << release.error();

  // Outside automation and the tests the override is ignored, wherever it came from.
  env.set(kTestCaFileVariable, cert.cert_path);
  base::allow_test_overrides(false);
  auto ignored = fetch_release({server->url("/latest.json")}, "2.0.0", machine_arch());
  base::allow_test_overrides(true);
  ASSERT_FALSE(ignored);
  EXPECT_NE(ignored.error().find("error sending request"), std::string::npos) << ignored.error();
  EXPECT_TRUE(fetch_release({server->url("/latest.json")}, "2.0.0", machine_arch()));
}

TEST_F(UpdaterFeedTest, DownloadProgressAddsUpToTheContentLength) {
  for (bool chunked : {false, true}) {
    offer("2.0.1", key, chunked);
    std::vector<std::optional<std::uint64_t>> started;
    std::uint64_t received = 0;
    std::size_t chunks = 0;
    auto bytes = download_release(server->url("/dl/quorvel-ai"),
                                  {.started = [&](auto length) { started.push_back(length); },
                                   .progress =
                                       [&](std::uint64_t n) {
                                         received += n;
                                         ++chunks;
                                       }});
    ASSERT_TRUE(bytes) << bytes.error();
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), payload);
    ASSERT_EQ(started.size(), 1u);
    if (chunked) {
      EXPECT_FALSE(started[0]) << "a chunked answer has no length";
    } else {
      EXPECT_EQ(started[0], payload.size());
    }
    EXPECT_EQ(received, payload.size());
    EXPECT_GT(chunks, 1u);
  }
  server->route("/gone", FakeRoute::with_status(404));
  auto missing = download_release(server->url("/gone"), {});
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "Download request failed with status: 404");
}

TEST(UpdaterReplace, TheProgramFileIsReplacedInOneStepKeepingItsMode) {
  ScratchDir dir;
  const std::string target = dir.file("quorvel-ai");
  write_bytes(target, "old program");
  ASSERT_EQ(::chmod(target.c_str(), 0751), 0);
  // A process running the old file keeps reading the old bytes.
  std::ifstream running(target, std::ios::binary);

  const std::string next = "new program bytes";
  auto done = replace_program_file(
      target, {reinterpret_cast<const std::uint8_t*>(next.data()), next.size()});
  ASSERT_TRUE(done) << done.error();
  EXPECT_EQ(file_bytes(target), next);
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0751u);
  std::string old((std::istreambuf_iterator<char>(running)), {});
  EXPECT_EQ(old, "old program");
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

  auto nowhere = replace_program_file(dir.file("missing-folder/quorvel-ai"), {});
  ASSERT_FALSE(nowhere);
  EXPECT_NE(nowhere.error().find("failed to install the update"), std::string::npos);
}

// Through the updater service as the page calls it.
class UpdaterServiceTest : public UpdaterFeedTest {
 protected:
  void SetUp() override {
    UpdaterFeedTest::SetUp();
    if (HasFatalFailure()) return;
    target = dir.file("installed/quorvel-ai");
    fs::create_directories(dir.file("installed"));
    write_bytes(target, "old program");
    ::chmod(target.c_str(), 0755);
    env.set("QUORVEL_UPDATE_FEED", server->url("/latest.json"));
    env.set("QUORVEL_UPDATE_PUBKEY", key.public_key_setting());
    app = std::make_shared<ServiceHostApp>(target);
  }

  std::string target;
  std::shared_ptr<ServiceHostApp> app;
};

TEST_F(UpdaterServiceTest, CheckThenInstallReportsProgressAndReplacesTheProgram) {
  offer("2.0.1", key);
  auto check = call_service(app, "plugin:updater|check");
  ASSERT_TRUE(check.ok) << check.error;
  EXPECT_EQ(check.json(), (Json{{"version", "2.0.1"},
                                {"currentVersion", "2.0.0"},
                                {"date", "2025-06-01T12:00:00Z"},
                                {"body", "Faster uploads"}}));

  auto install = call_service(app, "plugin:updater|download_and_install");
  ASSERT_TRUE(install.ok) << install.error;
  EXPECT_EQ(file_bytes(target), payload);

  auto progress = app->payloads("updater://progress");
  ASSERT_GE(progress.size(), 3u);
  EXPECT_EQ(progress.front(),
            (Json{{"event", "Started"}, {"data", {{"contentLength", payload.size()}}}}));
  EXPECT_EQ(progress.back(), (Json{{"event", "Finished"}}));
  std::uint64_t sum = 0;
  for (std::size_t i = 1; i + 1 < progress.size(); ++i) {
    ASSERT_EQ(progress[i]["event"], "Progress");
    sum += progress[i]["data"]["chunkLength"].get<std::uint64_t>();
  }
  EXPECT_EQ(sum, payload.size());

  // Installed: nothing is offered until the next check finds something.
  auto again = call_service(app, "plugin:updater|download_and_install");
  EXPECT_EQ(again.error, "no update is available; check for updates first");
}

TEST_F(UpdaterServiceTest, AReleaseSignedWithAnotherKeyIsNeverInstalled) {
  auto stranger = MinisignKey::create(dir, "stranger");
  ASSERT_TRUE(stranger);
  offer("2.0.1", *stranger);
  ASSERT_TRUE(call_service(app, "plugin:updater|check").ok);
  auto install = call_service(app, "plugin:updater|download_and_install");
  ASSERT_FALSE(install.ok);
  EXPECT_NE(install.error.find("not with the configured key"), std::string::npos) << install.error;
  EXPECT_EQ(file_bytes(target), "old program");
  for (const auto& p : app->payloads("updater://progress")) EXPECT_NE(p["event"], "Finished");
}

TEST_F(UpdaterServiceTest, ATamperedDownloadIsNeverInstalled) {
  offer("2.0.1", key);
  ASSERT_TRUE(call_service(app, "plugin:updater|check").ok);
  std::string tampered = payload;
  tampered[1000] = '!';
  server->route("/dl/quorvel-ai", FakeRoute::with_body(tampered));
  auto install = call_service(app, "plugin:updater|download_and_install");
  ASSERT_FALSE(install.ok);
  EXPECT_EQ(install.error, "the update's signature does not verify");
  EXPECT_EQ(file_bytes(target), "old program");
}

TEST_F(UpdaterServiceTest, NoCheckRunsWhileAnInstallIsUnderWay) {
  offer("2.0.1", key);
  ASSERT_TRUE(call_service(app, "plugin:updater|check").ok);
  server->route("/dl/quorvel-ai", FakeRoute::with_body(payload).held());
  auto install = start_service_call(app, "plugin:updater|download_and_install");
  ASSERT_TRUE(server->wait_for_hits("/dl/quorvel-ai", 1));

  const int feed_hits = server->hits("/latest.json");
  auto check = call_service(app, "plugin:updater|check");
  EXPECT_FALSE(check.ok);
  EXPECT_EQ(check.error, "an update is being installed; no check runs until it has finished");
  auto second = call_service(app, "plugin:updater|download_and_install");
  EXPECT_EQ(second.error, "an update is already being installed");
  EXPECT_EQ(server->hits("/latest.json"), feed_hits) << "the refused check fetched nothing";

  server->release();
  ASSERT_EQ(install.wait_for(std::chrono::seconds(60)), std::future_status::ready);
  auto installed = install.get();
  ASSERT_TRUE(installed.ok) << installed.error;
  EXPECT_EQ(file_bytes(target), payload);
  // Finished, checks run again.
  EXPECT_TRUE(call_service(app, "plugin:updater|check").ok);
}

TEST_F(UpdaterServiceTest, DownloadThenInstallInstallsTheVerifiedBytes) {
  offer("2.0.1", key);
  ASSERT_TRUE(call_service(app, "plugin:updater|check").ok);
  EXPECT_EQ(call_service(app, "plugin:updater|install").error,
            "no update has been downloaded; download it first");
  ASSERT_TRUE(call_service(app, "plugin:updater|download").ok);
  EXPECT_EQ(file_bytes(target), "old program");
  // What changes on the server after the download does not reach the program file.
  server->route("/dl/quorvel-ai", FakeRoute::with_body("something else"));
  auto installed = call_service(app, "plugin:updater|install");
  ASSERT_TRUE(installed.ok) << installed.error;
  EXPECT_EQ(file_bytes(target), payload);
}

}  // namespace
}  // namespace quorvel::test
