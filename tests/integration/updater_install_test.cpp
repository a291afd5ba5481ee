// The updater against a release feed of its own on 127.0.0.1 over TLS: the manifest, the
// download with its progress, the signature check on the downloaded bytes, the replacement of
// the program file, and that no check runs while an install is under way.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>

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

// Gives each test a folder, certificate, TLS server and release key of its own. A test publishes a
// release with offer, then drives the updater through fetched or downloaded, which turn its
// callbacks into plain return values.
class UpdaterFeedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto c = TestCertificate::create(dir);
    ASSERT_TRUE(c) << "openssl could not make a certificate";
    cert = *c;
    // The client accepts this server's certificate only while the variable names its file and
    // overrides are allowed; AnUntrustedCertificateIsRefused takes away one and then the other.
    env.set(kTestCaFileVariable, cert.cert_path);
    base::allow_test_overrides(true);
    server = std::make_unique<TlsServer>(cert);
    ASSERT_TRUE(server->running());
    auto k = MinisignKey::create(dir, "release");
    ASSERT_TRUE(k);
    key = *k;
    // 27 bytes of script, 300,000 fillers and a newline make 300,028 bytes: enough to arrive in
    // several pieces, which the progress tests count on, and byte 1000 lies well inside the
    // filler.
    payload = "#!/bin/sh\necho new program\n" + std::string(300000, '#') + "\n";
    // Signing reads this file while the server sends the string, so the two must hold the same
    // bytes for a signature to verify.
    write_bytes(dir.file("payload"), payload);
  }

  // A feed offering `version`, its file at /dl/quorvel-ai signed by `signer` as the release
  // `signed_as` (by default `version`).
  void offer(const std::string& version, const MinisignKey& signer, bool chunked = false,
             std::optional<std::string> signed_as = std::nullopt) {
    // The signature covers a version as well as the bytes. With signed_as "1.9.0" and version
    // "2.0.1" the manifest promises one release and the signature vouches for another.
    auto signature = signer.sign_release(dir.file("payload"), signed_as.value_or(version));
    ASSERT_TRUE(signature);
    Json manifest{
        {"version", version},
        {"date", "2025-06-01T12:00:00Z"},
        {"notes", "Faster uploads"},
        {"files",
         {{machine_arch(), {{"url", server->url("/dl/quorvel-ai")}, {"signature", *signature}}}}}};
    // Routing a path again replaces its earlier answer, so a test can call offer first and then
    // swap the download while the signed manifest stays.
    server->route("/latest.json", FakeRoute::with_body(manifest.dump(), "application/json"));
    server->route("/dl/quorvel-ai", FakeRoute::with_body(payload).in_chunks(chunked));
  }

  // download_release within the usual limits, waited for.
  [[nodiscard]] static std::expected<void, std::string> downloaded(const std::string& url,
                                                                   DownloadProgress events) {
    // The callback holds this local promise by reference; waiting for the future below keeps it
    // alive until the outcome is set.
    std::promise<std::expected<void, std::string>> done;
    download_release(url, UpdateLimits{}, std::move(events),
                     [&done](auto outcome) { done.set_value(std::move(outcome)); });
    return done.get_future().get();
  }

  // fetch_release for a program of version 2.0.0, waited for.
  [[nodiscard]] static std::expected<std::optional<ReleaseInfo>, std::string> fetched(
      const std::vector<std::string>& endpoints) {
    std::promise<std::expected<std::optional<ReleaseInfo>, std::string>> found;
    // Three outcomes come back: an error, a value holding nothing (no newer release), or a value
    // holding a release. Tests therefore check the outer result before looking into the inner one.
    fetch_release(endpoints, "2.0.0", machine_arch(), std::chrono::seconds(30),
                  [&found](auto release) { found.set_value(std::move(release)); });
    return found.get_future().get();
  }

  // Declared first and so destroyed last: the server, certificate and key made with this folder go
  // before it.
  ScratchDir dir;
  ScopedEnv env;
  TestCertificate cert;
  std::unique_ptr<TlsServer> server;
  MinisignKey key;
  std::string payload;
};

TEST_F(UpdaterFeedTest, TheFeedOffersOnlyANewerRelease) {
  offer("2.0.1", key);
  auto release = fetched({server->url("/latest.json")});
  ASSERT_TRUE(release) << release.error();
  ASSERT_TRUE(*release);
  EXPECT_EQ((*release)->version, "2.0.1");
  EXPECT_EQ((*release)->url, server->url("/dl/quorvel-ai"));

  // Equal to the version that fetched gives as installed, so it is not newer: the call succeeds
  // and holds nothing.
  offer("2.0.0", key);
  auto same = fetched({server->url("/latest.json")});
  ASSERT_TRUE(same) << same.error();
  EXPECT_FALSE(*same);

  // 204 means the feed has no content to give, which counts as no update rather than as a failing
  // endpoint.
  server->route("/none.json", FakeRoute::with_status(204));
  auto none = fetched({server->url("/none.json")});
  ASSERT_TRUE(none) << none.error();
  EXPECT_FALSE(*none);
}

TEST_F(UpdaterFeedTest, FailingEndpointsGiveWayToTheNextAndReportTheLast) {
  offer("2.0.1", key);
  server->route("/broken.json", FakeRoute::with_status(500, "oops"));
  // The broken endpoint comes first, so a release can only have come from moving on to the second.
  auto second = fetched({server->url("/broken.json"), server->url("/latest.json")});
  // Calling error() on a result that holds a value is undefined, so the message asks for it only
  // when there is none.
  ASSERT_TRUE(second && *second) << (second ? "" : second.error());

  // With no endpoint left to try, the failure itself becomes the answer.
  auto failed = fetched({server->url("/broken.json")});
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.error(), "the update feed answered 500");
}

TEST_F(UpdaterFeedTest, TheFeedAndItsRedirectsStayOnHttps) {
  // Plain HTTP aimed at the TLS server's own port would fail anyway, so the test compares the
  // exact text to show that the scope rule refused it and not a broken connection.
  const std::string plain = "http://127.0.0.1:" + std::to_string(server->port()) + "/latest.json";
  server->route("/moved.json", FakeRoute::redirect(plain));
  auto redirected = fetched({server->url("/moved.json")});
  ASSERT_FALSE(redirected);
  EXPECT_EQ(redirected.error(), "url not allowed on the configured scope: " + plain);
  // The redirect was turned down before its target was asked for.
  EXPECT_EQ(server->hits("/latest.json"), 0);

  auto direct = fetched({plain});
  ASSERT_FALSE(direct);
}

TEST_F(UpdaterFeedTest, AnUntrustedCertificateIsRefused) {
  offer("2.0.1", key);
  env.unset(kTestCaFileVariable);
  auto release = fetched({server->url("/latest.json")});
  ASSERT_FALSE(release);
  EXPECT_NE(release.error().find("error sending request"), std::string::npos) << release.error();

  // Outside automation and the tests the override is ignored, wherever it came from.
  env.set(kTestCaFileVariable, cert.cert_path);
  // The variable is set again here, so this refusal can only come from the switch.
  base::allow_test_overrides(false);
  auto ignored = fetched({server->url("/latest.json")});
  // Turned back on before the assertion, because a failing ASSERT leaves the test at once and the
  // switch is not among the things env looks after.
  base::allow_test_overrides(true);
  ASSERT_FALSE(ignored);
  EXPECT_NE(ignored.error().find("error sending request"), std::string::npos) << ignored.error();
  // The counterpart: with both in place again the same feed answers, so the two refusals came from
  // the missing override and not from the server.
  EXPECT_TRUE(fetched({server->url("/latest.json")}));
}

TEST_F(UpdaterFeedTest, DownloadProgressAddsUpToTheContentLength) {
  for (bool chunked : {false, true}) {
    offer("2.0.1", key, chunked);
    // A list rather than a single value, so that a second call of started would show.
    std::vector<std::optional<std::uint64_t>> started;
    std::uint64_t received = 0;
    std::size_t chunks = 0;
    std::string bytes;
    // The callbacks write to this loop's locals by reference, which works because downloaded
    // returns only after the outcome has come.
    auto done = downloaded(
        server->url("/dl/quorvel-ai"),
        {.started = [&](auto length) { started.push_back(length); },
         .progress =
             [&](std::uint64_t n) {
               received += n;
               ++chunks;
             },
         .write = [&](std::span<const std::uint8_t> piece) -> std::expected<void, std::string> {
           bytes.append(piece.begin(), piece.end());
           return {};
         }});
    ASSERT_TRUE(done) << done.error();
    EXPECT_EQ(bytes, payload);
    ASSERT_EQ(started.size(), 1u);
    if (chunked) {
      EXPECT_FALSE(started[0]) << "a chunked answer has no length";
    } else {
      EXPECT_EQ(started[0], payload.size());
    }
    EXPECT_EQ(received, payload.size());
    // One report at the end would give the right sum too; more than one shows that progress is
    // told as the pieces arrive.
    EXPECT_GT(chunks, 1u);
  }
  server->route("/gone", FakeRoute::with_status(404));
  auto missing = downloaded(server->url("/gone"), {});
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error(), "Download request failed with status: 404");
}

TEST(UpdaterReplace, TheProgramFileIsReplacedInOneStepKeepingItsMode) {
  ScratchDir dir;
  const std::string target = dir.file("quorvel-ai");
  write_bytes(target, "old program");
  // An uncommon mode, so that neither 0644 nor 0755 given by default could pass for the kept one.
  ASSERT_EQ(::chmod(target.c_str(), 0751), 0);
  // A process running the old file keeps reading the old bytes.
  std::ifstream running(target, std::ios::binary);

  const std::string next = "new program bytes";
  auto file = create_update_file(target);
  ASSERT_TRUE(file) << file.error();
  // Written in pieces, as a download arrives.
  for (std::size_t at = 0; at < next.size(); at += 5) {
    const std::string piece = next.substr(at, 5);
    ASSERT_TRUE(write_update_file(
        *file, {reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size()}));
  }
  EXPECT_EQ(file_bytes(target), "old program") << "nothing replaces it before the rename";
  // The open file is handed over here; the rename inside is the moment the program changes.
  auto done = replace_program_file(target, std::move(*file));
  ASSERT_TRUE(done) << done.error();
  EXPECT_EQ(file_bytes(target), next);
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // The mask drops the file type from st_mode and keeps the permission, set-id and sticky bits.
  EXPECT_EQ(st.st_mode & 07777, 0751u);
  // The stream was opened before the replacement and still refers to the old file. Had the new
  // bytes been written into the same file, they would show up here.
  std::string old((std::istreambuf_iterator<char>(running)), {});
  EXPECT_EQ(old, "old program");
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

  // The new file is made in the target's own folder, since a rename cannot cross file systems;
  // without that folder the install fails before anything is written.
  auto nowhere = create_update_file(dir.file("missing-folder/quorvel-ai"));
  ASSERT_FALSE(nowhere);
  EXPECT_NE(nowhere.error().find("failed to install the update: cannot create a file beside"),
            std::string::npos)
      << nowhere.error();

  // A new program dropped before its rename leaves nothing behind.
  ASSERT_TRUE(create_update_file(target));
  // The file returned above is a temporary, gone at the end of its statement, so only the target
  // is left to count.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

// Through the updater service as the page calls it.
class UpdaterServiceTest : public UpdaterFeedTest {
 protected:
  void SetUp() override {
    UpdaterFeedTest::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function; without this check the
    // lines below would use a server or key that was never made.
    if (HasFatalFailure()) return;
    // A folder holding the program alone, so that counting its entries reveals leftovers; the keys
    // and the payload lie one level up.
    target = dir.file("installed/quorvel-ai");
    fs::create_directories(dir.file("installed"));
    write_bytes(target, "old program");
    ::chmod(target.c_str(), 0755);
    // Feed and key are set before the app is made, so they are in place whenever it reads them.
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
  // The current version comes from the app, the rest from the manifest, whose notes reach the page
  // as body.
  EXPECT_EQ(check.json(), (Json{{"version", "2.0.1"},
                                {"currentVersion", "2.0.0"},
                                {"date", "2025-06-01T12:00:00Z"},
                                {"body", "Faster uploads"}}));

  auto install = call_service(app, "plugin:updater|download_and_install");
  ASSERT_TRUE(install.ok) << install.error;
  EXPECT_EQ(file_bytes(target), payload);

  auto progress = app->payloads("updater://progress");
  // At least Started, one Progress and Finished.
  ASSERT_GE(progress.size(), 3u);
  EXPECT_EQ(progress.front(),
            (Json{{"event", "Started"}, {"data", {{"contentLength", payload.size()}}}}));
  EXPECT_EQ(progress.back(), (Json{{"event", "Finished"}}));
  std::uint64_t sum = 0;
  // Skips the first and last events. Writing i + 1 < size rather than i < size - 1 keeps the
  // unsigned arithmetic from wrapping on an empty list.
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
  // The manifest is well formed and newer, so the check accepts it; the wrong key comes to light
  // only once the install has the bytes.
  offer("2.0.1", *stranger);
  ASSERT_TRUE(call_service(app, "plugin:updater|check").ok);
  auto install = call_service(app, "plugin:updater|download_and_install");
  ASSERT_FALSE(install.ok);
  EXPECT_NE(install.error.find("not with the configured key"), std::string::npos) << install.error;
  EXPECT_EQ(file_bytes(target), "old program");
  // Started and Progress may have been sent, as the bytes are judged after they arrive, but
  // Finished must not be.
  for (const auto& p : app->payloads("updater://progress")) EXPECT_NE(p["event"], "Finished");
}

TEST_F(UpdaterServiceTest, ATamperedDownloadIsNeverInstalled) {
  offer("2.0.1", key);
  ASSERT_TRUE(call_service(app, "plugin:updater|check").ok);
  std::string tampered = payload;
  // One filler character changes and the length stays the same, so the signature alone can tell
  // the difference.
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
  // The answer is held back until release(), which keeps the install under way for as long as the
  // test needs.
  server->route("/dl/quorvel-ai", FakeRoute::with_body(payload).held());
  auto install = start_service_call(app, "plugin:updater|download_and_install");
  // Once the request has reached the server the install has surely begun; a check sent earlier
  // could slip in before it.
  ASSERT_TRUE(server->wait_for_hits("/dl/quorvel-ai", 1));

  // The first check already fetched the manifest, so the count is compared with this value and not
  // with zero.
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
  // A successful check is not enough: install works only on bytes that download has fetched.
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

// The highest resident memory of this process since this was made: the kernel's own peak
// (VmHWM), reset to the present size first, so no short peak between two looks is missed.
class PeakMemory {
 public:
  // Writing 5 to clear_refs makes the kernel set VmHWM back to the present resident size.
  PeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    // The stream buffers its output, so a refused write shows only once close has flushed it;
    // hence the state is looked at afterwards.
    clear.close();
    if (!clear) ADD_FAILURE() << "the peak resident memory could not be reset";
  }

  // Reads a line such as "VmHWM:   123456 kB" and answers 123456 * 1024 = 126418944 bytes, or 0 if
  // there is no such line or number. The figure covers the whole process.
  static std::uint64_t peak_bytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
      if (!line.starts_with("VmHWM:")) continue;
      std::uint64_t kib = 0;
      const auto digits = line.find_first_of("0123456789");
      if (digits == std::string::npos) return 0;
      // from_chars takes no leading blanks, hence the search for the first digit, and it stops by
      // itself before the unit.
      std::from_chars(line.data() + digits, line.data() + line.size(), kib);
      return kib * 1024;
    }
    return 0;
  }
};

// Feeds that hang, stall, trickle, overflow or lie about the version: each call ends within its
// bound with its text, memory stays bounded, the program file stays, nothing is left beside it,
// other commands answer meanwhile, and the next check and install work.
TEST_F(UpdaterServiceTest, EveryWaitOnTheFeedEndsInItsTextAndLeavesTheUpdaterReady) {
  using namespace std::chrono_literals;
  // Shortens the updater's wait to 2 s, the figure that appears in the expected texts.
  env.set("QUORVEL_UPDATE_WAIT_SECONDS", "2");
  const std::uint64_t default_cap = service_config().services.updater.max_download_bytes;
  // The expected texts below spell out 536870912, so a changed default must fail here first.
  ASSERT_EQ(default_cap, 512u * 1024 * 1024);
  // 512 MiB for a download held in memory and 64 MiB for the rest: 576 MiB in all.
  const std::uint64_t memory_bound = default_cap + 64 * 1024 * 1024;
  const char* home = std::getenv("HOME");
  ASSERT_TRUE(home);

  struct Case {
    const char* name;
    // The lambdas reach the server through the fixture when they run, so they set up the one made
    // for their case and not the one alive when the table was built.
    std::function<void()> serve;
    bool install;  // download_and_install after a check; else 40 checks at once
    std::string error;
    std::chrono::seconds within;
  };
  const std::string announced = "10000000000000";
  const Case cases[] = {
      {"a feed that accepts and never answers",
       [&] { server->route("/latest.json", FakeRoute::with_body("{}").held()); }, false,
       "the update check did not finish within 2 s", 5s},
      {"a download that stalls at half",
       [&] {
         // offer routes the download path too, so it has to come before the special answer, or it
         // would overwrite it.
         offer("2.0.1", key);
         server->route("/dl/quorvel-ai",
                       FakeRoute::with_body(payload).stalled_after(payload.size() / 2));
       },
       true, "the download stalled: nothing arrived for 2 s", 5s},
      {"a download that never stalls but outlasts the time its size allows",
       [&] {
         // 16 pieces of 4 KiB, 250 ms apart, take about 4 s. No gap comes near the 2 s stall
         // limit, so only the overall limit of 3 s can end it.
         offer("2.0.1", key);
         // 2 s and 1 s for 64 KiB at the lowest rate allowed; it would take 4 s.
         server->route("/dl/quorvel-ai",
                       FakeRoute::with_body(std::string(64 * 1024, 't')).trickled(4 * 1024, 250ms));
       },
       true, "the download did not finish within 3 s", 6s},
      {"a download that announces 10^13 bytes",
       [&] {
         offer("2.0.1", key);
         server->route("/dl/quorvel-ai", FakeRoute::announcing(10'000'000'000'000));
       },
       true, "the update is " + announced + " bytes, more than the 536870912 bytes allowed", 3s},
      {"a download without a length that grows past the cap",
       [&] {
         // Without an announced length only counting the bytes can reveal the excess, so some 512
         // MiB must arrive first; hence the longer bound.
         offer("2.0.1", key);
         server->route("/dl/quorvel-ai", FakeRoute::without_end());
       },
       true, "the update is larger than the 536870912 bytes allowed", 60s},
      {"an old release validly signed, offered as new",
       [&] { offer("2.0.1", key, false, "1.9.0"); }, true,
       "the update's signature is for version 1.9.0, not for the offered 2.0.1", 5s},
  };

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh server and app for each case, so that no held answer or unfinished install reaches
    // the next one.
    server = std::make_unique<TlsServer>(cert);
    ASSERT_TRUE(server->running());
    env.set("QUORVEL_UPDATE_FEED", server->url("/latest.json"));
    app = std::make_shared<ServiceHostApp>(target);
    // The case before ended with a successful install, so the old program has to be put back.
    write_bytes(target, "old program");
    c.serve();
    if (c.install) {
      ASSERT_TRUE(call_service(app, "plugin:updater|check").ok);
    }

    std::vector<std::future<Answer>> calls;
    std::chrono::steady_clock::time_point started;
    std::uint64_t peak = 0;
    {
      // Made right before the calls, so the peak of an earlier case does not count against this
      // one.
      PeakMemory memory;
      started = std::chrono::steady_clock::now();
      // Forty checks wait on the silent feed together; if waiting ones blocked other commands, the
      // fs|exists call below would get no answer.
      for (int i = 0; i < (c.install ? 1 : 40); ++i) {
        calls.push_back(start_service_call(
            app, c.install ? "plugin:updater|download_and_install" : "plugin:updater|check"));
      }
      // Another command, sent while the updater waits.
      auto other = start_service_call(app, "plugin:fs|exists",
                                      {{"path", std::string(home) + "/quorvel-no-such-file"}});
      // One second is less than the updater's 2 s wait, so an answer held up until a silent feed
      // timed out would come too late.
      if (other.wait_for(1s) == std::future_status::ready) {
        EXPECT_EQ(other.get().json(), Json(false));
      } else {
        ADD_FAILURE() << "fs|exists got no answer within a second";
      }

      bool all_ready = true;
      for (auto& call : calls) {
        while (call.wait_for(50ms) != std::future_status::ready) {
          // A download that outgrows the memory allowed is cut, not waited out.
          if (memory.peak_bytes() > memory_bound) server->release();
          // Leaves only the inner loop. The time runs from the common start, so the calls share
          // one deadline instead of each getting its own.
          if (std::chrono::steady_clock::now() - started > c.within) break;
        }
        all_ready = all_ready && call.wait_for(0s) == std::future_status::ready;
      }
      EXPECT_TRUE(all_ready) << "not ended within " << c.within.count() << " s";
      peak = memory.peak_bytes();
    }
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    std::cout << c.name << ": " << took.count() << " ms, peak resident " << (peak >> 20)
              << " MiB\n";
    EXPECT_LT(peak, memory_bound) << "peak resident memory " << peak;
    // Lets go of whatever the server still holds, so that even a call past its bound can end and
    // be collected below.
    server->release();
    std::vector<std::string> errors;
    for (auto& call : calls) {
      ASSERT_EQ(call.wait_for(60s), std::future_status::ready);
      const Answer answer = call.get();
      // A call that succeeded gets a text of its own, so it shows up as a mismatch in the
      // comparison.
      errors.push_back(answer.ok ? "(no error)" : answer.error);
    }
    EXPECT_EQ(errors, std::vector<std::string>(calls.size(), c.error));
    // A plain truth check prints only the message on failure, where EXPECT_EQ would print the
    // file's whole content.
    EXPECT_TRUE(file_bytes(target) == "old program") << "the program file changed";
    EXPECT_EQ(
        std::distance(fs::directory_iterator(dir.file("installed")), fs::directory_iterator()), 1)
        << "nothing is left beside the program";

    // Idle again: the next check and install work.
    offer("2.0.1", key);
    auto check = call_service(app, "plugin:updater|check");
    EXPECT_TRUE(check.ok) << check.error;
    auto install = call_service(app, "plugin:updater|download_and_install");
    EXPECT_TRUE(install.ok) << install.error;
    EXPECT_EQ(file_bytes(target), payload);
  }
}

}  // namespace
}  // namespace quorvel::test
