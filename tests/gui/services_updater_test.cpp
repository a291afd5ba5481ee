// An update from a feed of its own on 127.0.0.1, installed by the real executable over a copy
// of itself: the page checks, downloads and installs with progress; a tampered file is refused.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/utsname.h>

#include <filesystem>

#include "fakes/session_bus.hpp"
#include "fakes/update_feed.hpp"
#include "gui/services_page.hpp"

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

class ServicesUpdaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto c = TestCertificate::create(dir);
    ASSERT_TRUE(c);
    server = std::make_unique<TlsServer>(*c);
    ASSERT_TRUE(server->running());
    auto k = MinisignKey::create(dir, "release");
    ASSERT_TRUE(k);
    key = *k;
    // The program under test is a copy, so that the update replaces the copy.
    program = dir.file("bin/quorvel-ai");
    fs::create_directories(dir.file("bin"));
    fs::copy_file(app_binary(), program);
    original = file_bytes(program);
    env.set("QUORVEL_TEST_CA_FILE", c->cert_path);
    env.set("QUORVEL_UPDATE_FEED", server->url("/latest.json"));
    env.set("QUORVEL_UPDATE_PUBKEY", key.public_key_setting());
    env.set("XDG_DATA_HOME", dir.file("data"));
    env.set("XDG_CACHE_HOME", dir.file("cache"));
  }

  // Offers 2.0.1: `served` at /dl/quorvel-ai with the signature of `signed_bytes`.
  void offer(const std::string& served, const std::string& signed_bytes) {
    write_bytes(dir.file("release"), signed_bytes);
    auto signature = key.sign(dir.file("release"));
    ASSERT_TRUE(signature);
    Json files;
    files[machine()] = {{"url", server->url("/dl/quorvel-ai")}, {"signature", *signature}};
    Json manifest{{"version", "2.0.1"}, {"notes", "Faster uploads"}, {"files", files}};
    server->route("/latest.json", FakeRoute::with_body(manifest.dump(), "application/json"));
    server->route("/dl/quorvel-ai", FakeRoute::with_body(served));
  }

  static std::string machine() {
    struct ::utsname u {};
    return ::uname(&u) == 0 ? u.machine : "x86_64";
  }

  Json run_in_page() {
    AppSession session(program);
    EXPECT_TRUE(session.started()) << session.start_error();
    if (!session.started() || !session.wait_for_bridge()) return Json();
    auto r = session.execute_async(kCheckAndInstall);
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
  const std::string release = "#!/bin/sh\necho quorvel 2.0.1\n" + std::string(2'500'000, 'u');
  offer(release, release);
  const Json result = run_in_page();
  ASSERT_TRUE(result.is_object()) << result.dump();
  EXPECT_EQ(result["update"]["version"], "2.0.1");
  EXPECT_EQ(result["update"]["currentVersion"], "2.0.0");
  EXPECT_EQ(result["update"]["body"], "Faster uploads");
  EXPECT_EQ(result["installed"], (Json{{"ok", true}, {"value", nullptr}}));

  const Json& progress = result["progress"];
  ASSERT_GE(progress.size(), 3u) << progress.dump();
  EXPECT_EQ(progress.front(),
            (Json{{"event", "Started"}, {"data", {{"contentLength", release.size()}}}}));
  EXPECT_EQ(progress.back(), (Json{{"event", "Finished"}}));
  std::uint64_t received = 0;
  for (std::size_t i = 1; i + 1 < progress.size(); ++i) {
    EXPECT_EQ(progress[i]["event"], "Progress");
    received += progress[i]["data"]["chunkLength"].get<std::uint64_t>();
  }
  EXPECT_EQ(received, release.size());

  EXPECT_EQ(file_bytes(program), release);
  struct stat st {};
  ASSERT_EQ(::stat(program.c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IXUSR) << "the new program stays executable";
}

TEST_F(ServicesUpdaterTest, ATamperedUpdateIsRefusedAndTheProgramStays) {
  const std::string release = "#!/bin/sh\necho quorvel 2.0.1\n" + std::string(400'000, 'u');
  std::string tampered = release;
  tampered[tampered.size() / 2] = 'X';
  offer(tampered, release);
  const Json result = run_in_page();
  ASSERT_TRUE(result.is_object()) << result.dump();
  EXPECT_EQ(result["update"]["version"], "2.0.1");
  EXPECT_EQ(result["installed"],
            (Json{{"ok", false}, {"error", "the update's signature does not verify"}}));
  for (const auto& p : result["progress"]) EXPECT_NE(p["event"], "Finished");
  EXPECT_EQ(file_bytes(program), original);
}

}  // namespace
}  // namespace quorvel::test
