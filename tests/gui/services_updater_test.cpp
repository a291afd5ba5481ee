// An update from a feed of its own on 127.0.0.1, installed by the real executable over a copy
// of itself: the page checks, downloads and installs with progress; a tampered file is refused.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <filesystem>

#include "fakes/session_bus.hpp"
#include "fakes/update_feed.hpp"
#include "gui/services_page.hpp"
#include "support/process.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

namespace fs = std::filesystem;

// Collects "updater://progress" while the page checks and installs; reports both answers.
constexpr const char* kCheckAndInstall = R"JS(
  const done = arguments[arguments.length - 1];
  const ipc = window.__QUORVEL_IPC__;
  const progress = [];
  (async () => {
    await ipc.listen('updater://progress', (e) => progress.push(e.payload));
    const update = await ipc.invoke('plugin:updater|check');
    let installed;
    try {
      installed = { ok: true, value: await ipc.invoke('plugin:updater|download_and_install') };
    } catch (error) {
      installed = { ok: false, error: String(error) };
    }
    // Events queued before the answer are in by now; a fence makes sure.
    await new Promise((resolve) => {
      ipc.listen('quorvel-test-fence', resolve).then(() =>
        ipc.invoke('plugin:event|emit', { event: 'quorvel-test-fence' }));
    });
    return { update, installed, progress };
  })().then(done, (e) => done({ failed: String(e) }));
)JS";

// Forty checks of a feed that never answers, and meanwhile one call of the file service.
constexpr const char* kHangingChecks = R"JS(
  const done = arguments[arguments.length - 1];
  const ipc = window.__QUORVEL_IPC__;
  const settle = (p) => p.then((value) => ({ ok: true, value }),
                               (error) => ({ ok: false, error: String(error) }));
  (async () => {
    const started = performance.now();
    const checks = Array.from({ length: 40 }, () => settle(ipc.invoke('plugin:updater|check')));
    const exists = await settle(ipc.invoke('plugin:fs|exists', { path: arguments[0] }));
    const existsMs = performance.now() - started;
    const answers = await Promise.all(checks);
    return { exists, existsMs, answers, checksMs: performance.now() - started };
  })().then(done, (e) => done({ failed: String(e) }));
)JS";

// Each test gets its own TLS server, signing key and copy of the program. offer() publishes a
// release and run_in_page() starts the copy and lets its page act on the offer, so a test sets up
// the feed first and looks at the files afterwards. dir is declared first and therefore destroyed
// last, after the server.
class ServicesUpdaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto c = TestCertificate::create(dir);
    ASSERT_TRUE(c);
    // The server is held by pointer because it can only be built once the certificate exists.
    server = std::make_unique<TlsServer>(*c);
    ASSERT_TRUE(server->running());
    auto k = MinisignKey::create(dir, "release");
    ASSERT_TRUE(k);
    key = *k;
    // The program under test is a copy, so that the update replaces the copy.
    program = dir.file("bin/quorvel-ai");
    // copy_file does not create parent folders. The program is the only entry of bin, which lets
    // tests find leftovers by counting its entries.
    fs::create_directories(dir.file("bin"));
    fs::copy_file(app_binary(), program);
    // Read before any run, as the reference for tests in which the program must stay unchanged.
    original = file_bytes(program);
    // A running process does not see later changes to its parent's environment, so these have to
    // be set before a session starts the program.
    env.set("QUORVEL_TEST_CA_FILE", c->cert_path);
    env.set("QUORVEL_UPDATE_FEED", server->url("/latest.json"));
    env.set("QUORVEL_UPDATE_PUBKEY", key.public_key_setting());
    env.set("XDG_DATA_HOME", dir.file("data"));
    env.set("XDG_CACHE_HOME", dir.file("cache"));
  }

  // Offers 2.0.1: `served` at /dl/quorvel-ai with the signature of `signed_bytes`, made for the
  // release `signed_as`.
  void offer(const std::string& served, const std::string& signed_bytes,
             const std::string& signed_as = "2.0.1") {
    // Only signed_bytes are written and signed, while served goes to the download route alone.
    // Passing two different strings therefore gives a well-formed signature that does not fit the
    // download.
    write_bytes(dir.file("release"), signed_bytes);
    auto signature = key.sign_release(dir.file("release"), signed_as);
    ASSERT_TRUE(signature);
    Json files;
    // The manifest has a single entry, keyed by this machine's architecture, such as x86_64 or
    // aarch64.
    files[machine()] = {{"url", server->url("/dl/quorvel-ai")}, {"signature", *signature}};
    // The offered version stays 2.0.1 whatever signed_as says, so a caller can make the manifest
    // and the signature disagree.
    Json manifest{{"version", "2.0.1"}, {"notes", "Faster uploads"}, {"files", files}};
    server->route("/latest.json", FakeRoute::with_body(manifest.dump(), "application/json"));
    server->route("/dl/quorvel-ai", FakeRoute::with_body(served));
  }

  static std::string machine() {
    // uname answers 0 on success; the fixed name is the fallback for a failed call.
    struct ::utsname u {};
    return ::uname(&u) == 0 ? u.machine : "x86_64";
  }

  // The session is local, so it is already destroyed when the caller inspects the program file.
  Json run_in_page(const char* script = kCheckAndInstall, const Json& args = Json::array()) {
    AppSession session(program);
    EXPECT_TRUE(session.started()) << session.start_error();
    // ASSERT macros need a void function, so this one returns a null Json instead. Callers catch
    // that with their is_object() check before they index into the result.
    if (!session.started() || !session.wait_for_bridge()) return Json();
    auto r = session.execute_async(script, args);
    EXPECT_TRUE(r.ok) << r.error;
    return r.value;
  }

  ScratchDir dir;
  ScopedEnv env;
  std::unique_ptr<TlsServer> server;
  MinisignKey key;
  std::string program;
  std::string original;
};

TEST_F(ServicesUpdaterTest, AVerifiedUpdateReplacesTheProgramWithProgressThatAddsUp) {
  // The two script lines take 29 bytes, which makes the release 2,500,029 bytes long.
  const std::string release = "#!/bin/sh\necho quorvel 2.0.1\n" + std::string(2'500'000, 'u');
  offer(release, release);
  const Json result = run_in_page();
  ASSERT_TRUE(result.is_object()) << result.dump();
  EXPECT_EQ(result["update"]["version"], "2.0.1");
  EXPECT_EQ(result["update"]["currentVersion"], "2.0.0");
  EXPECT_EQ(result["update"]["body"], "Faster uploads");
  EXPECT_EQ(result["installed"], (Json{{"ok", true}, {"value", nullptr}}));

  const Json& progress = result["progress"];
  // Started, at least one Progress and Finished. Stopping here on fewer also keeps front() and
  // back() off an empty array.
  ASSERT_GE(progress.size(), 3u) << progress.dump();
  EXPECT_EQ(progress.front(),
            (Json{{"event", "Started"}, {"data", {{"contentLength", release.size()}}}}));
  EXPECT_EQ(progress.back(), (Json{{"event", "Finished"}}));
  std::uint64_t received = 0;
  // Skips the first and last events: with five events, i takes 1, 2 and 3.
  for (std::size_t i = 1; i + 1 < progress.size(); ++i) {
    EXPECT_EQ(progress[i]["event"], "Progress");
    // chunkLength is the size of one piece and not a running total, so the pieces have to sum to
    // 2,500,029.
    received += progress[i]["data"]["chunkLength"].get<std::uint64_t>();
  }
  EXPECT_EQ(received, release.size());

  EXPECT_EQ(file_bytes(program), release);
  struct stat st {};
  ASSERT_EQ(::stat(program.c_str(), &st), 0);
  // A newly written file need not carry the owner's execute bit, and without it the updated
  // program could not be started.
  EXPECT_TRUE(st.st_mode & S_IXUSR) << "the new program stays executable";
}

TEST_F(ServicesUpdaterTest, ATamperedUpdateIsRefusedAndTheProgramStays) {
  const std::string release = "#!/bin/sh\necho quorvel 2.0.1\n" + std::string(400'000, 'u');
  std::string tampered = release;
  // The file is 400,029 bytes long, so index 200,014 lies in the run of 'u' and the byte really
  // changes. The length stays the same, which leaves the signature as the thing that tells the
  // files apart.
  tampered[tampered.size() / 2] = 'X';
  offer(tampered, release);
  const Json result = run_in_page();
  ASSERT_TRUE(result.is_object()) << result.dump();
  EXPECT_EQ(result["update"]["version"], "2.0.1");
  EXPECT_EQ(result["installed"],
            (Json{{"ok", false}, {"error", "the update's signature does not verify"}}));
  // Started and Progress may have been sent before the refusal, so only Finished is ruled out.
  for (const auto& p : result["progress"]) EXPECT_NE(p["event"], "Finished");
  EXPECT_EQ(file_bytes(program), original);
}

TEST_F(ServicesUpdaterTest, AnOldReleaseSignedForItsOwnVersionIsRefusedAsANewOne) {
  const std::string release = "#!/bin/sh\necho quorvel 1.9.0\n" + std::string(400'000, 'o');
  // The signature fits these bytes, but it was made for 1.9.0 while the manifest offers 2.0.1.
  // Checking the bytes alone would let this downgrade through.
  offer(release, release, "1.9.0");
  const Json result = run_in_page();
  ASSERT_TRUE(result.is_object()) << result.dump();
  EXPECT_EQ(result["update"]["version"], "2.0.1");
  EXPECT_EQ(result["installed"],
            (Json{{"ok", false},
                  {"error",
                   "the update's signature is for version 1.9.0, not for the offered "
                   "2.0.1"}}));
  // Comparing inside EXPECT_TRUE keeps a failure from printing two whole binaries.
  EXPECT_TRUE(file_bytes(program) == original) << "the program file changed";
  // Counts the entries of bin: 1 is the program alone, and a leftover download would make it 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.file("bin")), fs::directory_iterator()), 1)
      << "nothing is left beside the program";
}

// A stop request ends the program through its exit path: neither a download under way nor a
// verified download waiting for its install stays beside the program.
TEST_F(ServicesUpdaterTest, TheProgramsExitLeavesNoNewProgramBesideTheOld) {
  const std::string release = "#!/bin/sh\necho quorvel 2.0.1\n" + std::string(400'000, 'u');
  struct Case {
    const char* name;
    const char* op;
    bool stalls;  // the download stops at half and waits there; else it completes
  };
  const Case cases[] = {
      {"a download under way", "plugin:updater|download_and_install", true},
      {"a verified download not yet installed", "plugin:updater|download", false}};
  // Opens the folder anew on each call, so it can be polled while the program adds or removes
  // files.
  const auto beside_program = [&] {
    return std::distance(fs::directory_iterator(dir.file("bin")), fs::directory_iterator());
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    offer(release, release);
    if (c.stalls) {
      // Set after offer(), which has just put a complete download at the same path. Half of
      // 400,029 is 200,014 bytes.
      server->route("/dl/quorvel-ai",
                    FakeRoute::with_body(release).stalled_after(release.size() / 2));
    }
    AppSession session(program);
    ASSERT_TRUE(session.started()) << session.start_error();
    ASSERT_TRUE(session.wait_for_bridge());
    const auto app = session.app_pid();
    ASSERT_TRUE(app.has_value());
    ASSERT_EQ(page_invoke(session, "plugin:updater|check")["ok"], true);
    if (c.stalls) {
      // The promise is deliberately not awaited, because it cannot settle while the download
      // stalls. The empty catch takes the rejection that may follow when the program ends.
      const auto started = session.execute(
          "window.__QUORVEL_IPC__.invoke(arguments[0]).catch(() => {}); return true;",
          Json::array({c.op}));
      ASSERT_TRUE(started.ok) << started.error;
      ASSERT_TRUE(server->wait_for_hits("/dl/quorvel-ai", 1));
    } else {
      // This download completes, so the call can be awaited; the file then waits for an install
      // that is never requested.
      ASSERT_EQ(page_invoke(session, c.op), page_value(nullptr));
    }
    // Two entries are the old program and the new file. A request reaching the server does not
    // mean the file exists yet, hence the polling. Without this step the later count of 1 could
    // pass though no file was ever written.
    ASSERT_TRUE(wait_until([&] { return beside_program() == 2; }, std::chrono::seconds(10)))
        << "no new program file while the update waits";

    ASSERT_EQ(::kill(*app, SIGTERM), 0);
    // The exit path does the removal, so the folder is counted only once the process is gone.
    ASSERT_TRUE(wait_until([&] { return process_gone(*app); }, std::chrono::seconds(30)));
    EXPECT_EQ(beside_program(), 1) << "the new program file stayed after the exit";
    EXPECT_TRUE(file_bytes(program) == original) << "the program file changed";
    server->release();
  }
}

TEST_F(ServicesUpdaterTest, ChecksOfAFeedThatNeverAnswersEndAndHoldNoOtherCommand) {
  // Shortens the limit for this test; the same 2 appears in the error text expected below.
  env.set("QUORVEL_UPDATE_WAIT_SECONDS", "2");
  server->route("/latest.json", FakeRoute::with_body("{}").held());
  const char* home = std::getenv("HOME");
  ASSERT_TRUE(home);
  AppSession session(program);
  ASSERT_TRUE(session.started()) << session.start_error();
  ASSERT_TRUE(session.wait_for_bridge());
  auto r = session.execute_async(kHangingChecks,
                                 Json::array({std::string(home) + "/quorvel-no-such-file"}));
  ASSERT_TRUE(r.ok) << r.error;
  const Json& result = r.value;
  ASSERT_TRUE(result.is_object()) << result.dump();
  EXPECT_EQ(result["exists"], (Json{{"ok", true}, {"value", false}}));
  // The clock starts before the forty checks are issued. A call queued behind them would take at
  // least their 2 s limit, so 1 s tells the two apart.
  EXPECT_LT(result["existsMs"].get<double>(), 1000) << "fs|exists waited on the checks";
  ASSERT_EQ(result["answers"].size(), 40u);
  for (const auto& answer : result["answers"]) {
    EXPECT_EQ(answer,
              (Json{{"ok", false}, {"error", "the update check did not finish within 2 s"}}));
  }
  // One after another, forty checks of 2 s each would take 80 s; ending within 5 s shows that they
  // wait side by side.
  EXPECT_LT(result["checksMs"].get<double>(), 5000);

  // The feed mended, the next check finds the release.
  server->release();
  // This release is only checked for and never downloaded, so a tiny body will do.
  offer("#!/bin/sh\n", "#!/bin/sh\n");
  // Asked in the same session, which shows that the timed-out checks have not blocked later ones.
  const Json next = page_invoke(session, "plugin:updater|check");
  EXPECT_EQ(next["ok"], true) << next.dump();
  EXPECT_EQ(next["value"]["version"], "2.0.1");
}

}  // namespace
}  // namespace quorvel::test
