// Desktop notifications in the real window against the local stand-in of the cloud: the first
// summary that finishes while the permission is undecided asks for it with the prompt, and once
// the user has chosen Enable there, the summary of a meeting recorded on the meeting screen
// reaches the desktop's notification daemon (a stand-in on the test's session bus).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "e2e/local_cloud_session.hpp"
#include "fakes/notification_daemon.hpp"
#include "fakes/update_feed.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

using namespace std::chrono_literals;

// The prompt's action, on the info toast that carries it.
constexpr const char* kPromptToast = "[data-toast-type=info]";

class NotificationFlow : public LocalCloudSession {
 protected:
  void SetUp() override {
    ASSERT_TRUE(daemon_.ready()) << "another notification daemon owns the test's bus";
    // A data folder of its own: the permission undecided and the prompt never put off.
    program_environment_ = {"XDG_DATA_HOME=" + data_.path()};
    LocalCloudSession::SetUp();
  }

  NotificationDaemon daemon_;
  ScratchDir data_;
};

TEST_F(NotificationFlow, AfterEnableOnThePromptAMeetingsSummaryIsNotified) {
  ASSERT_NO_FATAL_FAILURE(open_the_library());
  EXPECT_EQ(page_value("Notification.permission"), "default");

  // The seeded recording in progress finishes on the dashboard: with the permission undecided,
  // nothing is shown and the prompt asks.
  const std::string prompt_title = text_of(std::string(kPromptToast) + " p");
  ASSERT_EQ(wait_for_page(prompt_title, "Want desktop notifications?", 180s),
            "Want desktop notifications?")
      << "the prompt never came";
  ASSERT_NO_FATAL_FAILURE(click_text(std::string(kPromptToast) + " button", "Enable"));
  EXPECT_EQ(wait_for_page("Notification.permission", "granted"), "granted");
  EXPECT_EQ(page_value("localStorage.getItem('notifications.banner.lastDeferredAt')"), nullptr)
      << "Enable puts nothing off";
  EXPECT_TRUE(daemon_.received().empty()) << "a notification went out before the permission";

  ASSERT_NO_FATAL_FAILURE(open_meeting_screen());
  ASSERT_NO_FATAL_FAILURE(choose_format("wav"));
  // The mix the native recorder uploads is smaller than the loopback file it is made from:
  // three times the floor keeps it past the summary's minimum.
  const auto loopback = record_until("recording_", "_loopback.wav", 3 * kPastTheFloor, 60s);
  ASSERT_TRUE(loopback.has_value());
  click_on("[data-testid=record-button]");
  ASSERT_NO_FATAL_FAILURE(follow_summary_to_done());

  ASSERT_TRUE(daemon_.wait_for(1, 60s)) << "no notification reached the daemon";
  const auto got = daemon_.received();
  EXPECT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].app_name, "Quorvel AI");
  EXPECT_EQ(got[0].summary, "Summary ready");
  EXPECT_TRUE(got[0].body.starts_with("Your recording \"")) << got[0].body;
  EXPECT_TRUE(got[0].body.ends_with("\" has been transcribed and summarised.")) << got[0].body;
  std::printf("notified: %s / %s\n", got[0].summary.c_str(), got[0].body.c_str());
}

}  // namespace
}  // namespace quorvel::test
