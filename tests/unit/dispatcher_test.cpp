/*
 * Checks how a command name leads to its body and how the body's outcome becomes an answer. The
 * matching tests look names up in the application's real set, and the set tests merge small tables
 * to check sorting, lookup and duplicates. The dispatch tests put their own bodies under two real
 * names, then call them through a test app to see values, errors, panics and absent bodies come
 * back.
 */
#include "app/dispatcher.hpp"

#include <gtest/gtest.h>

#include <set>

#include "base/panic.hpp"
#include "support/test_app.hpp"

namespace quorvel {
using namespace quorvel::base;
using namespace quorvel::app;
namespace {

// The application's set, matched by name.
const CommandEntry* match_command(std::string_view name) {
  return app_commands().find(name);
}

TEST(CommandMatching, EveryCommandMatchesItsOwnNameOnly) {
  std::set<std::string_view> names;
  for (const CommandEntry& entry : app_commands().entries()) {
    const auto name = entry.name;
    names.insert(name);
    auto matched = match_command(name);
    ASSERT_TRUE(matched) << name;
    // Compares addresses: the lookup must return this very entry, not another one with an equal
    // name.
    EXPECT_EQ(matched, &entry) << name;
    EXPECT_NE(entry.body, nullptr) << name;
  }
  // The count has to be updated whenever a command is added or removed. As the std::set drops
  // repeats, equal sizes also show that no name occurs twice.
  EXPECT_EQ(names.size(), 54u);
  EXPECT_EQ(app_commands().size(), names.size());
}

// Matching is exact in case, blanks and length. The NUL case passes 16 bytes, the 15 letters plus
// a zero, so a comparison that stopped at the zero would wrongly match.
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
  // Lengths on both sides of the bounds and between them: a length within 15 to 45 must not be
  // enough for a match.
  for (std::size_t len : {0u, 14u, 31u, 33u, 36u, 37u, 40u, 44u, 46u, 200u}) {
    EXPECT_FALSE(match_command(std::string(len, 'a'))) << len;
  }
}

// The tables of several subsystems, each in its own order, make one set sorted by name.
TEST(CommandSets, CollectSeveralTablesAndFindEachName) {
  // Only names matter here, so the bodies are null. Neither table is sorted, and "alpha" is a
  // prefix of "alphabet", which checks that the shorter name sorts first.
  static constexpr CommandEntry kFirst[] = {{"zeta", nullptr}, {"alpha", nullptr}};
  static constexpr CommandEntry kSecond[] = {
      {"mu", nullptr}, {"alphabet", nullptr}, {"b", nullptr}};
  const CommandSet set{kFirst, kSecond, CommandTable{}};
  std::vector<std::string_view> names;
  for (const auto& entry : set.entries()) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string_view>{"alpha", "alphabet", "b", "mu", "zeta"}));
  for (auto name : names) {
    ASSERT_NE(set.find(name), nullptr) << name;
    EXPECT_EQ(set.find(name)->name, name);
  }
  // The misses fall before the first name, between neighbours and after the last: "alphab" sorts
  // between "alpha" and "alphabet", "zz" after "zeta", and "Zeta" before all of them because
  // capitals sort first.
  for (std::string_view miss : {"", "a", "alph", "alphab", "c", "zz", "Zeta"}) {
    EXPECT_EQ(set.find(miss), nullptr) << miss;
  }
  EXPECT_EQ(CommandSet{}.find("alpha"), nullptr);
}

// Building the set is what panics, whether the repeat lies in two tables or within one.
TEST(CommandSets, ANameStatedTwiceIsAPanicAtStart) {
  static constexpr CommandEntry kAudio[] = {{"get_audio_level", nullptr}, {"toggle", nullptr}};
  static constexpr CommandEntry kLive[] = {{"toggle", nullptr}};
  try {
    const CommandSet set{kAudio, kLive};
    FAIL() << "a duplicate was accepted";
  } catch (const Panic& p) {
    EXPECT_EQ(p.message(), "command toggle is stated twice");
  }
  static constexpr CommandEntry kTwiceInOne[] = {{"same", nullptr}, {"same", nullptr}};
  EXPECT_THROW(CommandSet{kTwiceInOne}, Panic);
}

// A set holding only get_audio_level and combine_audio_video, with the given bodies.
CommandSet bodies_set(CommandBody audio_level, CommandBody combine = nullptr) {
  // This array ends with the function, so the returned set has to hold its own copy of the
  // entries. Without a second argument, combine_audio_video is known but has no body.
  const CommandEntry entries[] = {{"get_audio_level", audio_level},
                                  {"combine_audio_video", combine}};
  return CommandSet{entries};
}

class DispatchTest : public ::testing::Test {
 protected:
  void SetUp() override { app_ = std::make_shared<test::TestApp>(); }
  std::shared_ptr<test::TestApp> app_;
};

[[nodiscard]] CommandOutcome throwing_body(Invocation&) {
  panic("body failed");
}
[[nodiscard]] CommandOutcome exception_body(Invocation&) {
  // An ordinary exception has to end like a panic: hook called, fixed answer given.
  throw std::runtime_error("plain exception");
}
// Gives a body three outcomes: a reader error when `text` is missing or of the wrong type, its own
// error for "fail", and otherwise the text as JSON.
[[nodiscard]] CommandOutcome echo_body(Invocation& inv) {
  QV_TRY(auto text, inv.reader().required<std::string>("text"));
  if (text == "fail") return std::unexpected("the body's own error text");
  return to_json_text(Json(text));
}

TEST_F(DispatchTest, BodyPanicsRunTheHookAndRejectWithTheFixedText) {
  std::vector<PanicInfo> seen;
  auto previous = take_panic_hook();
  set_panic_hook([&](const PanicInfo& info) { seen.push_back(info); });
  for (auto body : {&throwing_body, &exception_body}) {
    auto answer = test::call_command_in(bodies_set(body), app_, "get_audio_level");
    EXPECT_FALSE(answer.ok);
    // The caller sees only the command's name; the panic's own text goes to the hook.
    EXPECT_EQ(answer.error, "Command get_audio_level failed with an internal error");
  }
  // Restored before the first ASSERT, which may leave the test early. Otherwise the installed hook
  // would go on referring to the destroyed `seen`.
  set_panic_hook(previous);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].text, "body failed");
  EXPECT_NE(seen[0].file.find("dispatcher_test.cpp"), std::string::npos);
  EXPECT_EQ(seen[1].text, "plain exception");
}

// A value comes back as JSON text, so it has quotes and keeps its UTF-8 unescaped, while an error
// is plain text without quotes.
TEST_F(DispatchTest, AnswersCarryTheBodysValueOrItsErrorTextUnchanged) {
  const CommandSet set = bodies_set(echo_body);
  auto ok = test::call_command_in(set, app_, "get_audio_level", {{"text", "héllo"}});
  EXPECT_TRUE(ok.ok);
  EXPECT_EQ(ok.value, "\"héllo\"");
  auto failed = test::call_command_in(set, app_, "get_audio_level", {{"text", "fail"}});
  EXPECT_EQ(failed.error, "the body's own error text");
}

TEST_F(DispatchTest, CommandsWithoutABodySayTheyAreNotAvailable) {
  auto answer = test::call_command_in(bodies_set(echo_body), app_, "combine_audio_video");
  EXPECT_FALSE(answer.ok);
  EXPECT_EQ(answer.error, "combine_audio_video is not available in this build");
}

}  // namespace
}  // namespace quorvel
