// The real window while a meeting records, against the local stand-in, signed in. A close of
// the window asks the user first, in the program's own dialog; a web process that ends is
// replaced, and the reloaded page takes the running recording from the core. (WebDriver ends its
// session when the web process ends, so what follows a crash is read from the program's log and
// the recording's file.)
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e/local_cloud_session.hpp"
#include "framework/media.hpp"
#include "platform/process.hpp"
#include "support/process.hpp"
#include "support/window_close.hpp"

namespace quorvel::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr const char* kStatus = "[data-testid=recording-status]";

class MeetingWindow : public LocalCloudSession {
 protected:
  // Signed in, on the meeting screen, recording the computer's sound; answers the file that
  // grows while it records.
  fs::path start_meeting() {
    const auto began = fs::file_time_type::clock::now() - 1s;
    EXPECT_FALSE(sign_in_through_form().empty());
    open_meeting_screen();
    choose_format("wav");
    click_on("[data-testid=record-button]");
    EXPECT_EQ(wait_for_page(text_of(kStatus), "Recording"), "Recording");
    std::optional<fs::path> file;
    EXPECT_TRUE(wait_until(
        [&] {
          file = newest_recording("recording_", "_loopback.wav", began);
          return file && size_of(*file) > 0;
        },
        20s));
    return file.value_or(fs::path());
  }

  bool grows(const fs::path& file) {
    const auto before = size_of(file);
    return wait_until([&] { return size_of(file) > before + 100'000; }, 15s);
  }

  std::string program_log() {
    std::ifstream in(session_->log_path());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool log_says(const std::string& text, std::size_t after = 0) {
    return wait_until([&] { return program_log().find(text, after) != std::string::npos; }, 20s);
  }

  // Waits for the close's prompt and answers it with `key`, as a user does; true once it went.
  static bool answer_close_prompt(pid_t pid, const std::string& key) {
    return answer_dialog(pid, framework::kUnloadPromptRole, key,
                         {.shown = 30s, .gone_after_key = 5s, .in_all = 60s})
        .went;
  }
};

// The close asks in a dialog of the program's own, which WebDriver leaves to the user: "No"
// keeps the window and the recording, on whichever screen it shows; "Yes" lets the window go,
// and the program's exit keeps what was recorded.
TEST_F(MeetingWindow, AClosedWindowAsksFirstWhereverTheRecordingIsShownAndGoesOnlyOnYes) {
  const fs::path file = start_meeting();
  ASSERT_FALSE(HasFailure());
  const auto app = session_->app_pid();
  ASSERT_TRUE(app.has_value());

  ASSERT_GT(request_window_close(*app), 0);
  ASSERT_TRUE(answer_close_prompt(*app, "Escape")) << "the close did not ask";
  EXPECT_TRUE(grows(file)) << "the recording did not go on after \"No\"";
  EXPECT_FALSE(process_gone(*app));
  EXPECT_EQ(wait_for_page(text_of(kStatus), "Recording"), "Recording");

  // Another screen while the recording runs: the close asks there too.
  click_on("header a[href='/dashboard']");
  ASSERT_NO_FATAL_FAILURE(click_text("button", "Stop & Leave"));
  ASSERT_EQ(wait_for_page("location.pathname", "/dashboard"), "/dashboard");
  ASSERT_EQ(wait_for_page(present("header-recording"), false), false);
  // The stop's toast lies over the header's link for a while.
  ASSERT_NO_FATAL_FAILURE(click_once_clickable("header a[href='/meeting']"));
  ASSERT_EQ(wait_for_page(text_of(kStatus), "Ready"), "Ready");
  ASSERT_NO_FATAL_FAILURE(leave_while_starting());
  const auto began = fs::file_time_type::clock::now() - 30s;
  std::optional<fs::path> second;
  ASSERT_TRUE(wait_until(
      [&] {
        second = newest_recording("recording_", "_loopback.wav", began);
        return second && *second != file && size_of(*second) > 0;
      },
      30s));
  ASSERT_GT(request_window_close(*app), 0);
  ASSERT_TRUE(answer_close_prompt(*app, "Escape")) << "the close did not ask on the dashboard";
  EXPECT_TRUE(grows(*second));

  ASSERT_GT(request_window_close(*app), 0);
  ASSERT_TRUE(answer_close_prompt(*app, "alt+y"));
  EXPECT_TRUE(wait_until([&] { return process_gone(*app); }, 30s));
  EXPECT_GT(size_of(*second), 0u);
}

TEST_F(MeetingWindow, AnEndedWebProcessReloadsThePageWhichTakesTheRecordingFromTheCore) {
  const fs::path file = start_meeting();
  ASSERT_FALSE(HasFailure());
  const auto web = session_->app_helpers("WebKitWebProces");
  ASSERT_EQ(web.size(), 1u);
  const std::size_t log_before = program_log().size();
  ASSERT_EQ(::kill(web.front(), SIGKILL), 0);

  // A fresh web process shows the page again, which shows the recording the core still runs.
  EXPECT_TRUE(wait_until(
      [&] {
        const auto now = session_->app_helpers("WebKitWebProces");
        return now.size() == 1 && now.front() != web.front();
      },
      20s));
  EXPECT_TRUE(log_says("the web view's process ended; reloading the page", log_before));
  EXPECT_TRUE(log_says("[recording] the core records: showing its recording", log_before));
  // The meeting was not lost with the page.
  EXPECT_TRUE(grows(file));
}

}  // namespace
}  // namespace quorvel::test
