// The sign-in restored at start: whatever is planted under the token file's name, the restore
// ends, signed out with one warning; and while it still reads, only what reads the sign-in
// waits for it.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "cloud_fixture.hpp"
#include "support/hostile_token_files.hpp"

namespace quorvel::test {
using namespace quorvel::base;
using namespace quorvel::auth;
namespace {

using namespace std::chrono_literals;

// A generous bound for an answer that must come at once: only a command that never answers
// fails it.
constexpr auto kAnswerBound = 10s;

// The command's answer when it came within `bound`. A call that does not is left running on a
// thread of its own, so the test reports instead of hanging.
std::optional<Answer> answer_within(const std::shared_ptr<TestApp>& app, std::string name,
                                    Json args, std::chrono::milliseconds bound) {
  auto answer = std::make_shared<std::promise<Answer>>();
  auto future = answer->get_future();
  std::thread([app, answer, name = std::move(name), args = std::move(args)] {
    answer->set_value(call_command(app, name, args));
  }).detach();
  if (future.wait_for(bound) != std::future_status::ready) return std::nullopt;
  return future.get();
}

class TokenStart : public CloudTest {};

class HostileTokenFileAtStart : public TokenStart,
                                public ::testing::WithParamInterface<HostileTokenFile> {};

TEST_P(HostileTokenFileAtStart, SignsOutWithOneWarningAndCommandsAnswer) {
  std::filesystem::create_directories(token_file().parent_path());
  GetParam().plant(token_file(), dir_);
  start_restore(auth_);

  auto other =
      answer_within(app_, "generate_recording_filename", {{"format", "wav"}}, kAnswerBound);
  ASSERT_TRUE(other) << "a command that does not read the sign-in never answered";
  EXPECT_TRUE(other->ok) << other->error;
  auto status = answer_within(app_, "get_auth_status", Json::object(), kAnswerBound);
  ASSERT_TRUE(status) << "the restore never ended";
  EXPECT_EQ(status->value, "false");

  const auto warnings = LogCapture::get().with_message(kTokenFileRefused);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].level, logging::Level::Warn);
  EXPECT_EQ(warnings[0].fields["error"], token_file().string() + GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Planted, HostileTokenFileAtStart, ::testing::ValuesIn(kHostileTokenFiles),
                         [](const auto& planted) { return std::string(planted.param.name); });

TEST_F(TokenStart, NoFileIsSilentAFileAtTheBoundIsReadAndOneByteMoreIsRefused) {
  EXPECT_EQ(load_persisted_auth(), std::nullopt);
  EXPECT_TRUE(LogCapture::get().with_message(kTokenFileRefused).empty());

  std::filesystem::create_directories(token_file().parent_path());
  const std::string record = R"({"access_token":"at-the-bound"})";
  const std::string at_bound = record + std::string(kTokenFileMaxBytes - record.size(), ' ');
  write_bytes(token_file(), at_bound);
  EXPECT_EQ(load_persisted_auth(), (PersistedAuth{"at-the-bound", std::nullopt, std::nullopt}));
  EXPECT_TRUE(LogCapture::get().with_message(kTokenFileRefused).empty());

  write_bytes(token_file(), at_bound + " ");
  EXPECT_EQ(load_persisted_auth(), std::nullopt);
  EXPECT_EQ(LogCapture::get().with_message(kTokenFileRefused).size(), 1u);
}

// Opens the stored bytes only when told to, as a keyring waiting on its unlock would.
class HeldProtection final : public platform::TokenProtection {
 public:
  [[nodiscard]] std::expected<std::string, std::string> protect(std::string_view plain) override {
    return std::string(plain);
  }
  std::string unprotect(std::string stored) override {
    entered.set_value();
    released.wait();
    return stored;
  }
  std::promise<void> entered;
  std::shared_future<void> released;
};

TEST_F(TokenStart, WhileTheRestoreReadsOnlyWhatReadsTheSignInWaits) {
  std::filesystem::create_directories(token_file().parent_path());
  write_bytes(token_file(), R"({"access_token":"stored"})");
  std::promise<void> release;
  auto held = std::make_shared<HeldProtection>();
  held->released = release.get_future().share();
  auto entered = held->entered.get_future();
  platform::install_token_protection(held);
  // Released however the test ends, so no thread is left waiting on it.
  struct Release {
    std::promise<void>& promise;
    ~Release() {
      try {
        promise.set_value();
      } catch (const std::future_error&) {
      }
    }
  } releasing{release};

  start_restore(auth_);
  ASSERT_EQ(entered.wait_for(kAnswerBound), std::future_status::ready);

  auto other =
      answer_within(app_, "generate_recording_filename", {{"format", "wav"}}, kAnswerBound);
  ASSERT_TRUE(other) << "a command that does not read the sign-in waited for the restore";
  EXPECT_TRUE(other->ok) << other->error;

  // The first reader of the sign-in sees the stored one, however early it asks.
  auto status = std::make_shared<std::promise<Answer>>();
  auto status_answer = status->get_future();
  std::thread([app = app_, status] {
    status->set_value(call_command(app, "get_auth_status"));
  }).detach();
  EXPECT_EQ(status_answer.wait_for(300ms), std::future_status::timeout)
      << "the sign-in was read before the restore ended";
  release.set_value();
  ASSERT_EQ(status_answer.wait_for(kAnswerBound), std::future_status::ready);
  EXPECT_EQ(status_answer.get().value, "true");
}

}  // namespace
}  // namespace quorvel::test
