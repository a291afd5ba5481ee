// The platform services as the page of the real executable calls them: the permission check,
// the file-system, http and opener scopes, operating-system facts and the start link.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "fakes/session_bus.hpp"
#include "fakes/update_feed.hpp"
#include "gui/services_page.hpp"
#include "support/small_disk.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Handed to the program as its command-line argument when the suite starts it;
// TheStartLinkIsKeptForThePage expects this exact text back from the page's side.
constexpr const char* kStartLink = "quorvel://quorvel.desktop/auth/result?code=started-closed";

// A path the system would read only up to its NUL.
const std::string kNul(1, '\0');

// A desktop file whose program appends the link it is given to `log`.
void write_handler(const fs::path& apps, const std::string& id, const std::string& mime,
                   const fs::path& log) {
  // The Exec line is unescaped twice. The desktop entry turns "%%" into "%" and a doubled
  // backslash into one, so the shell runs printf with "%s\n". The word "sh" after the script fills
  // $0, which leaves the link from %u in $1; without it the link would become $0 and an empty line
  // would be logged.
  std::ofstream(apps / id) << "[Desktop Entry]\nType=Application\nName=" << id
                           << "\nExec=/bin/sh -c 'printf \"%%s\\\\n\" \"$1\" >> " << log.string()
                           << "' sh %u\nMimeType=" << mime << "\nNoDisplay=true\n";
}

// One program, one HTTPS server and one scratch home serve all the tests of the suite. Files that
// one test writes are still there for the next, so a new test needs file names of its own, above
// all where it checks that a file does not exist.
class ServicesBridgeTest : public ::testing::Test {
 protected:
  // The order matters: folders, handlers, certificate and environment have to be ready before the
  // program starts, because a process takes its environment at launch and later changes here would
  // not reach it.
  static void SetUpTestSuite() {
    dir_ = new ScratchDir();
    const fs::path root = dir_->path();
    // The user's folders of this run, with a hidden folder and a link into it.
    home_ = new fs::path(root / "home");
    fs::create_directories(*home_ / "Downloads");
    fs::create_directories(*home_ / "Documents");
    fs::create_directories(*home_ / ".ssh");
    // Downloads/keys looks like a path inside an allowed folder but leads into .ssh. The scope
    // tests use it to show that a path is judged by where it really ends, not by its spelling.
    fs::create_directory_symlink(*home_ / ".ssh", *home_ / "Downloads" / "keys");
    // Handlers of the links the opener hands over: default applications of this run only.
    const fs::path apps = root / "data" / "applications";
    fs::create_directories(apps);
    fs::create_directories(root / "config");
    write_handler(apps, "quorvel-test-browser.desktop",
                  "x-scheme-handler/https;x-scheme-handler/http;", root / "opened.log");
    write_handler(apps, "quorvel-test-mail.desktop",
                  "x-scheme-handler/mailto;x-scheme-handler/tel;", root / "opened.log");
    // It has no link type and mimeapps.list does not name it, so none of the web, mail or phone
    // links lead here. It logs to a file of its own, whose mere existence the opener test takes as
    // proof of a start.
    write_handler(apps, "gnome-notifications-panel.desktop", "", root / "settings.log");
    // This becomes the user's list of default applications because XDG_CONFIG_HOME is pointed at
    // the same folder below. The ids must equal the file names given to write_handler.
    std::ofstream(root / "config" / "mimeapps.list")
        << "[Default Applications]\n"
        << "x-scheme-handler/https=quorvel-test-browser.desktop\n"
        << "x-scheme-handler/http=quorvel-test-browser.desktop\n"
        << "x-scheme-handler/mailto=quorvel-test-mail.desktop\n"
        << "x-scheme-handler/tel=quorvel-test-mail.desktop\n";

    cert_dir_ = new ScratchDir();
    // The server presents this certificate and the program is told of it through
    // QUORVEL_TEST_CA_FILE below, so both sides must use the same one for the https tests to
    // connect.
    auto cert = TestCertificate::create(*cert_dir_);
    ASSERT_TRUE(cert);
    tls_ = new TlsServer(*cert);
    ASSERT_TRUE(tls_->running());

    env_ = new ScopedEnv();
    // Moving HOME puts Documents and Downloads of the program into the scratch folder, so the
    // absolute paths built by home() are the ones its scope allows or refuses.
    env_->set("HOME", home_->string());
    env_->set("XDG_DATA_HOME", (root / "data").string());
    env_->set("XDG_CACHE_HOME", (root / "cache").string());
    env_->set("XDG_CONFIG_HOME", (root / "config").string());
    env_->set("QUORVEL_TEST_CA_FILE", cert->cert_path);
    env_->set("QUORVEL_LOG", "info");
    session_ = new AppSession(app_binary(), {kStartLink});
    ASSERT_TRUE(session_->started()) << session_->start_error();
    ASSERT_TRUE(session_->wait_for_bridge());
  }
  // Taken down in the reverse order of the setup: the program goes first, while its server,
  // certificate and folders still exist, and the scratch folder that holds the home goes last.
  // Deleting a null pointer does nothing, so a setup that stopped halfway can pass through here
  // too.
  static void TearDownTestSuite() {
    delete session_;
    delete env_;
    delete tls_;
    delete cert_dir_;
    delete home_;
    delete dir_;
  }

  // Runs one command through the page and answers its envelope: {ok: true, value} for a result or
  // {ok: false, error} for a refusal. Tests compare the whole envelope with page_value or
  // page_refusal, so the wording of an error is part of what they check.
  static Json invoke(const std::string& cmd, const Json& args = Json::object()) {
    return page_invoke(*session_, cmd, args);
  }
  // Joins plain text, so `rest` needs its leading slash and a ".." in it stays as written. The
  // scope tests depend on that: a normalized path would no longer try the program's own check.
  static std::string home(const std::string& rest) { return home_->string() + rest; }
  static std::string lines_of(const std::string& name) { return file_bytes(dir_->file(name)); }
  // Joins all files of the log folder, which lies under the XDG_DATA_HOME set above. With the
  // error code a folder that does not exist yet gives an empty text instead of an exception, so
  // this can be polled while the program is still starting.
  static std::string logs() {
    std::string all;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir_->file("data/QuorvelAI/logs"), ec)) {
      all += file_bytes(e.path());
    }
    return all;
  }

  // Static because the suite's setup and teardown run without a fixture object, while gtest makes
  // a new object for each test. The suite owns what these point to.
  static ScratchDir* dir_;
  static ScratchDir* cert_dir_;
  static fs::path* home_;
  static TlsServer* tls_;
  static ScopedEnv* env_;
  static AppSession* session_;
};

ScratchDir* ServicesBridgeTest::dir_ = nullptr;
ScratchDir* ServicesBridgeTest::cert_dir_ = nullptr;
fs::path* ServicesBridgeTest::home_ = nullptr;
TlsServer* ServicesBridgeTest::tls_ = nullptr;
ScopedEnv* ServicesBridgeTest::env_ = nullptr;
AppSession* ServicesBridgeTest::session_ = nullptr;

// The path in the first call lies in an allowed folder, yet the answer speaks of the command: the
// permission for a command is decided before its arguments count. The window command gets a
// different text, which tells a command the platform lacks from one that is not permitted.
TEST_F(ServicesBridgeTest, PermissionCheckComesFirst) {
  EXPECT_EQ(invoke("plugin:fs|read_text_file", {{"path", home("/Documents/x")}}),
            page_refusal("Command plugin:fs|read_text_file not allowed by ACL"));
  EXPECT_EQ(invoke("plugin:shell|execute", {{"program", "sh"}}),
            page_refusal("Command plugin:shell|execute not allowed by ACL"));
  EXPECT_EQ(invoke("plugin:window|title"),
            page_refusal("plugin:window|title is not supported on this platform"));
  EXPECT_EQ(invoke("plugin:app|version"), page_value("2.0.0"));
  EXPECT_EQ(invoke("plugin:app|name"), page_value("Quorvel AI"));
}

TEST_F(ServicesBridgeTest, OperatingSystemFactsMatchWhatThePageHolds) {
  auto held = session_->execute("return window.__QUORVEL_IPC__.os;");
  ASSERT_TRUE(held.ok) << held.error;
  for (const char* fact : {"platform", "arch", "version", "family", "os_type"}) {
    EXPECT_EQ(invoke(std::string("plugin:os|") + fact), page_value(held.value[fact])) << fact;
  }
  // The loop only shows that the two sources agree; this pins one of the values, so that two
  // equally wrong answers do not pass.
  EXPECT_EQ(held.value["platform"], "linux");
  EXPECT_EQ(invoke("plugin:os|exe_extension"), page_value(""));
}

TEST_F(ServicesBridgeTest, FilesAreWrittenInsideTheUsersFolders) {
  Json bytes = Json::array();
  std::string expected;
  // Covers each byte value once. A zero would cut the content short if it were handled as a C
  // string, and values from 128 up would grow to two bytes if they were encoded as UTF-8 text.
  for (int i = 0; i < 256; ++i) {
    bytes.push_back(i);
    expected.push_back(static_cast<char>(i));
  }
  const std::string video = home("/Documents/QuorvelAI/Recordings/meeting.mp4");
  EXPECT_EQ(invoke("plugin:fs|exists", {{"path", home("/Documents/QuorvelAI/Recordings")}}),
            page_value(false));
  // The setup made only Documents, so two levels are new here and `recursive` is needed. The
  // exists call before it shows that an absent path inside the scope answers false and is not
  // refused.
  EXPECT_EQ(invoke("plugin:fs|mkdir",
                   {{"path", home("/Documents/QuorvelAI/Recordings")}, {"recursive", true}}),
            page_value(nullptr));
  EXPECT_EQ(invoke("plugin:fs|write_file", {{"path", video}, {"contents", bytes}}),
            page_value(nullptr));
  EXPECT_EQ(file_bytes(video), expected);
  EXPECT_EQ(invoke("plugin:fs|exists", {{"path", video}}), page_value(true));

  const std::string text = home("/Downloads/live-transcript.txt");
  EXPECT_EQ(
      invoke("plugin:fs|write_text_file", {{"path", text}, {"contents", "Hallo \u00e9t\u00e9\n"}}),
      page_value(nullptr));
  // With `append` the second line follows the first; the earlier call, which leaves it out, starts
  // the file. The file is then read straight from disk, where each accented letter is two bytes of
  // UTF-8.
  EXPECT_EQ(invoke("plugin:fs|write_text_file",
                   {{"path", text}, {"contents", "second line\n"}, {"append", true}}),
            page_value(nullptr));
  EXPECT_EQ(file_bytes(text), "Hallo \u00e9t\u00e9\nsecond line\n");

  // 256 is the first number that does not fit a byte. It has to be refused, not wrapped round to
  // 0, and the text names the argument and the command at fault.
  EXPECT_EQ(invoke("plugin:fs|write_file", {{"path", video}, {"contents", Json::array({256})}}),
            page_refusal("invalid args `contents` for command `plugin:fs|write_file`: invalid "
                         "value: integer `256`, expected u8"));
}

TEST_F(ServicesBridgeTest, PlantedFifosAndHardLinksAreRefusedWithoutWaiting) {
  const fs::path fifo = *home_ / "Downloads" / "planted.txt";
  // Opening a FIFO for writing normally waits until somebody reads it, which nobody does here. A
  // non-blocking open fails at once with ENXIO, whose text is the "No such device or address"
  // expected below; a waiting open would hang the call.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path kept = *home_ / "Downloads" / "kept.txt";
  std::ofstream(kept) << "keep";
  const fs::path linked = *home_ / "Downloads" / "linked.txt";
  // Both names share one file, so a write to linked.txt would also change kept.txt. That is why
  // the last check reads kept.txt and not the name that was written to.
  fs::create_hard_link(kept, linked);

  const std::string refused_fifo =
      "failed to open " + fifo.string() + ": No such device or address";
  // Replacing and appending are tried separately, since refusing the FIFO in one mode would not
  // prove it for the other.
  for (const bool append : {false, true}) {
    EXPECT_EQ(invoke("plugin:fs|write_text_file",
                     {{"path", fifo.string()}, {"contents", "x"}, {"append", append}}),
              page_refusal(refused_fifo));
  }
  EXPECT_EQ(invoke("plugin:fs|open", {{"path", fifo.string()}}), page_refusal(refused_fifo));
  EXPECT_EQ(invoke("plugin:fs|write_file", {{"path", linked.string()}, {"contents", {1, 2}}}),
            page_refusal("failed to open " + linked.string() + ": " + linked.string() +
                         " is a link; it is never written through"));
  EXPECT_EQ(file_bytes(kept.string()), "keep");
}

TEST_F(ServicesBridgeTest, PathsOutsideTheScopeAreRefusedAndNothingIsWritten) {
  // Each entry leaves the scope in its own way: climbing out with "..", a hidden folder, a link
  // into that folder, absolute paths elsewhere, a relative path, and a NUL inside the name.
  const std::string cases[] = {
      home("/../etc/passwd"),
      home("/.ssh/x"),
      home("/Downloads/keys/authorized_keys"),
      home("/Documents/../.bashrc"),
      "/etc/passwd",
      "/tmp/quorvel-outside.txt",
      "Documents/relative.txt",
      home("/Downloads/nul") + kNul + ".txt",
  };
  // exists is refused with the same text as a write, so the page cannot learn from the answer
  // whether a file outside its folders is there.
  for (const auto& path : cases) {
    EXPECT_EQ(invoke("plugin:fs|write_text_file", {{"path", path}, {"contents", "x"}}),
              page_refusal("forbidden path: " + path))
        << path;
    EXPECT_EQ(invoke("plugin:fs|exists", {{"path", path}}), page_refusal("forbidden path: " + path))
        << path;
  }
  // A refusal in the answer does not prove that nothing was touched, so the disk is checked as
  // well. The last of these paths is what would appear if the name with the NUL had been cut at
  // that byte.
  EXPECT_FALSE(fs::exists(*home_ / ".ssh" / "x"));
  EXPECT_FALSE(fs::exists(*home_ / ".ssh" / "authorized_keys"));
  EXPECT_FALSE(fs::exists(*home_ / ".bashrc"));
  EXPECT_FALSE(fs::exists("/tmp/quorvel-outside.txt"));
  EXPECT_FALSE(fs::exists(home("/Downloads/nul")));
}

// Calls of the file-system service's write_file from the page: each entry of `writes` is
// {path, size, seed, append} and sends `size` bytes of the page's pattern by the byte path, or by
// the JSON form when `json` is set; answers the envelopes.
constexpr const char* kPageWrites = R"JS(
  const done = arguments[arguments.length - 1];
  const [writes] = arguments;
  (async () => {
    const answers = [];
    for (const { path, size, seed, append, args, json } of writes) {
      const body = new Uint8Array(size);
      for (let i = 0; i < size; ++i) body[i] = (i * 7 + seed) & 0xff;
      if (json) {
        answers.push(await window.__QUORVEL_IPC__.invoke('plugin:fs|write_file',
            { ...(args ?? { path, append }), contents: Array.from(body) }).then(
          (value) => ({ ok: true, value }), (error) => ({ ok: false, error: String(error) })));
        continue;
      }
      const call = JSON.stringify({ cmd: 'plugin:fs|write_file',
                                    args: args ?? { path, append }, key: 'contents' });
      const response = await fetch('/__bridge/bytes?call=' + encodeURIComponent(call),
          { method: 'POST', body: body.buffer, headers: { 'X-Quorvel-Bridge': 'bytes' } });
      answers.push(await response.json());
    }
    return answers;
  })().then(done, (e) => done({ thrown: String(e) }));
)JS";

// The same formula as in kPageWrites, and the two must be changed together. Byte i is (i * 7 +
// seed) modulo 256, so size 3 with seed 0 gives 0, 7, 14. Another seed shifts the whole run, which
// makes swapped or repeated slices show up in a comparison.
std::string pattern(std::size_t size, int seed) {
  std::string out(size, '\0');
  for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<char>((i * 7 + seed) & 0xff);
  return out;
}

// The keys are the names the page script unpacks. It leaves out `args` and `json`, so the script
// builds the arguments from path and append and sends the bytes as a request body; a test adds
// those keys when it wants the other behaviour.
Json byte_write(const std::string& path, std::size_t size, int seed, bool append) {
  return {{"path", path}, {"size", size}, {"seed", seed}, {"append", append}};
}

TEST_F(ServicesBridgeTest, TheBytePathWritesAndAppendsFilesInsideTheUsersFolders) {
  const std::string dump = home("/Documents/gladia-audio-bytes.wav");
  constexpr std::size_t kSlice = 1 << 20;
  // The outer array is the argument list of the script and the inner one its first argument, the
  // list of writes. The script awaits each write before the next, so the appends land in this
  // order: 44 + 1048576 + 1048576 + 4801 = 2101997 bytes in the dump.
  auto r = session_->execute_async(kPageWrites,
                                   Json::array({Json::array({
                                       byte_write(dump, 44, 1, false),
                                       byte_write(dump, kSlice, 2, true),
                                       byte_write(dump, kSlice, 3, true),
                                       byte_write(dump, 4801, 4, true),
                                       byte_write(home("/Downloads/replaced.bin"), 300, 5, false),
                                       byte_write(home("/Downloads/replaced.bin"), 10, 6, false),
                                       byte_write(home("/Downloads/empty.bin"), 0, 0, false),
                                   })}));
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_TRUE(r.value.is_array()) << r.value.dump();
  for (const auto& answer : r.value) EXPECT_EQ(answer, page_value(nullptr));
  EXPECT_EQ(file_bytes(dump),
            pattern(44, 1) + pattern(kSlice, 2) + pattern(kSlice, 3) + pattern(4801, 4));
  // The second write is shorter than the first, 10 bytes after 300. If the file were overwritten
  // without being cut, 290 old bytes would still follow.
  EXPECT_EQ(file_bytes(home("/Downloads/replaced.bin")), pattern(10, 6));
  // An empty body is a valid write: it must leave a file of length zero and not be taken for
  // missing contents.
  EXPECT_TRUE(fs::exists(home("/Downloads/empty.bin")));
  EXPECT_EQ(fs::file_size(home("/Downloads/empty.bin")), 0u);
}

TEST_F(ServicesBridgeTest, TheBytePathRefusesWhatTheJsonFormRefusesWithTheSameText) {
  const std::string outside[] = {home("/../etc/passwd"),
                                 home("/.ssh/x"),
                                 home("/Downloads/keys/authorized_keys"),
                                 "/tmp/quorvel-outside-bytes.txt",
                                 "Documents/relative.txt",
                                 home("/Downloads/nul-bytes") + kNul + ".bin"};
  Json writes = Json::array();
  for (const auto& path : outside) writes.push_back(byte_write(path, 3, 0, false));
  // Arguments the service reads the same way whichever road they came by.
  writes.push_back({{"size", 3}, {"seed", 0}, {"args", Json::object()}});
  // The path is allowed here, so only the type of `append` can be the reason for the refusal.
  writes.push_back(
      {{"size", 3}, {"seed", 0}, {"args", {{"path", home("/Downloads/a")}, {"append", "yes"}}}});
  auto r = session_->execute_async(kPageWrites, Json::array({writes}));
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_TRUE(r.value.is_array()) << r.value.dump();
  // Answers come back in the order of the writes: first one for each outside path, then the two
  // with bad arguments. The indexes below rely on this.
  ASSERT_EQ(r.value.size(), std::size(outside) + 2);
  for (std::size_t i = 0; i < std::size(outside); ++i) {
    EXPECT_EQ(r.value[i], page_refusal("forbidden path: " + outside[i])) << outside[i];
    // The contents 0, 7, 14 are the bytes the page sends for size 3 and seed 0, so both roads get
    // the same call and their envelopes can be compared whole.
    EXPECT_EQ(r.value[i],
              invoke("plugin:fs|write_file", {{"path", outside[i]}, {"contents", {0, 7, 14}}}));
  }
  EXPECT_EQ(r.value[std::size(outside)],
            invoke("plugin:fs|write_file", {{"contents", {0, 7, 14}}}));
  // Equality alone would also hold if both roads had accepted the call. The default of true makes
  // an envelope without `ok` fail here as well.
  EXPECT_EQ(r.value[std::size(outside)].value("ok", true), false);
  EXPECT_EQ(r.value[std::size(outside) + 1],
            invoke("plugin:fs|write_file",
                   {{"path", home("/Downloads/a")}, {"append", "yes"}, {"contents", {0, 7, 14}}}));
  EXPECT_EQ(r.value[std::size(outside) + 1].value("ok", true), false);
  EXPECT_FALSE(fs::exists(*home_ / ".ssh" / "x"));
  EXPECT_FALSE(fs::exists(*home_ / ".ssh" / "authorized_keys"));
  EXPECT_FALSE(fs::exists("/tmp/quorvel-outside-bytes.txt"));
  EXPECT_FALSE(fs::exists(home("/Downloads/a")));
  EXPECT_FALSE(fs::exists(home("/Downloads/nul-bytes")));
}

TEST_F(ServicesBridgeTest, AReplaceThatDoesNotFitKeepsTheEarlierFileByEitherRoad) {
  constexpr std::size_t kKiB = 1024;
  auto disk = SmallDisk::mount(*home_ / "Downloads" / "small-disk", 2048 * kKiB);
  // Mounting a file system needs rights that not every machine gives, so a failed mount skips the
  // test instead of failing it.
  if (!disk) GTEST_SKIP() << "no tmpfs can be mounted here: " << disk.error();
  const fs::path target = (*disk)->path() / "notes.bin";
  // Each pass writes the earlier file anew and fills the disk again. The filler is freed at the
  // end of a pass, as otherwise the next one could lack room for its 300 KiB.
  for (const bool json : {true, false}) {
    SCOPED_TRACE(json ? "the JSON form" : "the byte path");
    const std::string earlier = pattern(300 * kKiB, 1);
    std::ofstream(target, std::ios::binary) << earlier;
    // Emptying the earlier file first would make room enough: the write must not count on it.
    ASSERT_TRUE((*disk)->fill_leaving(64 * kKiB));
    // 600 KiB are sent while 64 KiB are left, so the write runs out of space partway. That is the
    // moment at which the earlier content could be lost.
    Json write = byte_write(target.string(), 600 * kKiB, 2, false);
    write["json"] = json;
    auto r = session_->execute_async(kPageWrites, Json::array({Json::array({write})}));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.value, Json::array({page_refusal("failed to write " + target.string() +
                                                 ": No space left on device")}));
    // Compared inside EXPECT_TRUE so that a failure prints the short message and not two binary
    // texts of 300 KiB.
    EXPECT_TRUE(file_bytes(target.string()) == earlier) << "the earlier file changed";
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator((*disk)->path())) {
      names.push_back(e.path().filename().string());
    }
    // A directory is listed in no fixed order, hence the sort. The exact list also shows that the
    // failed write left no partial or temporary file beside the target.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"filler", "notes.bin"}));
    (*disk)->free_filler();
  }
}

TEST_F(ServicesBridgeTest, TheDumpWorkerRunsUnderThePolicyAndItsFileIsWrittenInSlices) {
  const std::string dump = home("/Documents/gladia-audio-worker.wav");
  auto r = session_->execute_async(R"JS(
    const done = arguments[arguments.length - 1];
    const [path] = arguments;
    const write = async (bytes, append) => {
      const call = JSON.stringify({ cmd: 'plugin:fs|write_file', args: { path, append },
                                    key: 'contents' });
      const response = await fetch('/__bridge/bytes?call=' + encodeURIComponent(call),
          { method: 'POST', body: bytes, headers: { 'X-Quorvel-Bridge': 'bytes' } });
      return response.json();
    };
    (async () => {
      const worker = new Worker('/workers/audio-dump-worker.js', { name: 'audio-dump-worker' });
      const chunks = [new Int16Array([1, -1, 32767]), new Int16Array([-32768, 256])];
      const buffers = chunks.map((c) => c.buffer);
      const wav = await new Promise((resolve, reject) => {
        worker.onmessage = (e) => resolve(e.data);
        worker.onerror = (e) => reject(String(e.message));
        worker.postMessage({ buffers, sampleRate: 16000 }, buffers);
      });
      worker.terminate();
      const bytes = wav.wavBuffer;
      const answers = [await write(bytes.slice(0, 44), false)];
      for (let at = 44; at < bytes.byteLength; at += 4) answers.push(await write(bytes.slice(at, at + 4), true));
      // The sample buffers went to the worker: nothing of them is left here.
      return { answers, totalSamples: wav.totalSamples, sampleRate: wav.sampleRate,
               transferred: buffers.every((b) => b.byteLength === 0) };
    })().then(done, (e) => done({ thrown: String(e) }));
  )JS",
                                   Json::array({dump}));
  ASSERT_TRUE(r.ok) << r.error;
  // The script turns an exception into {thrown: ...}, which still counts as a finished script for
  // r.ok. Checking it here shows the page's own error before the missing fields fail.
  ASSERT_FALSE(r.value.contains("thrown")) << r.value.dump();
  EXPECT_EQ(r.value["totalSamples"], 5);
  EXPECT_EQ(r.value["sampleRate"], 16000);
  EXPECT_EQ(r.value["transferred"], true);
  // Five samples of two bytes make 10 bytes after the 44 of the header. The loop cuts them into 4
  // + 4 + 2, which with the header's write makes four answers.
  ASSERT_EQ(r.value["answers"].size(), 4u);
  for (const auto& answer : r.value["answers"]) EXPECT_EQ(answer, page_value(nullptr));
  const std::string wav = file_bytes(dump);
  // The length is given because the text contains zero bytes; without it the string would end at
  // the first one.
  const std::string header(
      "RIFF\x2e\0\0\0WAVEfmt "
      "\x10\0\0\0\x01\0\x01\0\x80\x3e\0\0\0\x7d\0\0\x02\0\x10\0data\x0a\0\0\0",
      44);
  // The five samples of both chunks in the order they were posted, two bytes each with the low
  // byte first: -1 becomes ff ff and 256 becomes 00 01.
  const std::string samples("\x01\0\xff\xff\xff\x7f\0\x80\0\x01", 10);
  EXPECT_EQ(wav, header + samples);
}

TEST_F(ServicesBridgeTest, HttpFetchesRunHttpsOnlyAndReadTheBodyInParts) {
  std::string body;
  // The cast keeps the low byte of i * 7. At no more than 65536 bytes a read, 300000 bytes take at
  // least five reads, so the loop in the page has to join several parts.
  for (int i = 0; i < 300000; ++i) body.push_back(static_cast<char>(i * 7));
  tls_->route("/media/video.mp4", FakeRoute::with_body(body, "video/mp4"));
  auto r = session_->execute_async(R"JS(
    const done = arguments[arguments.length - 1];
    const ipc = window.__QUORVEL_IPC__;
    (async () => {
      const rid = await ipc.invoke('plugin:http|fetch', { url: arguments[0], method: 'GET',
                                                          headers: [['Accept', 'video/mp4']] });
      const res = await ipc.invoke('plugin:http|fetch_send', { rid });
      const parts = [];
      for (;;) {
        const chunk = await ipc.invoke('plugin:http|fetch_read_body', { rid, maxLength: 65536 });
        parts.push(...chunk.data);
        if (chunk.done) break;
      }
      let sum = 0;
      for (const b of parts) sum = (sum * 31 + b) % 1000000007;
      return { status: res.status, statusText: res.statusText, url: res.url,
               type: res.headers.find(([k]) => k.toLowerCase() === 'content-type')[1],
               length: parts.length, sum };
    })().then(done, (e) => done({ failed: String(e) }));
  )JS",
                                   Json::array({tls_->url("/media/video.mp4")}));
  ASSERT_TRUE(r.ok) << r.error;
  long long sum = 0;
  // Repeats the page's sum so that one number stands for the whole body; it depends on the order
  // of the bytes, so parts joined wrongly change it. The bytes are read as unsigned because the
  // page sees 0 to 255, while a plain char may be negative.
  for (unsigned char b : body) sum = (sum * 31 + b) % 1000000007;
  EXPECT_EQ(r.value, (Json{{"status", 200},
                           {"statusText", "OK"},
                           {"url", tls_->url("/media/video.mp4")},
                           {"type", "video/mp4"},
                           {"length", body.size()},
                           {"sum", sum}}));
}

TEST_F(ServicesBridgeTest, HttpScopeRefusesOtherSchemesAndRedirectsAwayFromHttps) {
  for (const auto& url : std::vector<std::string>{"http://127.0.0.1:9/x", "file:///etc/passwd",
                                                  "ftp://127.0.0.1/x"}) {
    // The refusal comes from the first call, fetch, which only names the request; nothing has to
    // be listening at these addresses.
    EXPECT_EQ(invoke("plugin:http|fetch", {{"url", url}}),
              page_refusal("url not allowed on the configured scope: " + url))
        << url;
  }
  // An https answer that redirects to plain http: the plain server is never reached.
  httplib::Server plain;
  // Atomic because the handler counts on the server's thread while the test reads the number on
  // its own.
  std::atomic<int> plain_hits{0};
  plain.Get(".*", [&](const httplib::Request&, httplib::Response& res) {
    ++plain_hits;
    res.set_content("plain", "text/plain");
  });
  // Bound before the thread starts, since the redirect target needs the port number.
  const int port = plain.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { plain.listen_after_bind(); });
  const std::string target = "http://127.0.0.1:" + std::to_string(port) + "/media";
  tls_->route("/moved", FakeRoute::redirect(target));
  auto r = session_->execute_async(R"JS(
    const done = arguments[arguments.length - 1];
    const ipc = window.__QUORVEL_IPC__;
    ipc.invoke('plugin:http|fetch', { url: arguments[0] })
      .then((rid) => ipc.invoke('plugin:http|fetch_send', { rid }))
      .then((res) => done({ ok: true, res }), (e) => done({ ok: false, error: String(e) }));
  )JS",
                                   Json::array({tls_->url("/moved")}));
  // Stopped and joined before the first ASSERT: that macro returns from the test when it fails,
  // and destroying a thread that is still joinable ends the whole test program.
  plain.stop();
  serving.join();
  ASSERT_TRUE(r.ok) << r.error;
  // The text names the redirect's target and not the address that was asked for, so the scope is
  // applied again to each new location. One hit on /moved and none on the plain server confirm
  // where it stopped.
  EXPECT_EQ(r.value, page_refusal("url not allowed on the configured scope: " + target));
  EXPECT_EQ(tls_->hits("/moved"), 1);
  EXPECT_EQ(plain_hits.load(), 0);
}

TEST_F(ServicesBridgeTest, OpenerHandsAllowedLinksToTheUsersApplications) {
  for (const auto& url :
       std::vector<std::string>{"file:///etc/passwd", "smb://server/share",
                                "ms-settings:privacy-microphone", "quorvel://x", "javascript:1"}) {
    EXPECT_EQ(invoke("plugin:opener|open_url", {{"url", url}}),
              page_refusal("Not allowed to open url " + url))
        << url;
  }
  const std::vector<std::string> allowed = {"https://quorvel.example/en/changelog/desktop-windows",
                                            "http://quorvel.example/plain",
                                            "mailto:support@quorvel.example", "tel:+15550100"};
  for (const auto& url : allowed) {
    EXPECT_EQ(invoke("plugin:opener|open_url", {{"url", url}}), page_value(nullptr)) << url;
  }
  std::string opened;
  // A successful call does not mean that the handler has already run, so the log is polled. Each
  // handler adds one line per link, and four lines mean that all the allowed links have arrived; a
  // refused link that got through as well would push the count past four.
  EXPECT_TRUE(wait_until(
      [&] {
        opened = lines_of("opened.log");
        return std::count(opened.begin(), opened.end(), '\n') == 4;
      },
      20s))
      << opened;
  // The handlers are separate processes and may write in any order, so each link is looked for on
  // its own. The line end makes sure that it is the end of the link and not a longer one.
  for (const auto& url : allowed) EXPECT_NE(opened.find(url + "\n"), std::string::npos) << url;

  // The Windows notification-settings link opens the desktop's notification settings.
  EXPECT_EQ(invoke("plugin:opener|open_url", {{"url", "ms-settings:notifications"}}),
            page_value(nullptr));
  EXPECT_TRUE(wait_until([&] { return fs::exists(dir_->file("settings.log")); }, 20s));
}

TEST_F(ServicesBridgeTest, RevealIsBoundByTheFileSystemScope) {
  // The hidden folder lies inside the home and /etc outside it; both are refused, and the text
  // repeats the path as it was given.
  EXPECT_EQ(invoke("plugin:opener|reveal_item_in_dir", {{"path", home("/.ssh")}}),
            page_refusal("Not allowed to open path " + home("/.ssh")));
  EXPECT_EQ(invoke("plugin:opener|reveal_item_in_dir", {{"path", "/etc"}}),
            page_refusal("Not allowed to open path /etc"));
}

TEST_F(ServicesBridgeTest, TheStartLinkIsKeptForThePage) {
  // Asking for the link does not use it up: the same call at the end of the test has to give the
  // same answer after the event has gone out.
  EXPECT_EQ(invoke("plugin:deep-link|get_current"), page_value(Json::array({kStartLink})));
  // It went out once on the link event, to the page's first listener of it (the interface's own,
  // or this one when the interface had none yet).
  auto first = session_->execute_async(R"JS(
    const done = arguments[arguments.length - 1];
    window.__seen = [];
    window.__QUORVEL_IPC__.listen('deep-link://new-url', (e) => window.__seen.push(e.payload))
      .then(() => done(true));
  )JS");
  ASSERT_TRUE(first.ok) << first.error;
  std::string log;
  // Waits until the log says that the link was sent, because a listener added before that could
  // still be the first and rightly receive it.
  ASSERT_TRUE(wait_until(
      [&] {
        log = logs();
        return log.find("the start link went out on the link event") != std::string::npos;
      },
      20s))
      << log;
  // A later listener does not get it again: the fence event arrives, the link does not.
  auto later = session_->execute_async(R"JS(
    const done = arguments[arguments.length - 1];
    const ipc = window.__QUORVEL_IPC__;
    const got = [];
    (async () => {
      await ipc.listen('deep-link://new-url', (e) => got.push(e.payload));
      await ipc.listen('quorvel-test-fence', () => done({ got, seen: window.__seen }));
      await ipc.invoke('plugin:event|emit', { event: 'quorvel-test-fence', payload: null });
    })();
  )JS");
  ASSERT_TRUE(later.ok) << later.error;
  // The fence is emitted after both listeners are in place. Once it arrives, an empty list means
  // that the link was not sent again, without waiting for some fixed time.
  EXPECT_EQ(later.value["got"], Json::array());
  const auto& seen = later.value["seen"];
  // Two results are right here: nothing, if the interface had already taken the link, or the link
  // exactly once, if this test's first listener did. The payload is a list of links, hence the
  // nested array.
  EXPECT_TRUE(seen == Json::array() || seen == Json::array({Json::array({kStartLink})})) << seen;
  log = logs();
  std::size_t count = 0;
  // Counts the message over the joined logs, moving on one character after each find. It has to be
  // exactly one, as a second sending could have gone to the interface's listener, which this test
  // does not see.
  for (auto at = log.find("the start link went out"); at != std::string::npos;
       at = log.find("the start link went out", at + 1)) {
    ++count;
  }
  EXPECT_EQ(count, 1u) << log;
  EXPECT_EQ(invoke("plugin:deep-link|get_current"), page_value(Json::array({kStartLink})));
}

}  // namespace
}  // namespace quorvel::test
