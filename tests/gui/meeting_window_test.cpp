// The real window while a meeting records, against the local stand-in, signed in. A close of
// the window goes through the page's unload handler first; a web process that ends is replaced,
// and the reloaded page takes the running recording from the core. (WebDriver ends its session
// when the web process ends and answers leave prompts itself, so what follows a crash and the
// prompt's "stay" are read from the program's log and the recording's file.)
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e/local_cloud_session.hpp"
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
};

TEST_F(MeetingWindow, AClosedWindowAsksThePageWhoseGuardHoldsTheLeave) {
  const fs::path file = start_meeting();
  ASSERT_FALSE(HasFailure());
  const auto app = session_->app_pid();
  ASSERT_TRUE(app.has_value());
  // Notes, after the meeting screen's own handler, whether that handler held the leave.
  auto noted = session_->execute(R"JS(
    window.addEventListener('beforeunload', (e) =>
      console.info('[e2e] unload asked; held=' + (e.defaultPrevented && e.returnValue !== '')));
    return true;
  )JS");
  ASSERT_TRUE(noted.ok) << noted.error;
  ASSERT_TRUE(grows(file));
  const auto recorded = size_of(file);

  ASSERT_GT(request_window_close(*app), 0);
  EXPECT_TRUE(log_says("[e2e] unload asked; held=true")) << "the close did not ask the page";
  // The driver answers leave prompts itself (it accepts them): the window goes, and the
  // program's exit keeps what was recorded.
  EXPECT_TRUE(wait_until([&] { return process_gone(*app); }, 30s));
  EXPECT_GE(size_of(file), recorded);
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
