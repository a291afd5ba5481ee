#include "app/dispatcher.hpp"

#include <gtest/gtest.h>

#include <set>

#include "base/panic.hpp"
#include "support/test_app.hpp"

namespace quorvel {
using namespace quorvel::base;
using namespace quorvel::app;
namespace {

TEST(CommandMatching, EveryCommandMatchesItsOwnNameOnly) {
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < kCommandCount; ++i) {
    const auto id = static_cast<CommandId>(i);
    const auto name = command_name(id);
    names.insert(name);
    auto matched = match_command(name);
    ASSERT_TRUE(matched) << name;
    EXPECT_EQ(*matched, id) << name;
  }
  EXPECT_EQ(names.size(), 49u);
}

TEST(CommandMatching, NearMissesAreNotMatched) {
  const struct {
    std::string name;
    const char* why;
  } cases[] = {
      {"Toggle_captions", "one letter in another case"},
      {"toggle_captions ", "trailing blank"},
      {" toggle_captions", "leading blank"},
      {"toggle_caption", "missing last letter (14 bytes)"},
      {"get_audio_leve", "14 bytes"},
      {"stop_and_upload_native_screen_audio_recordin", "44 bytes, a prefix"},
      {"stop_and_upload_native_screen_audio_recordingx", "46 bytes"},
      {"write_binary_file", "called by the page, but no command"},
      {"test_ffmpeg_command", "called by the page, but no command"},
      {"debug_ffmpeg_path", "called by the page, but no command"},
      {"get_auth_tokens", "prefix of a longer command"},
      {std::string("toggle_captions\0", 16), "embedded NUL"},
      {"", "empty"},
      {"plugin:event|listen", "a service call"},
  };
  for (const auto& c : cases) EXPECT_FALSE(match_command(c.name)) << c.why << ": " << c.name;
}

TEST(CommandMatching, LengthBoundsAreFifteenAndFortyFive) {
  EXPECT_TRUE(match_command("toggle_captions"));                                // 15
  EXPECT_TRUE(match_command("get_audio_level"));                                // 15
  EXPECT_TRUE(match_command("stop_and_upload_native_screen_audio_recording"));  // 45
  EXPECT_EQ(std::string_view("stop_and_upload_native_screen_audio_recording").size(), 45u);
  for (std::size_t len : {0u, 14u, 31u, 33u, 36u, 37u, 40u, 44u, 46u, 200u}) {
    EXPECT_FALSE(match_command(std::string(len, 'a'))) << len;
  }
}

// Puts a test body in place of a command's own for one test, and puts the real one back.
class BodyOverride {
 public:
  BodyOverride(CommandId id, CommandBody body) : id_(id), saved_(command_table().body(id)) {
    command_table().set(id, body);
  }
  ~BodyOverride() { command_table().set(id_, saved_); }
  void set(CommandBody body) { command_table().set(id_, body); }

 private:
  CommandId id_;
  CommandBody saved_;
};

class DispatchTest : public ::testing::Test {
 protected:
  void SetUp() override { app_ = std::make_shared<test::TestApp>(); }
  std::shared_ptr<test::TestApp> app_;
};

CommandOutcome throwing_body(Invocation&) {
  panic("body failed");
}
CommandOutcome exception_body(Invocation&) {
  throw std::runtime_error("plain exception");
}
CommandOutcome echo_body(Invocation& inv) {
  QV_TRY(auto text, inv.reader().required<std::string>("text"));
  if (text == "fail") return std::unexpected("the body's own error text");
  return to_json_text(Json(text));
}

TEST_F(DispatchTest, BodyPanicsRunTheHookAndRejectWithTheFixedText) {
  std::vector<PanicInfo> seen;
  auto previous = take_panic_hook();
  set_panic_hook([&](const PanicInfo& info) { seen.push_back(info); });
  BodyOverride override_body(CommandId::get_audio_level, nullptr);
  for (auto body : {&throwing_body, &exception_body}) {
    override_body.set(body);
    auto answer = test::call_command(app_, "get_audio_level");
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.error, "Command get_audio_level failed with an internal error");
  }
  set_panic_hook(previous);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].text, "body failed");
  EXPECT_NE(seen[0].file.find("dispatcher_test.cpp"), std::string::npos);
  EXPECT_EQ(seen[1].text, "plain exception");
}

TEST_F(DispatchTest, AnswersCarryTheBodysValueOrItsErrorTextUnchanged) {
  BodyOverride override_body(CommandId::get_audio_level, echo_body);
  auto ok = test::call_command(app_, "get_audio_level", {{"text", "héllo"}});
  EXPECT_TRUE(ok.ok);
  EXPECT_EQ(ok.value, "\"héllo\"");
  auto failed = test::call_command(app_, "get_audio_level", {{"text", "fail"}});
  EXPECT_EQ(failed.error, "the body's own error text");
}

TEST_F(DispatchTest, CommandsWithoutABodySayTheyAreNotAvailable) {
  BodyOverride override_body(CommandId::combine_audio_video, nullptr);
  auto answer = test::call_command(app_, "combine_audio_video");
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.error, "combine_audio_video is not available in this build");
}

}  // namespace
}  // namespace quorvel
