// Video chunks sent from the page as raw request bodies to the app's byte path, in the real
// window: byte-exact files, the JSON form beside it unchanged, and callers other than our own
// page refused.
#include <gtest/gtest.h>
#include <sodium.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/app_suite.hpp"
#include "support/process.hpp"
#include "support/webdriver.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

namespace fs = std::filesystem;

// Page helpers: a seeded byte source, the byte-path call, and one save of a whole byte string
// cut into batches of chunks of random sizes (some empty). Batches alternate between the byte
// path and the JSON form when `mixed` is set.
constexpr const char* kHelpers = R"JS(
  window.__chunkTest = window.__chunkTest || (() => {
    const ipc = window.__QUORVEL_IPC__;
    const rng = (seed) => () => { seed = (seed * 1103515245 + 12345) >>> 0; return seed >>> 8; };
    const bytesOf = (n, seed) => {
      const next = rng(seed); const out = new Uint8Array(n);
      for (let i = 0; i < n; ++i) out[i] = next() & 0xff;
      return out;
    };
    const sendBytes = async (filename, chunks, batchIndex, totalBatches) => {
      const sizes = chunks.map((c) => c.byteLength);
      const body = new Uint8Array(sizes.reduce((a, b) => a + b, 0));
      let at = 0;
      for (const c of chunks) { body.set(c, at); at += c.byteLength; }
      const call = JSON.stringify({ cmd: 'append_video_chunks',
          args: { filename, batchIndex, totalBatches }, key: 'chunks', sizes });
      const response = await fetch('/__bridge/bytes?call=' + encodeURIComponent(call),
                                   { method: 'POST', body: body.buffer, headers: { 'X-Quorvel-Bridge': 'bytes' } });
      return JSON.parse(await response.text());
    };
    const sendJson = (filename, chunks, batchIndex, totalBatches) =>
      ipc.invoke('append_video_chunks', { filename, batchIndex, totalBatches,
                                          chunks: chunks.map((c) => Array.from(c)) })
        .then((value) => ({ ok: true, value }), (error) => ({ ok: false, error }));
    const save = async (filename, data, seed, mixed) => {
      const next = rng(seed);
      const target = await ipc.invoke('init_video_recording_save', { filename });
      const batches = [];
      for (let at = 0; at < data.length;) {
        const chunks = [];
        for (let k = next() % 6; k >= 0 && at <= data.length; --k) {
          const size = next() % 7 === 0 ? 0 : next() % 150000;
          chunks.push(data.subarray(at, Math.min(data.length, at + size)));
          at += size;
        }
        batches.push(chunks);
      }
      const answers = [];
      for (let i = 0; i < batches.length; ++i) {
        const send = mixed && i % 3 === 1 ? sendJson : sendBytes;
        answers.push(await send(filename, batches[i], i, batches.length));
      }
      const path = await ipc.invoke('finalize_video_recording_save', { filename });
      return { target, path, answers, batches: batches.length };
    };
    return { bytesOf, sendBytes, save };
  })();
)JS";

// Binary mode keeps the bytes as they are, and the empty braces are the end iterator. A file that
// cannot be opened reads as an empty string.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// sodium_bin2hex also writes a terminating NUL, so 32 digest bytes need 65 characters; pop_back
// drops the NUL and leaves 64.
std::string sha256_hex(const std::string& bytes) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  std::string hex(sizeof digest * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), digest, sizeof digest);
  hex.pop_back();
  return hex;
}

// The macro's length includes the terminating NUL: 3 bytes give 5, of which 4 are text. Cutting at
// the first NUL matters because the page's atob would reject that character.
std::string base64(const std::string& bytes) {
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.find('\0'));
  return out;
}

// run() puts the page helpers in front of each script, so tests can use t without loading anything
// first. The helpers stay on window, and later scripts on the same page reuse them.
class VideoChunkBytesTest : public SharedAppSuite<VideoChunkBytesTest> {
 protected:
  // Runs `body` (with `t` the helpers) as an async script whose value is the callback's.
  static ScriptResult run(const std::string& body, const Json& args = Json::array()) {
    // The body runs in an arrow function, which has no arguments of its own, so it reads the
    // script's arguments directly; the completion callback is the last of them. An exception comes
    // back as a value with a thrown key while the script still counts as successful, so callers
    // that look only at ok would miss it.
    return session_->execute_async(std::string(kHelpers) + R"JS(
      const done = arguments[arguments.length - 1];
      const t = window.__chunkTest;
      (async () => {)JS" + body + R"JS(})().then(done, (e) => done({ thrown: String(e) }));
    )JS",
                                   args);
  }
};

TEST_F(VideoChunkBytesTest, RandomChunkSizesArriveByteExactBesideTheJsonForm) {
  // The first pass sends every batch over the byte path. The second sends batches 1, 4, 7 and so
  // on as JSON, so both forms append to one file.
  for (const bool mixed : {false, true}) {
    // Both passes save the same 2,500,000 bytes but cut them with different seeds. The digest is
    // taken from the page's source data, so the test can compare contents without carrying them
    // back through WebDriver.
    auto r = run(R"JS(
      const [filename, mixed] = arguments;
      const data = t.bytesOf(2500000, 7);
      const saved = await t.save(filename, data, mixed ? 99 : 5, mixed);
      const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', data));
      return { ...saved, sha256: Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('') };
    )JS",
                 Json::array({mixed ? "mixed-forms" : "bytes-only", mixed}));
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_FALSE(r.value.contains("thrown")) << r.value.dump();
    // At least four batches guarantee that the mixed pass uses both forms, since batch 1 is the
    // first to go as JSON.
    ASSERT_GT(r.value["batches"].get<int>(), 3);
    for (const auto& answer : r.value["answers"]) {
      EXPECT_EQ(answer, (Json{{"ok", true}, {"value", nullptr}}));
    }
    const std::string path = r.value["path"].get<std::string>();
    // Starting and finalizing the save have to name the same file.
    EXPECT_EQ(path, r.value["target"]["path"]);
    // The page passes the bare name; the app adds the .webm extension.
    EXPECT_TRUE(path.ends_with(mixed ? "/mixed-forms.webm" : "/bytes-only.webm")) << path;
    const std::string file = read_file(path);
    // Checked apart from the hash, so that lost or repeated bytes show up as a readable difference
    // in length.
    EXPECT_EQ(file.size(), 2500000u);
    EXPECT_EQ(sha256_hex(file), r.value["sha256"]);
  }
}

TEST_F(VideoChunkBytesTest, AWebmSplitIntoChunksIsRejoinedUnchanged) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("chunk-bytes-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path source = dir / "source.webm";
  // Encodes a three-second test pattern, 75 frames at 25 per second, so the test needs an ffmpeg
  // built with libvpx.
  ChildProcess ffmpeg({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=25",
                       "-t", "3", "-c:v", "libvpx", "-b:v", "1M", "-f", "webm", source.string()});
  ASSERT_EQ(ffmpeg.wait_for(std::chrono::seconds(60)), 0);
  const std::string original = read_file(source);
  // Guards against a nearly empty video, which would make the comparison below prove little.
  ASSERT_GT(original.size(), 10000u);

  // Script arguments travel as JSON, which cannot hold raw bytes, hence base64. atob yields one
  // character per byte, and charCodeAt turns each back into its number.
  auto r = run(R"JS(
    const [encoded] = arguments;
    const data = Uint8Array.from(atob(encoded), (c) => c.charCodeAt(0));
    return await t.save('rejoined', data, 31, false);
  )JS",
               Json::array({base64(original)}));
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_FALSE(r.value.contains("thrown")) << r.value.dump();
  EXPECT_EQ(read_file(r.value["path"].get<std::string>()), original);
  fs::remove_all(dir);
}

TEST_F(VideoChunkBytesTest, ErrorsAreTheTextsOfTheCommand) {
  // Each call sends the same three-byte body with the right header, so only the call text differs.
  // The third declares 2 bytes for a body of 3; it also lacks batchIndex, yet the answer is about
  // the message, so the sizes are checked before the arguments. The last two give no sizes and are
  // still answered as unknown commands, so the name is checked before the sizes.
  auto r = run(R"JS(
    const one = [new Uint8Array([1, 2, 3])];
    const call = (text) => fetch('/__bridge/bytes?call=' + encodeURIComponent(text),
        { method: 'POST', body: new Uint8Array([1, 2, 3]).buffer,
          headers: { 'X-Quorvel-Bridge': 'bytes' } }).then((x) => x.json());
    return [
      await call(JSON.stringify({ cmd: 'append_video_chunks', args: { batchIndex: 0, totalBatches: 1 },
                                  key: 'chunks', sizes: [3] })),
      await call(JSON.stringify({ cmd: 'append_video_chunks', args: { filename: 'x', batchIndex: -1,
                                  totalBatches: 1 }, key: 'chunks', sizes: [3] })),
      await call(JSON.stringify({ cmd: 'append_video_chunks', args: { filename: 'x' },
                                  key: 'chunks', sizes: [2] })),
      await call('not json'),
      await call(JSON.stringify({ cmd: 'plugin:fs|write_text_file', args: {}, key: 'contents' })),
      await call(JSON.stringify({ cmd: 'no_such_command', args: {}, key: 'chunks' })),
    ];
  )JS");
  ASSERT_TRUE(r.ok) << r.error;
  // The answers are compared in call order. Refusals arrive as ordinary JSON replies, which is why
  // the script itself succeeds.
  EXPECT_EQ(r.value,
            (Json{{{"ok", false},
                   {"error",
                    "invalid args `filename` for command `append_video_chunks`: command "
                    "append_video_chunks missing required key filename"}},
                  {{"ok", false},
                   {"error",
                    "invalid args `batchIndex` for command `append_video_chunks`: invalid value: "
                    "integer `-1`, expected u32"}},
                  {{"ok", false}, {"error", "Malformed bridge message"}},
                  {{"ok", false}, {"error", "Malformed bridge message"}},
                  {{"ok", false}, {"error", "Command plugin:fs|write_text_file not found"}},
                  {{"ok", false}, {"error", "Command no_such_command not found"}}}));
}

TEST_F(VideoChunkBytesTest, CallersOtherThanOurOwnPageAreRefusedAndWriteNothing) {
  // Starting a save creates the target file, and its size at the end shows whether a refused call
  // wrote to it.
  auto init = run(R"JS(
    return await window.__QUORVEL_IPC__.invoke('init_video_recording_save', { filename: 'guarded' });
  )JS");
  ASSERT_TRUE(init.ok) << init.error;
  const std::string path = init.value["path"].get<std::string>();
  // Both kinds of foreign caller are expected to get this same text.
  const std::string refusal = "The command bridge is only available to the application's own pages";

  // A request that is not the page's POST, such as a plain load of the address.
  auto get = run(R"JS(
    const call = JSON.stringify({ cmd: 'append_video_chunks',
        args: { filename: 'guarded', batchIndex: 0, totalBatches: 1 }, key: 'chunks', sizes: [] });
    return await fetch('/__bridge/bytes?call=' + encodeURIComponent(call),
                       { headers: { 'X-Quorvel-Bridge': 'bytes' } }).then((x) => x.json());
  )JS");
  ASSERT_TRUE(get.ok) << get.error;
  // The header and call text were in order, so the GET method is what made the bridge refuse.
  EXPECT_EQ(get.value, (Json{{"ok", false}, {"error", refusal}}));

  // A sandboxed frame has an origin of its own.
  auto made = session_->execute_async(R"JS(
    const done = arguments[arguments.length - 1];
    const frame = document.createElement('iframe');
    frame.setAttribute('sandbox', 'allow-scripts');
    document.body.appendChild(frame);
    setTimeout(() => done(window.frames.length - 1), 300);
  )JS");
  ASSERT_TRUE(made.ok) << made.error;
  // The script answered the index of the last frame, which is the one it appended: with a single
  // frame, 0.
  ASSERT_TRUE(session_->switch_to_frame(made.value.get<int>()));
  // Method, header and sizes are all as the page itself would send them, which leaves the frame's
  // origin as the difference under test.
  auto framed = session_->execute_async(R"JS(
    const done = arguments[arguments.length - 1];
    const call = JSON.stringify({ cmd: 'append_video_chunks',
        args: { filename: 'guarded', batchIndex: 0, totalBatches: 1 }, key: 'chunks', sizes: [3] });
    fetch('quorvel-app://localhost/__bridge/bytes?call=' + encodeURIComponent(call),
          { method: 'POST', body: new Uint8Array([1, 2, 3]).buffer,
            headers: { 'X-Quorvel-Bridge': 'bytes' } })
      .then((x) => x.json()).then(done, (e) => done({ failed: String(e) }));
  )JS");
  // Leaves the frame before the result is asserted on, because a failed assertion ends the test
  // and the session is shared with the others.
  ASSERT_TRUE(session_->switch_to_frame(std::nullopt));
  ASSERT_TRUE(framed.ok) << framed.error;
  // The web engine may block the cross-origin request itself, in which case no answer exists to
  // compare. Either outcome is accepted, and the file size below decides.
  if (!framed.value.contains("failed")) {
    EXPECT_EQ(framed.value, (Json{{"ok", false}, {"error", refusal}}));
  }
  // Had the frame's call got through, the file would hold its 3 bytes.
  EXPECT_EQ(fs::file_size(path), 0u);
}

}  // namespace
}  // namespace quorvel::test
