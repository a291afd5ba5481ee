// The real executable under Xvfb, driven through WebKitWebDriver: the window, the embedded
// page and the command bridge as the page sees them.
#include <gtest/gtest.h>

#include "support/app_suite.hpp"
#include "support/webdriver.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

// Drives the app's page from outside and checks what the page itself gets back, so each
// expectation covers the whole way from page script to native code and back. Commands go through
// invoke, which runs a script in the page and returns the settled answer as JSON; cases about
// events, navigation, raw messages or frames inject their own script and end it by calling the
// last argument, the driver's callback. The session_ they use is inherited, so a case that moves
// the driver into a frame has to bring it back.
class BridgeTest : public SharedAppSuite<BridgeTest> {
 protected:
  Json invoke(const std::string& cmd, const Json& args) {
    auto r = session_->execute_async(invoke_script(true), Json::array({cmd, args}));
    // This ok belongs to the script run, not to the command: a rejected command still gives r.ok
    // true and carries its own "ok": false inside the value. EXPECT is used because gtest's ASSERT
    // macros cannot return from a function that yields a value.
    EXPECT_TRUE(r.ok) << r.error;
    return r.value;
  }
};

TEST_F(BridgeTest, MainWindowShowsTheEmbeddedPageAtItsConfiguredSize) {
  EXPECT_EQ(session_->title(), "Quorvel AI");
  auto r = session_->execute(
      "return [document.title, window.innerWidth, window.innerHeight, location.protocol];");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value, Json::array({"Quorvel AI", 1280, 720, "quorvel-app:"}));
}

TEST_F(BridgeTest, RejectsNamesOutsideTheCommandsAsNotFound) {
  // The last two names differ from toggle_captions only by a capital letter and a trailing space,
  // so names must match exactly, with no case folding or trimming.
  for (const char* name : {"write_binary_file", "test_ffmpeg_command", "debug_ffmpeg_path",
                           "Toggle_captions", "toggle_captions "}) {
    auto answer = invoke(name, Json::object());
    EXPECT_EQ(answer, (Json{{"ok", false},
                            {"error", std::string("Command ") + name + " not found"},
                            {"type", "string"}}))
        << name;
  }
}

TEST_F(BridgeTest, MissingRequiredArgumentRejectsWithTheBridgeText) {
  auto answer = invoke("toggle_captions", Json::object());
  EXPECT_EQ(answer["error"],
            "invalid args `enabled` for command `toggle_captions`: command toggle_captions "
            "missing required key enabled");
}

TEST_F(BridgeTest, DebugInfoResolvesToItsFixedObject) {
  auto answer = invoke("get_live_caption_debug_info", Json::object());
  EXPECT_EQ(answer, (Json{{"ok", true},
                          {"value",
                           {{"note", "debug info lives in GladiaStreamingService (frontend)"},
                            {"provider", "gladia"}}}}));
}

TEST_F(BridgeTest, StartingCaptionsReachesAPageListener) {
  // The command is sent only once listen has resolved, so the event cannot fire before its
  // listener exists. The script ends on the event's payload; a rejected command ends it with a
  // "failed" object instead, which then fails the status check.
  auto r = session_->execute_async(R"JS(
    const done = arguments[arguments.length - 1];
    const ipc = window.__QUORVEL_IPC__;
    ipc.listen('caption-status', (event) => done(event.payload)).then(() =>
      ipc.invoke('start_live_captioning', {}).catch((e) => done({ failed: e })));
  )JS");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value["status"], "started");
  EXPECT_TRUE(r.value["message"].is_null());
  // Read as milliseconds since 1970, the bound lies in November 2023; a time given in seconds,
  // about 1.7 billion, would fall far below it.
  EXPECT_GT(r.value["timestamp"].get<std::int64_t>(), 1'700'000'000'000);
}

TEST_F(BridgeTest, TheWindowNeverLeavesTheApplicationsOwnPages) {
  // Both a scripted navigation and a followed link are refused; the page and its bridge stay.
  auto r = session_->execute_async(R"JS(
    const done = arguments[arguments.length - 1];
    let before = '';
    const settle = () => {
      // The interface moves to its start route first; measure from there.
      if (location.pathname === '/index.html') return setTimeout(settle, 50);
      before = location.href;
      attempt();
    };
    const attempt = () => {
    const link = document.createElement('a');
    link.href = 'http://127.0.0.1:9/elsewhere';
    document.body.appendChild(link);
    link.click();
    location.href = 'file:///etc/hostname';
    const opened = window.open('http://127.0.0.1:9/popup');
    setTimeout(() => done({ before, after: location.href, opened: opened === null,
                            bridge: typeof window.__QUORVEL_IPC__ }), 1500);
    };
    settle();
  )JS");
  // Had a navigation gone through, the page's script would be gone before its 1500 ms timer could
  // report, so an answer arriving here is already part of the proof.
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value["after"], r.value["before"]);
  EXPECT_EQ(r.value["bridge"], "object");
  // The script stores the comparison with null, so true means window.open gave no window.
  EXPECT_EQ(r.value["opened"], true);
}

TEST_F(BridgeTest, MalformedMessagesAreRefusedAndTheProgramGoesOn) {
  // Posted past the page's wrapper, as a hostile page would.
  auto r = session_->execute_async(R"JS(
    const done = arguments[arguments.length - 1];
    const handler = window.webkit.messageHandlers.quorvel;
    const texts = ['{"cmd":"save_video_recording","bytes":["a"]}',
                   '{"cmd":"save_video_recording","bytes":[null]}',
                   '{"cmd":"save_video_recording","bytes":[[1]]}',
                   '{"cmd":"save_video_recording","bytes":[256]}',
                   '{"cmd":"append_video_chunks","args":{"chunks":[["a"]]}}',
                   '{"cmd":', '[]', 42];
    Promise.all(texts.map((t) => handler.postMessage(t).then(
        (reply) => JSON.parse(reply).error, (e) => 'thrown: ' + e))).then(done);
  )JS");
  ASSERT_TRUE(r.ok) << r.error;
  // Promise.all keeps the order of its input, so the replies match the eight texts by position.
  // 256 is one past the largest u8. The fifth text has a bad chunk as well as no filename, and the
  // missing filename is what gets reported. Cut-off JSON, an array and a bare number share one
  // answer.
  EXPECT_EQ(
      r.value,
      (Json{"invalid args `bytes` for command `save_video_recording`: invalid type: string "
            "\"a\", expected u8",
            "invalid args `bytes` for command `save_video_recording`: invalid type: null, "
            "expected u8",
            "invalid args `bytes` for command `save_video_recording`: invalid type: "
            "sequence, expected u8",
            "invalid args `bytes` for command `save_video_recording`: invalid value: "
            "integer `256`, expected u8",
            "invalid args `filename` for command `append_video_chunks`: command "
            "append_video_chunks missing required key filename",
            "Malformed bridge message", "Malformed bridge message", "Malformed bridge message"}));
  // An ordinary command after the refused ones shows that the bridge still answers.
  auto answer = invoke("get_live_caption_debug_info", Json::object());
  EXPECT_EQ(answer["ok"], true);
}

TEST_F(BridgeTest, ContentInsideAFrameNeverReachesTheNativeHandler) {
  // Frames of every kind the page could make: our own page sandboxed and plain, and inline
  // documents. Whatever loads inside one must not reach the core; an empty frame that loaded
  // nothing is no one's content.
  auto made = session_->execute_async(R"JS(
    const done = arguments[arguments.length - 1];
    const make = (sandbox, attr, value) => new Promise((resolve) => {
      const frame = document.createElement('iframe');
      if (sandbox) frame.setAttribute('sandbox', 'allow-scripts');
      frame.setAttribute(attr, value);
      frame.onload = resolve;
      setTimeout(resolve, 3000);
      document.body.appendChild(frame);
    });
    const before = window.frames.length;
    make(true, 'src', '/index.html')
      .then(() => make(false, 'src', '/index.html'))
      .then(() => make(true, 'srcdoc', '<p>framed</p>'))
      .then(() => make(false, 'srcdoc', '<p>framed</p>'))
      .then(() => done({ before, after: window.frames.length }));
  )JS");
  // Each frame is added after the previous one has loaded or 3 s have passed, so a frame whose
  // load event never fires cannot stall the script.
  ASSERT_TRUE(made.ok) << made.error;
  const int before = made.value["before"].get<int>();
  const int after = made.value["after"].get<int>();
  // Counting the difference allows for frames the page already had: with 1 before and 5 after, the
  // loop visits indexes 1 to 4.
  ASSERT_EQ(after - before, 4);
  for (int i = before; i < after; ++i) {
    ASSERT_TRUE(session_->switch_to_frame(i)) << i;
    auto r = session_->execute_async(R"JS(
      const done = arguments[arguments.length - 1];
      const empty = location.href === 'about:blank' && document.body &&
          document.body.childNodes.length === 0;
      const content = empty ? 'nothing' : location.href;
      const handler = window.webkit && window.webkit.messageHandlers &&
          window.webkit.messageHandlers.quorvel;
      if (!handler) return done({ content, answer: 'no handler' });
      handler.postMessage(JSON.stringify({ cmd: 'get_live_caption_debug_info', args: {} }))
          .then((reply) => done({ content, answer: JSON.parse(reply).ok ? 'answered' : 'refused' }),
                () => done({ content, answer: 'thrown' }));
    )JS");
    // Back to the top page before any check on r can leave the test: the next index counts from
    // there, and later cases need the session there too.
    ASSERT_TRUE(session_->switch_to_frame(std::nullopt));
    ASSERT_TRUE(r.ok) << r.error;
    // No handler, a refusal and a thrown error all pass; the one failing outcome is a frame with
    // content whose command was answered.
    EXPECT_TRUE(r.value["content"] == "nothing" || r.value["answer"] != "answered")
        << "frame " << i << ": " << r.value.dump();
  }
}

}  // namespace
}  // namespace quorvel::test
