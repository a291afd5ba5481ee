// The real executable under Xvfb, driven through WebKitWebDriver: the window, the embedded
// page and the command bridge as the page sees them.
#include <gtest/gtest.h>

#include "support/webdriver.hpp"

namespace quorvel::test {
namespace {

// Invokes a command from the page and reports {ok, value} or {ok: false, error}.
constexpr const char* kInvoke = R"JS(
  const done = arguments[arguments.length - 1];
  window.__QUORVEL_IPC__.invoke(arguments[0], arguments[1]).then(
    (value) => done({ ok: true, value }),
    (error) => done({ ok: false, error, type: typeof error }));
)JS";

class BridgeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    session_ = new AppSession(app_binary());
    ASSERT_TRUE(session_->started()) << session_->start_error();
    ASSERT_TRUE(session_->wait_for_bridge());
  }
  static void TearDownTestSuite() {
    delete session_;
    session_ = nullptr;
  }

  Json invoke(const std::string& cmd, const Json& args) {
    auto r = session_->execute_async(kInvoke, Json::array({cmd, args}));
    EXPECT_TRUE(r.ok) << r.error;
    return r.value;
  }

  static AppSession* session_;
};

AppSession* BridgeTest::session_ = nullptr;

TEST_F(BridgeTest, MainWindowShowsTheEmbeddedPageAtItsConfiguredSize) {
  EXPECT_EQ(session_->title(), "Quorvel AI");
  auto r = session_->execute(
      "return [document.title, window.innerWidth, window.innerHeight, location.protocol];");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value, Json::array({"Quorvel AI", 1280, 720, "quorvel-app:"}));
}

TEST_F(BridgeTest, RejectsNamesOutsideTheCommandsAsNotFound) {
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
  auto r = session_->execute_async(R"JS(
    const done = arguments[arguments.length - 1];
    const ipc = window.__QUORVEL_IPC__;
    ipc.listen('caption-status', (event) => done(event.payload)).then(() =>
      ipc.invoke('start_live_captioning', {}).catch((e) => done({ failed: e })));
  )JS");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value["status"], "started");
  EXPECT_TRUE(r.value["message"].is_null());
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
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value["after"], r.value["before"]);
  EXPECT_EQ(r.value["bridge"], "object");
  EXPECT_EQ(r.value["opened"], true);
}

}  // namespace
}  // namespace quorvel::test
