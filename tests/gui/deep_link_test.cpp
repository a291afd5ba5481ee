// A second start of the real executable under Xvfb and a D-Bus session of the test's own: the
// running copy hands exactly the "quorvel://" arguments to a page listener, in order, and the
// second process ends without opening a window.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "fakes/session_bus.hpp"
#include "support/process.hpp"
#include "support/webdriver.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kSentinel = "quorvel://quorvel.desktop/test/sentinel";

std::string read_file(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

class DeepLinkTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    bus_ = new SessionBus();
    ASSERT_TRUE(bus_->started());
    char tmpl[] = "/tmp/quorvel-deeplink-XXXXXX";
    dir_ = new fs::path(::mkdtemp(tmpl));
    // The copy WebKitWebDriver starts inherits these.
    env_ = new ScopedEnv();
    env_->set("DBUS_SESSION_BUS_ADDRESS", bus_->address());
    env_->set("XDG_DATA_HOME", (*dir_ / "data").string());
    env_->set("QUORVEL_LOG", "info");
    env_->set("NO_COLOR", "1");
    session_ = new AppSession(app_binary());
    ASSERT_TRUE(session_->started()) << session_->start_error();
    ASSERT_TRUE(session_->wait_for_bridge());
    auto listening = session_->execute_async(R"JS(
      const done = arguments[arguments.length - 1];
      window.__links = [];
      window.__QUORVEL_IPC__.listen('deep-link-received', (event) => {
        window.__links.push(event.payload);
      }).then(() => done(true), (e) => done(String(e)));
    )JS");
    ASSERT_TRUE(listening.ok) << listening.error;
    ASSERT_EQ(listening.value, true);
  }
  static void TearDownTestSuite() {
    delete session_;
    delete env_;
    delete bus_;
    std::error_code ec;
    fs::remove_all(*dir_, ec);
    delete dir_;
  }

  // Starts the program again with `args` and waits for that process to end.
  static std::pair<std::optional<int>, std::string> start_again(
      const std::vector<std::string>& args) {
    static int n = 0;
    const auto log = (*dir_ / ("second-" + std::to_string(++n) + ".log")).string();
    std::vector<std::string> argv = {app_binary()};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildProcess second(argv, {}, log);
    const auto code = second.wait_for(30s);
    return {code, read_file(log)};
  }

  // Starts once more with a last link and returns every payload the page received up to it.
  static Json links_up_to_sentinel() {
    const auto [code, output] = start_again({kSentinel});
    EXPECT_EQ(code, 0) << output;
    Json links;
    wait_until(
        [&] {
          auto r = session_->execute("return window.__links;");
          if (!r.ok || !r.value.is_array() || r.value.empty()) return false;
          links = r.value;
          return links.back() == Json::array({kSentinel});
        },
        20s);
    return links;
  }

  static std::string log_file() {
    std::string all;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(*dir_ / "data" / "QuorvelAI" / "logs", ec)) {
      all += read_file(e.path());
    }
    return all;
  }

  void SetUp() override {
    auto r = session_->execute("window.__links = []; return true;");
    ASSERT_TRUE(r.ok) << r.error;
  }

  static SessionBus* bus_;
  static ScopedEnv* env_;
  static fs::path* dir_;
  static AppSession* session_;
};

SessionBus* DeepLinkTest::bus_ = nullptr;
ScopedEnv* DeepLinkTest::env_ = nullptr;
fs::path* DeepLinkTest::dir_ = nullptr;
AppSession* DeepLinkTest::session_ = nullptr;

TEST_F(DeepLinkTest, SecondStartDeliversExactlyTheQualifyingLinksInOrder) {
  const auto [code, output] = start_again(
      {"quorvel://quorvel.desktop/auth/result?code=x", "QUORVEL://x", " quorvel://x", "quorvel:/x",
       "quorvel://", "quorvel://quorvel.desktop/integrations/done?status=ok"});
  EXPECT_EQ(code, 0) << output;
  // The second copy never got as far as a window: its setup lines would say so.
  EXPECT_EQ(output.find("video recorder initialized"), std::string::npos) << output;

  EXPECT_EQ(links_up_to_sentinel(),
            (Json::array({Json::array({"quorvel://quorvel.desktop/auth/result?code=x"}),
                          Json::array({"quorvel://"}),
                          Json::array({"quorvel://quorvel.desktop/integrations/done?status=ok"}),
                          Json::array({kSentinel})})));

  // The running copy logged the links without their queries.
  std::string file;
  ASSERT_TRUE(wait_until(
      [&] {
        file = log_file();
        return file.find(std::string("deep_link=") + kSentinel) != std::string::npos;
      },
      20s))
      << file;
  EXPECT_NE(file.find(" INFO meeting_core: processing deep link from second instance "
                      "deep_link=quorvel://quorvel.desktop/auth/result\n"),
            std::string::npos)
      << file;
  EXPECT_NE(file.find("another instance attempted to start argv=[\"quorvel-ai\", "
                      "\"quorvel://quorvel.desktop/auth/result\", \"QUORVEL://x\""),
            std::string::npos)
      << file;
  EXPECT_EQ(file.find("code=x"), std::string::npos) << file;
  EXPECT_EQ(file.find("status=ok"), std::string::npos) << file;
}

TEST_F(DeepLinkTest, SecondStartWithoutLinksEmitsNothing) {
  const auto [code, output] = start_again({});
  EXPECT_EQ(code, 0) << output;
  EXPECT_EQ(links_up_to_sentinel(), Json::array({Json::array({kSentinel})}));
  // The window is still the one the session drives.
  EXPECT_EQ(session_->title(), "Quorvel AI");
}

}  // namespace
}  // namespace quorvel::test
