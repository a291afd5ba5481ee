/*
 * Runs the live-caption commands by name with JSON arguments and checks three things together: the
 * answer, the events emitted to the page and the shared CaptionSlot. Each fixture test gets a new
 * app with an empty slot. The first start or switch-on fills the slot, and later stops end
 * captioning but leave the service there, so earlier calls decide what a stop does. The last test
 * builds the status payload directly from fixed times.
 */
#include <gtest/gtest.h>

#include "live/caption.hpp"
#include "live/caption_commands.hpp"
#include "support/test_app.hpp"

namespace quorvel {
using namespace quorvel::base;
using namespace quorvel::live;
namespace {

using test::call_command;

class CaptionCommands : public ::testing::Test {
 protected:
  // Runs before each test, so registration into the application's command table is repeated within
  // one process. The slot has to be managed before slot_filled() can dereference it.
  void SetUp() override {
    register_caption_commands(app::command_table());
    app_ = std::make_shared<test::TestApp>();
    app_->states().manage(std::make_shared<CaptionSlot>());
  }
  // Keeps the order of emission and skips events of other names, so a test can compare the whole
  // history at once.
  std::vector<std::string> statuses() const {
    std::vector<std::string> out;
    for (const auto& e : app_->events_named("caption-status")) {
      out.push_back(Json::parse(e.payload)["status"].get<std::string>());
    }
    return out;
  }
  // Tells "never started" from "started, then stopped", which the active flag alone cannot: both
  // answer false.
  bool slot_filled() { return app_->states().get<CaptionSlot>()->service.has_value(); }

  std::shared_ptr<test::TestApp> app_;
};

// Answers are JSON text, so an empty caption is two quote characters and a command without a
// result gives null. A stop before any start succeeds silently, while a repeated stop after a
// start is announced again.
TEST_F(CaptionCommands, BeforeAnyStartNothingIsOnAndStopsEmitNothing) {
  EXPECT_EQ(call_command(app_, "get_caption_text").value, "\"\"");
  EXPECT_EQ(call_command(app_, "is_live_captioning_active").value, "false");
  EXPECT_EQ(call_command(app_, "stop_live_captioning").value, "null");
  EXPECT_EQ(call_command(app_, "toggle_captions", {{"enabled", false}}).value, "null");
  EXPECT_TRUE(app_->events().empty());
  EXPECT_FALSE(slot_filled());
}

TEST_F(CaptionCommands, EveryStartAndStopIsAnnouncedAndTheServiceIsKept) {
  // The steps share one app and build on each other. Starting while active and stopping while
  // stopped both succeed and emit again, so six steps give six statuses. An explicit null for a
  // language counts as leaving it out.
  const struct {
    const char* command;
    Json args;
    const char* active_after;
  } steps[] = {
      {"start_live_captioning", Json::object(), "true"},
      {"start_live_captioning", {{"languageCode", nullptr}}, "true"},
      {"stop_live_captioning", Json::object(), "false"},
      {"stop_live_captioning", Json::object(), "false"},
      {"toggle_captions",
       {{"enabled", true},
        {"languageCode", "en-US"},
        {"sourceLanguage", "en"},
        {"targetLanguage", nullptr}},
       "true"},
      {"toggle_captions", {{"enabled", false}}, "false"},
  };
  for (const auto& step : steps) {
    auto answer = call_command(app_, step.command, step.args);
    EXPECT_TRUE(answer.ok) << step.command << ": " << answer.error;
    EXPECT_EQ(answer.value, "null");
    EXPECT_EQ(call_command(app_, "is_live_captioning_active").value, step.active_after)
        << step.command;
    EXPECT_EQ(call_command(app_, "get_caption_text").value, "\"\"");
  }
  EXPECT_EQ(statuses(), (std::vector<std::string>{"started", "started", "stopped", "stopped",
                                                  "started", "stopped"}));
  EXPECT_TRUE(slot_filled());
  auto payload = Json::parse(app_->events().front().payload);
  EXPECT_TRUE(payload["message"].is_null());
  EXPECT_TRUE(payload["timestamp"].is_number_unsigned() ||
              payload["timestamp"].is_number_integer());
  // Members are written in name order.
  EXPECT_EQ(app_->events().front().payload.substr(0, 23), "{\"message\":null,\"status");
}

// All arguments are read before anything acts: `enabled` is valid in the third case, yet the bad
// `targetLanguage` keeps captions from starting. The cases share one app, so the checks after the
// loop cover them all.
TEST_F(CaptionCommands, ArgumentErrorsRejectBeforeAnythingChanges) {
  const struct {
    const char* command;
    Json args;
    const char* error;
  } cases[] = {
      {"toggle_captions", Json::object(),
       "invalid args `enabled` for command `toggle_captions`: command toggle_captions missing "
       "required key enabled"},
      {"toggle_captions",
       {{"enabled", "yes"}},
       "invalid args `enabled` for command `toggle_captions`: invalid type: string \"yes\", "
       "expected a boolean"},
      {"toggle_captions",
       {{"enabled", true}, {"targetLanguage", 3}},
       "invalid args `targetLanguage` for command `toggle_captions`: invalid type: integer `3`, "
       "expected a string"},
      {"start_live_captioning",
       {{"languageCode", 5}},
       "invalid args `languageCode` for command `start_live_captioning`: invalid type: integer "
       "`5`, expected a string"},
  };
  for (const auto& c : cases) {
    auto answer = call_command(app_, c.command, c.args);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.error, c.error);
  }
  EXPECT_FALSE(slot_filled());
  EXPECT_TRUE(app_->events().empty());
}

// The state changes before the event goes out, so a start or stop whose emit fails is rejected but
// has still taken effect. Toggle drops the emit error and answers null. The failure stays set for
// the whole test.
TEST_F(CaptionCommands, AFailedEmitRejectsStartAndStopButNotToggle) {
  app_->fail_emits("window is gone");
  EXPECT_EQ(call_command(app_, "start_live_captioning").error, "window is gone");
  EXPECT_EQ(call_command(app_, "is_live_captioning_active").value, "true");
  EXPECT_EQ(call_command(app_, "stop_live_captioning").error, "window is gone");
  EXPECT_EQ(call_command(app_, "is_live_captioning_active").value, "false");
  EXPECT_EQ(call_command(app_, "toggle_captions", {{"enabled", true}}).value, "null");
  EXPECT_EQ(call_command(app_, "is_live_captioning_active").value, "true");
}

TEST_F(CaptionCommands, DebugInfoIsFixedInEveryState) {
  // The raw string needs the J delimiter because the text contains a closing parenthesis followed
  // by a quote, which would end a plain raw string early.
  const std::string expected =
      R"J({"note":"debug info lives in GladiaStreamingService (frontend)","provider":"gladia"})J";
  EXPECT_EQ(call_command(app_, "get_live_caption_debug_info").value, expected);
  call_command(app_, "start_live_captioning");
  EXPECT_EQ(call_command(app_, "get_live_caption_debug_info").value, expected);
}

TEST(CaptionStatusPayload, TimestampIsMillisecondsAndZeroBefore1970) {
  using namespace std::chrono;
  // The part below a millisecond is cut, not rounded: 123,999,999 ns gives 123 ms. A time five
  // seconds before 1970 gives 0 instead of a negative number.
  const system_clock::time_point at(seconds(1'700'000'000) + nanoseconds(123'999'999));
  EXPECT_EQ(caption_status_payload("started", at)["timestamp"], 1'700'000'000'123);
  const system_clock::time_point before(seconds(-5));
  EXPECT_EQ(caption_status_payload("stopped", before)["timestamp"], 0);
}

}  // namespace
}  // namespace quorvel
