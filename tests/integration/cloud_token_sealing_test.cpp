// The token file sealed under a key in the session's Secret Service (the gnome-keyring that the
// test services start), and the plain form with one warning where no Secret Service answers.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cloud_fixture.hpp"

namespace quorvel::test {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kUnsealedWarning =
    "no Secret Service answered; the token file is kept unsealed, readable by this user only";

std::string run_text(const std::string& command) {
  std::string out;
  std::FILE* p = ::popen((command + " 2>/dev/null").c_str(), "r");
  if (p == nullptr) return out;
  for (int c; (c = std::fgetc(p)) != EOF;) out.push_back(static_cast<char>(c));
  ::pclose(p);
  return out;
}

class TokenSealing : public CloudTest {};

TEST_F(TokenSealing, TheFileIsSealedUnderAKeyInTheSecretService) {
  platform::install_token_protection(platform::make_platform_token_protection());
  ASSERT_TRUE(save_persisted_auth("sealed-access", std::string("sealed-refresh"),
                                  std::string("https://auth.example.invalid")));
  const std::string bytes = read_bytes(token_file());
  ASSERT_TRUE(bytes.starts_with(platform::kSealedMagic))
      << "no Secret Service in the test session? the file holds: " << bytes;
  EXPECT_EQ(bytes.find("sealed-"), std::string::npos);
  EXPECT_EQ(file_mode(token_file()), 0600u);
  EXPECT_FALSE(run_text("secret-tool lookup purpose token-file").empty())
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

}  // namespace
}  // namespace quorvel::test
