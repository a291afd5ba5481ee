// The token file sealed under a key in the session's Secret Service (the gnome-keyring that the
// test services start), and the plain form with one warning where no Secret Service answers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <future>

#include "cloud_fixture.hpp"
#include "fakes/session_bus.hpp"
#include "support/process.hpp"

namespace quorvel::test {
using namespace quorvel::base;
using namespace quorvel::auth;
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kUnsealedWarning =
    "no Secret Service answered; the token file is kept unsealed, readable by this user only";

class TokenSealing : public CloudTest {
 protected:
  // A session bus of the test's own, in a home and runtime folder of its own, so a keyring
  // started on it (or on demand by it) is private to the test.
  struct PrivateSession {
    std::filesystem::path home, runtime_dir;
    std::string address;
    std::vector<std::string> env;
    std::unique_ptr<ChildProcess> bus;
  };
  PrivateSession private_session(const std::string& name) {
    PrivateSession out;
    out.home = dir_ / (name + "-home");
    out.runtime_dir = dir_ / (name + "-run");
    std::filesystem::create_directories(out.home);
    std::filesystem::create_directories(out.runtime_dir);
    std::filesystem::permissions(out.runtime_dir, std::filesystem::perms::owner_all);
    const auto socket = dir_ / (name + "-bus");
    out.address = "unix:path=" + socket.string();
    out.env = {"HOME=" + out.home.string(), "XDG_RUNTIME_DIR=" + out.runtime_dir.string(),
               "XDG_DATA_HOME=" + (out.home / ".local/share").string(),
               "DBUS_SESSION_BUS_ADDRESS=" + out.address};
    out.bus = std::make_unique<ChildProcess>(
        std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--nopidfile",
                                 "--address=" + out.address},
        out.env, (dir_ / (name + "-bus.log")).string());
    EXPECT_TRUE(wait_until([&] { return std::filesystem::exists(socket); }, 10s));
    return out;
  }
  // Runs one test of this suite in a child process on `session`'s bus; it must pass.
  void run_child(const PrivateSession& session, const std::string& test, const std::string& flag) {
    ScopedEnv scoped;
    scoped.set("DBUS_SESSION_BUS_ADDRESS", session.address);
    scoped.set("XDG_RUNTIME_DIR", session.runtime_dir.string());
    const auto log = dir_ / (test + ".log");
    ChildProcess child({"/proc/self/exe", "--gtest_filter=TokenSealing." + test}, {flag + "=1"},
                       log.string());
    auto code = child.wait_for(60s);
    ASSERT_TRUE(code) << "the child did not end: " << read_bytes(log);
    EXPECT_EQ(*code, 0) << read_bytes(log);
    EXPECT_NE(read_bytes(log).find("[  PASSED  ] 1 test"), std::string::npos) << read_bytes(log);
  }
};

TEST_F(TokenSealing, TheFileIsSealedUnderAKeyInTheSecretService) {
  platform::install_token_protection(platform::make_platform_token_protection());
  ASSERT_TRUE(save_persisted_auth("sealed-access", std::string("sealed-refresh"),
                                  std::string("https://auth.example.invalid")));
  const std::string bytes = read_bytes(token_file());
  ASSERT_TRUE(bytes.starts_with(platform::kSealedMagic))
      << "no Secret Service in the test session? the file holds: " << bytes;
  EXPECT_EQ(bytes.find("sealed-"), std::string::npos);
  EXPECT_EQ(file_mode(token_file()), 0600u);
  EXPECT_FALSE(command_output("secret-tool lookup purpose token-file").empty())
      << "the key is kept by the Secret Service";

  // As after a restart: a new protection finds the key there.
  platform::install_token_protection(platform::make_platform_token_protection());
  EXPECT_EQ(load_persisted_auth(),
            (PersistedAuth{"sealed-access", "sealed-refresh", "https://auth.example.invalid"}));
  EXPECT_TRUE(LogCapture::get().with_message(kUnsealedWarning).empty());
}

// Runs in a child process whose session bus does not exist.
TEST_F(TokenSealing, PlainWhenNoBusChild) {
  if (std::getenv("QUORVEL_SEALING_CHILD") == nullptr) GTEST_SKIP() << "run by its parent test";
  platform::install_token_protection(platform::make_platform_token_protection());
  ASSERT_TRUE(save_persisted_auth("a", std::nullopt, std::nullopt));
  ASSERT_TRUE(save_persisted_auth("b", std::nullopt, std::nullopt));
  EXPECT_EQ(read_bytes(token_file()),
            R"({"access_token":"b","refresh_token":null,"auth_api_base_url":null})");
  EXPECT_EQ(load_persisted_auth()->access_token, "b");
  const auto warnings = LogCapture::get().with_message(kUnsealedWarning);
  ASSERT_EQ(warnings.size(), 1u) << "one warning, not one per save";
  EXPECT_EQ(warnings[0].level, logging::Level::Warn);
}

TEST_F(TokenSealing, WithoutASecretServiceThePlainFormIsKeptWithOneWarning) {
  if (std::getenv("QUORVEL_SEALING_CHILD") != nullptr) GTEST_SKIP();
  // The child inherits this environment: a bus address nobody listens on.
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::optional<std::string> saved_bus = bus ? std::optional<std::string>(bus) : std::nullopt;
  ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (dir_ / "no-bus").string()).c_str(), 1);
  ChildProcess child({"/proc/self/exe", "--gtest_filter=TokenSealing.PlainWhenNoBusChild"},
                     {"QUORVEL_SEALING_CHILD=1"}, (dir_ / "child.log").string());
  if (saved_bus) {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", saved_bus->c_str(), 1);
  } else {
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }
  auto code = child.wait_for(60s);
  ASSERT_TRUE(code) << "the child did not end";
  EXPECT_EQ(*code, 0) << read_bytes(dir_ / "child.log");
  EXPECT_NE(read_bytes(dir_ / "child.log").find("[  PASSED  ] 1 test"), std::string::npos)
      << read_bytes(dir_ / "child.log");
}

// Runs in a child process on a session bus whose Secret Service is started on demand with no
// keyring yet: storing the key asks for a new keyring's password, and nobody answers.
TEST_F(TokenSealing, UnansweredPromptChild) {
  if (std::getenv("QUORVEL_PROMPT_CHILD") == nullptr) GTEST_SKIP() << "run by its parent test";
  platform::install_token_protection(platform::make_platform_token_protection());
  platform::set_key_store_timeout(3s);
  auto call = [this](std::string_view name, const Json& args = Json::object()) {
    return call_command(app_, name, args);
  };
  const auto started = std::chrono::steady_clock::now();
  auto update = std::async(std::launch::async, [&] {
    return call("update_auth_tokens",
                {{"accessToken", "a1"}, {"refreshToken", "r1"}, {"authApiBaseUrl", "https://x"}});
  });
  // Once the prompt is up, the sign-in must still answer its readers.
  const bool prompting = wait_until(
      [] {
        return command_output(
                   "dbus-send --session --print-reply --dest=org.freedesktop.DBus "
                   "/org/freedesktop/DBus org.freedesktop.DBus.ListNames")
                   .find("Prompter") != std::string::npos;
      },
      10s);
  if (prompting && update.wait_for(0s) != std::future_status::ready) {
    auto status = std::async(std::launch::async, [&] { return call("get_auth_status"); });
    auto headers = std::async(std::launch::async, [&] { return call("get_auth_headers"); });
    ASSERT_EQ(status.wait_for(2s), std::future_status::ready) << "a reader waits on the keyring";
    ASSERT_EQ(headers.wait_for(2s), std::future_status::ready) << "a reader waits on the keyring";
    EXPECT_TRUE(status.get().ok);
    EXPECT_TRUE(headers.get().ok);
  }
  ASSERT_EQ(update.wait_for(20s), std::future_status::ready) << "the sign-in never answers";
  const auto answered = update.get();
  EXPECT_TRUE(answered.ok) << answered.error;
  EXPECT_LT(std::chrono::steady_clock::now() - started, 15s);
  EXPECT_EQ(read_bytes(token_file()),
            R"({"access_token":"a1","refresh_token":"r1","auth_api_base_url":"https://x"})");
  EXPECT_EQ(call("get_auth_status").value, "true");

  // The keyring is not asked again in this run: the next sign-in answers at once.
  const auto second = std::chrono::steady_clock::now();
  EXPECT_TRUE(call("update_auth_tokens", {{"accessToken", "a2"}}).ok);
  EXPECT_LT(std::chrono::steady_clock::now() - second, 2s);
  EXPECT_EQ(load_persisted_auth()->access_token, "a2");
  EXPECT_EQ(LogCapture::get().with_message(kUnsealedWarning).size(), 1u);
}

TEST_F(TokenSealing, AKeyringPromptNobodyAnswersDelaysTheSignInOnlyBriefly) {
  if (std::getenv("QUORVEL_PROMPT_CHILD") != nullptr) GTEST_SKIP();
  // A bus of its own whose Secret Service and prompter start on demand, in a home with no
  // keyring; the prompter shows its window on the test display, where nobody answers.
  const auto session = private_session("prompt");
  run_child(session, "UnansweredPromptChild", "QUORVEL_PROMPT_CHILD");
}

// Runs in a child process on a session bus with a keyring of its own, unlocked at first.
TEST_F(TokenSealing, LockedKeyringAtStartChild) {
  if (std::getenv("QUORVEL_LOCKED_CHILD") == nullptr) GTEST_SKIP() << "run by its parent test";
  platform::install_token_protection(platform::make_platform_token_protection());
  ASSERT_TRUE(save_persisted_auth("a", std::string("r"), std::string("https://x")));
  ASSERT_TRUE(read_bytes(token_file()).starts_with(platform::kSealedMagic));
  // The keyring is locked before the next start: reading the key now asks for its password.
  ASSERT_NE(command_output("gdbus call --session --dest org.freedesktop.secrets --object-path "
                           "/org/freedesktop/secrets --method org.freedesktop.Secret.Service.Lock "
                           "\"['/org/freedesktop/secrets/collection/login']\"")
                .find("collection/login"),
            std::string::npos);
  platform::install_token_protection(platform::make_platform_token_protection());
  platform::set_key_store_timeout(3s);
  const auto started = std::chrono::steady_clock::now();
  auto restored = std::async(std::launch::async, [] { return load_persisted_auth(); });
  ASSERT_EQ(restored.wait_for(20s), std::future_status::ready) << "the start waits on a prompt";
  EXPECT_FALSE(restored.get()) << "a file that cannot be opened restores nothing";
  EXPECT_LT(std::chrono::steady_clock::now() - started, 15s);
}

TEST_F(TokenSealing, ALockedKeyringDelaysTheStartOnlyBriefly) {
  if (std::getenv("QUORVEL_LOCKED_CHILD") != nullptr) GTEST_SKIP();
  const auto session = private_session("locked");
  const auto& env = session.env;
  const auto& runtime_dir = session.runtime_dir;
  // A login keyring with a known password, as the test services start theirs.
  ChildProcess keyring({"bash", "-c", "printf pw | exec gnome-keyring-daemon --foreground --login"},
                       env, (dir_ / "keyring.log").string());
  ASSERT_TRUE(
      wait_until([&] { return std::filesystem::exists(runtime_dir / "keyring/control"); }, 10s))
      << read_bytes(dir_ / "keyring.log");
  ChildProcess secrets({"timeout", "10", "gnome-keyring-daemon", "--start", "--components=secrets"},
                       env, (dir_ / "secrets.log").string());
  ASSERT_EQ(secrets.wait_for(15s), std::optional<int>(0)) << read_bytes(dir_ / "secrets.log");

  run_child(session, "LockedKeyringAtStartChild", "QUORVEL_LOCKED_CHILD");
}

}  // namespace
}  // namespace quorvel::test
