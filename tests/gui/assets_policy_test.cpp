// The embedded web interface as the real window serves it: every built file byte-equal with its
// type and the content-security policy, script hashes that match the built scripts, and the
// policy at work (inline scripts without a hash, fetches to hosts outside connect-src), and the
// caption worklet running from its own file under it.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sodium.h>

#include <atomic>
#include <fstream>
#include <regex>
#include <set>

#include "app/context.hpp"
#include "fakes/session_bus.hpp"
#include "fakes/update_feed.hpp"
#include "gui/services_page.hpp"

namespace quorvel::test {
using namespace quorvel::base;
using namespace quorvel::app;
namespace {

using namespace std::chrono_literals;

// The last argument turns exceptions off: a missing or malformed file gives a discarded value,
// which an is_array() check catches.
Json read_json(const std::string& path) {
  std::ifstream in(path);
  return Json::parse(in, nullptr, false);
}

// A policy states a script's hash as Base64 of the 32 raw digest bytes, not of their hex digits.
// The length is passed along because a digest can contain zero bytes.
std::string sha256_base64(const std::string& bytes) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return base64(std::string(reinterpret_cast<char*>(digest), sizeof digest));
}

// The type a file of this name must be served with.
std::string expected_type(const std::string& path) {
  static const std::pair<const char*, const char*> types[] = {
      {".html", "text/html"},       {".js", "text/javascript"},
      {".css", "text/css"},         {".json", "application/json"},
      {".svg", "image/svg+xml"},    {".png", "image/png"},
      {".jpg", "image/jpeg"},       {".ico", "image/vnd.microsoft.icon"},
      {".woff2", "font/woff2"},     {".woff", "font/woff"},
      {".ttf", "font/ttf"},         {".otf", "font/otf"},
      {".webp", "image/webp"},      {".txt", "text/plain"},
      {".wasm", "application/wasm"}};
  // The whole suffix with its dot is compared, so the order of the table doesn't matter: `a.json`
  // doesn't end in `.js`, nor `a.woff2` in `.woff`.
  for (const auto& [ext, type] : types) {
    if (path.ends_with(ext)) return type;
  }
  return "application/octet-stream";
}

// Fetches a file from the page: its status, type, policy header, size and SHA-256 (hex).
constexpr const char* kFetchAsset = R"JS(
  const done = arguments[arguments.length - 1];
  (async () => {
    const out = [];
    for (const path of arguments[0]) {
      const res = await fetch(path, { cache: 'no-store' });
      const bytes = await res.arrayBuffer();
      const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
      out.push({
        path, status: res.status, type: res.headers.get('content-type'),
        csp: res.headers.get('content-security-policy'), size: bytes.byteLength,
        sha256: Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join(''),
        text: path.endsWith('.html') || path.endsWith('.js') ? new TextDecoder().decode(bytes) : null,
      });
    }
    return out;
  })().then(done, (e) => done({ failed: String(e) }));
)JS";

// Makes `server` answer every request "reachable", to any origin, counting them in `hits`.
void answer_reachable(httplib::Server& server, std::atomic<int>& hits) {
  server.Get(".*", [&hits](const httplib::Request&, httplib::Response& res) {
    // Atomic, because the handler runs on the server's threads while the test reads the count.
    ++hits;
    // Opens the answer to every origin, so that a failed fetch can't be put down to the
    // cross-origin rules.
    res.set_header("Access-Control-Allow-Origin", "*");
    res.set_content("reachable", "text/plain");
  });
}

// The whole suite shares one session and thus one page, so a test that changes something in the
// page has to put it back.
class AssetsPolicyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new ScratchDir();
    env_ = new ScopedEnv();
    // Set before the session below starts the app, so that its data and cache can go to the
    // scratch folder instead of the user's own.
    env_->set("XDG_DATA_HOME", dir_->file("data"));
    env_->set("XDG_CACHE_HOME", dir_->file("cache"));
    session_ = new AppSession(app_binary());
    ASSERT_TRUE(session_->started()) << session_->start_error();
    ASSERT_TRUE(session_->wait_for_bridge());
  }
  static void TearDownTestSuite() {
    // Reverse order of creation: the session goes before the environment and the folder it was
    // started with.
    delete session_;
    delete env_;
    delete dir_;
  }

  static Json fetch_assets(const Json& paths) {
    // The outer array is the script's argument list, so `arguments[0]` is the whole list of paths
    // and not its first entry.
    auto r = session_->execute_async(kFetchAsset, Json::array({paths}));
    // EXPECT and not ASSERT, since a fatal assertion can only be used in a function that returns
    // void.
    EXPECT_TRUE(r.ok) << r.error;
    // When the script fails it answers with an object holding `failed`, so this check also prints
    // the page's error.
    EXPECT_TRUE(r.value.is_array()) << r.value.dump();
    return r.value;
  }

  static std::string served_policy() {
    auto index = fetch_assets(Json::array({"/index.html"}));
    return index.at(0).value("csp", "");
  }

  static ScratchDir* dir_;
  static ScopedEnv* env_;
  static AppSession* session_;
};

ScratchDir* AssetsPolicyTest::dir_ = nullptr;
ScopedEnv* AssetsPolicyTest::env_ = nullptr;
AppSession* AssetsPolicyTest::session_ = nullptr;

TEST_F(AssetsPolicyTest, EveryEmbeddedAssetIsServedByteEqualWithItsTypeAndThePolicy) {
  const Json listed = read_json(std::string(QUORVEL_SOURCE_DIR) + "/web/dist-meta/assets.json");
  const Json hashes = read_json(std::string(QUORVEL_SOURCE_DIR) + "/web/dist-meta/csp-hashes.json");
  // An empty list would let the loop below pass without comparing a single file.
  ASSERT_TRUE(listed.is_array() && !listed.empty());
  ASSERT_TRUE(hashes.is_array());
  // Built from the recorded hashes, this is the exact header text each answer must carry. What the
  // policy says is checked by the next test.
  const std::string policy = content_security_policy(hashes.get<std::vector<std::string>>());

  Json paths = Json::array();
  for (const auto& a : listed) paths.push_back(a["path"]);
  const Json served = fetch_assets(paths);
  // The script answers in the order of the paths, so equal sizes let one index serve both lists.
  ASSERT_EQ(served.size(), listed.size());
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const std::string path = listed[i]["path"];
    EXPECT_EQ(served[i]["status"], 200) << path;
    EXPECT_EQ(served[i]["size"], listed[i]["size"]) << path;
    // The page hashes the bytes it received, so the files needn't travel back to the test as
    // binary data. Both digests are compared as text, which makes lower-case hex part of the
    // match.
    EXPECT_EQ(served[i]["sha256"], listed[i]["sha256"]) << path;
    EXPECT_EQ(served[i]["type"], expected_type(path)) << path;
    EXPECT_EQ(served[i]["csp"], policy) << path;
  }

  // A client-side route loads the page; a missing file is not found, still under the policy.
  auto other = fetch_assets(Json::array({"/recordings/abc", "/assets/missing.js"}));
  EXPECT_EQ(other[0]["status"], 200);
  EXPECT_EQ(other[0]["type"], "text/html");
  EXPECT_EQ(other[1]["status"], 404);
  EXPECT_EQ(other[1]["csp"], policy);
}

TEST_F(AssetsPolicyTest, ThePolicyKeepsItsDirectiveOrderAndListsExactlyTheBuiltScripts) {
  const std::string policy = served_policy();
  std::vector<std::string> names;
  std::map<std::string, std::string> directives;
  // Each match is one directive, its name in group 1 and its value, up to the next semicolon, in
  // group 2: `object-src 'none';` gives `object-src` and `'none'`.
  std::regex split(R"(\s*([a-z-]+)\s+([^;]*);?)");
  for (auto it = std::sregex_iterator(policy.begin(), policy.end(), split);
       it != std::sregex_iterator(); ++it) {
    // The vector keeps the order in which the directives are served, which the map, sorted by
    // name, would lose.
    names.push_back((*it)[1]);
    directives[(*it)[1]] = (*it)[2];
  }
  // Comparing the whole vector makes an added, missing or moved directive fail, so a change to the
  // policy has to be made here too.
  EXPECT_EQ(names,
            (std::vector<std::string>{"default-src", "script-src", "style-src", "img-src",
                                      "media-src", "connect-src", "frame-ancestors", "base-uri",
                                      "form-action", "object-src", "frame-src"}));
  EXPECT_EQ(directives["default-src"], "'self'");
  // Only the start is fixed here, because the hashes change with each change to the scripts. They
  // are compared as a set at the end.
  EXPECT_TRUE(directives["script-src"].starts_with("'self' 'unsafe-eval' 'sha256-"))
      << directives["script-src"];
  EXPECT_EQ(directives["style-src"], "'self' 'unsafe-inline'");
  EXPECT_EQ(directives["img-src"], "'self' data: https:");
  EXPECT_EQ(directives["media-src"], "'self' blob: data: https:");
  EXPECT_EQ(directives["frame-ancestors"], "'none'");
  EXPECT_EQ(directives["object-src"], "'none'");
  EXPECT_EQ(directives["frame-src"], "'none'");
  // A prefix check leaves room for further sources behind these, hence the separate search for the
  // development port below.
  EXPECT_TRUE(directives["connect-src"].starts_with(
      "'self' http://127.0.0.1:7642 https://quorvel.example https://*.quorvel.example"))
      << directives["connect-src"];
  EXPECT_EQ(directives["connect-src"].find(":1420"), std::string::npos)
      << "the development server is no source of the page's";

  // The hashes are those of the scripts as served: each inline script of the page and each
  // script file under /assets/, nothing more.
  const Json listed = read_json(std::string(QUORVEL_SOURCE_DIR) + "/web/dist-meta/assets.json");
  // The page comes first, so `served[0]` is its HTML and the script files begin at index 1.
  Json scripts = Json::array({"/index.html"});
  for (const auto& a : listed) {
    const std::string p = a["path"];
    if (p.starts_with("/assets/") && p.ends_with(".js")) scripts.push_back(p);
  }
  const Json served = fetch_assets(scripts);
  std::set<std::string> expected;
  const std::string html = served[0]["text"];
  // `[\s\S]` also matches line breaks, and the lazy `*?` stops at the nearest closing tag, so two
  // scripts aren't taken as one.
  std::regex inline_script(R"(<script\b([^>]*)>([\s\S]*?)</script\s*>)", std::regex::icase);
  for (auto it = std::sregex_iterator(html.begin(), html.end(), inline_script);
       it != std::sregex_iterator(); ++it) {
    // A script with a `src` attribute has its code in a file, which is hashed further down. The
    // start or space before `src` keeps an attribute such as `data-src=` from counting.
    if (std::regex_search((*it)[1].str(), std::regex(R"((^|\s)src\s*=)"))) continue;
    // The text between the tags is hashed untouched, spaces and line breaks included, since the
    // browser hashes exactly that text.
    expected.insert("'sha256-" + sha256_base64((*it)[2]) + "'");
  }
  ASSERT_FALSE(expected.empty()) << "index.html carries the theme script";
  for (std::size_t i = 1; i < served.size(); ++i) {
    expected.insert("'sha256-" + sha256_base64(served[i]["text"]) + "'");
  }
  // A set, so neither the order of the hashes nor a repeated one matters. The pattern takes the
  // single quotes along because the expected entries carry them.
  std::set<std::string> listed_hashes;
  std::regex hash(R"('sha256-[A-Za-z0-9+/=]+')");
  const std::string script_src = directives["script-src"];
  for (auto it = std::sregex_iterator(script_src.begin(), script_src.end(), hash);
       it != std::sregex_iterator(); ++it) {
    listed_hashes.insert(it->str());
  }
  // Equality works both ways: it fails for a served script whose hash is not listed and for a
  // listed hash that no served script has.
  EXPECT_EQ(listed_hashes, expected);
}

TEST_F(AssetsPolicyTest, OnlyInlineScriptsWithAListedHashRun) {
  // The theme script of index.html exactly as served, and the same script changed by a comment.
  const std::string html = fetch_assets(Json::array({"/index.html"}))[0]["text"];
  // The match holds positions inside `html`, not copies, so it needs a named string that outlives
  // it.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(html, m, std::regex(R"(<script>([\s\S]*?)</script>)")));
  const std::string theme = m[1];
  // Without a read of localStorage the counter in the script below would stay at zero even if the
  // theme script ran.
  ASSERT_NE(theme.find("localStorage"), std::string::npos) << theme;

  // The theme script reads the stored theme: counting reads tells whether a copy of it ran.
  auto r = session_->execute_async(R"JS(
    const done = arguments[arguments.length - 1];
    const [listed, changed] = arguments;
    const violations = [];
    document.addEventListener('securitypolicyviolation', (e) => violations.push(e.effectiveDirective));
    let reads = 0;
    const getItem = Storage.prototype.getItem;
    Storage.prototype.getItem = function (key) { reads += 1; return getItem.call(this, key); };
    const add = (text) => {
      const s = document.createElement('script');
      s.textContent = text;
      document.head.appendChild(s);
    };
    const until = (n) => new Promise((resolve) => {
      const poll = () => (violations.length >= n ? setTimeout(resolve, 0) : setTimeout(poll, 10));
      poll();
    });
    (async () => {
      add(changed);                       // no listed hash: refused
      const readsAfterChanged = reads;
      await until(1);
      add(listed);                        // listed hash: runs
      const readsAfterListed = reads;
      add(changed);
      await until(2);
      Storage.prototype.getItem = getItem;
      return { readsAfterChanged, readsAfterListed, violations };
    })().then(done);
  )JS",
                                   Json::array({theme, "/* changed */" + theme}));
  ASSERT_TRUE(r.ok) << r.error;
  // An inline script runs while it is being appended, so the count taken right afterwards is
  // final. The violation event comes later, which is why the script polls for it before it goes
  // on.
  EXPECT_EQ(r.value["readsAfterChanged"], 0) << "a script without a listed hash ran";
  EXPECT_GE(r.value["readsAfterListed"], 1) << "the theme script did not run";
  // One refusal before the listed script and one after it: running the listed script doesn't let
  // the changed copy through. The browser names `script-src-elem` for script elements even though
  // the policy only states `script-src`.
  EXPECT_EQ(r.value["violations"], Json::array({"script-src-elem", "script-src-elem"}));
}

TEST_F(AssetsPolicyTest, PageFetchesToHostsOutsideConnectSrcFail) {
  // Plain and TLS servers on loopback ports the policy does not list.
  httplib::Server plain;
  std::atomic<int> plain_hits{0};
  answer_reachable(plain, plain_hits);
  // Binding first makes the port known here and lets early connections queue until the thread
  // accepts them.
  const int port = plain.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  std::thread serving([&] { plain.listen_after_bind(); });
  ScratchDir certs;
  auto cert = TestCertificate::create(certs);
  ASSERT_TRUE(cert);
  TlsServer tls(*cert);
  tls.route("/probe", FakeRoute::with_body("reachable", "text/plain"));

  constexpr const char* kFetch = R"JS(
    const done = arguments[arguments.length - 1];
    fetch(arguments[0]).then((r) => r.text()).then(
      (text) => done({ ok: true, text }), (e) => done({ ok: false, error: e.name }));
  )JS";
  // Both spellings of the loopback host are tried because a policy compares the host as written
  // and doesn't resolve it.
  for (const std::string& url :
       {"http://127.0.0.1:" + std::to_string(port) + "/probe",
        "http://localhost:" + std::to_string(port) + "/probe", tls.url("/probe")}) {
    auto r = session_->execute_async(kFetch, Json::array({url}));
    ASSERT_TRUE(r.ok) << r.error;
    // A fetch refused by the policy rejects with TypeError, but so does one whose answer the
    // cross-origin rules withhold. The hit counts below tell the two apart.
    EXPECT_EQ(r.value, (Json{{"ok", false}, {"error", "TypeError"}})) << url;
  }
  EXPECT_EQ(plain_hits, 0);
  EXPECT_EQ(tls.hits("/probe"), 0);

  // The same request to the listed local service goes through (when its port is free here).
  httplib::Server listed;
  listed.Get(".*", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("Access-Control-Allow-Origin", "*");
    res.set_content("listed", "text/plain");
  });
  if (listed.bind_to_port("127.0.0.1", 7642)) {
    std::thread listed_serving([&] { listed.listen_after_bind(); });
    wait_until([&] { return listed.is_running(); }, 10s);
    // Control for the failures above: the same fetch script succeeds once the address is a listed
    // one.
    auto r = session_->execute_async(kFetch, Json::array({"http://127.0.0.1:7642/probe"}));
    // Stopped and joined before the assertions: a failing ASSERT returns from the test, and
    // destroying a thread that is still joinable ends the whole program.
    listed.stop();
    listed_serving.join();
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.value, (Json{{"ok", true}, {"text", "listed"}}));
  }

  // The development server's port is no source either, over plain http or a WebSocket (when
  // the port is free here): neither request reaches it.
  httplib::Server dev;
  std::atomic<int> dev_hits{0};
  answer_reachable(dev, dev_hits);
  if (dev.bind_to_port("127.0.0.1", 1420)) {
    std::thread dev_serving([&] { dev.listen_after_bind(); });
    // Refused requests come back at once, so without this wait stop() could be called before the
    // server's loop has begun.
    wait_until([&] { return dev.is_running(); }, 10s);
    auto r = session_->execute_async(
        R"JS(
      const done = arguments[arguments.length - 1];
      const fetched = fetch(arguments[0]).then(() => 'reached', (e) => e.name);
      let socket;
      try {
        const ws = new WebSocket(arguments[1]);
        socket = new Promise((resolve) => {
          ws.onopen = () => resolve('open');
          ws.onerror = () => resolve('error');
        });
      } catch (e) {
        socket = Promise.resolve(e.name);
      }
      Promise.all([fetched, socket]).then(([fetch, socket]) => done({ fetch, socket }));
    )JS",
        Json::array({"http://127.0.0.1:1420/probe", "ws://127.0.0.1:1420/socket"}));
    dev.stop();
    dev_serving.join();
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.value["fetch"], "TypeError") << r.value;
    // A refused WebSocket may throw from its constructor or fire an error event. The script turns
    // both into text, so just `open` is ruled out.
    EXPECT_NE(r.value["socket"], "open") << r.value;
    // A WebSocket handshake starts as a GET request, so the catch-all handler would count it as
    // well.
    EXPECT_EQ(dev_hits, 0);
  }
  plain.stop();
  serving.join();
}

TEST_F(AssetsPolicyTest, TheCaptionWorkletRunsFromItsOwnFileUnderThePolicy) {
  // One second at 48 kHz of two channels whose mean is 0.75, rendered offline: three strides of
  // 14,400 frames, each a chunk of 4,800 samples of round(0.75 × 32767).
  auto r = session_->execute_async(R"JS(
    const done = arguments[arguments.length - 1];
    (async () => {
      const ctx = new OfflineAudioContext(2, 48000, 48000);
      await ctx.audioWorklet.addModule('/worklets/caption-processor.js');
      const node = new AudioWorkletNode(ctx, 'caption-processor', { channelCount: 2 });
      const merger = ctx.createChannelMerger(2);
      [0.5, 1.0].forEach((level, channel) => {
        const source = new ConstantSourceNode(ctx, { offset: level });
        source.connect(merger, 0, channel);
        source.start();
      });
      merger.connect(node);
      node.connect(ctx.destination);
      const chunks = [];
      node.port.onmessage = (e) => chunks.push({
        type: e.data.type, length: e.data.samples.length, values: [...new Set(e.data.samples)],
      });
      await ctx.startRendering();
      await new Promise((resolve) => setTimeout(resolve, 300));
      return chunks;
    })().then(done, (e) => done({ failed: String(e) }));
  )JS",
                                   Json::array());
  // Messages from the worklet's port can arrive after the rendering has finished, so the script
  // waits another 300 ms before it returns the chunks.
  ASSERT_TRUE(r.ok) << r.error;
  // 0.75 × 32767 is 24575.25, rounded to 24575. The script reduces the samples to their distinct
  // values, so a single entry means that the whole chunk is constant.
  const Json chunk = {{"type", "chunk"}, {"length", 4800}, {"values", Json::array({24575})}};
  // 48,000 frames hold three full strides (43,200 frames), and the remaining 4,800 must not
  // produce a fourth chunk. An error in the script gives an object instead of this array and fails
  // here too.
  EXPECT_EQ(r.value, Json::array({chunk, chunk, chunk})) << r.value;
}

}  // namespace
}  // namespace quorvel::test
