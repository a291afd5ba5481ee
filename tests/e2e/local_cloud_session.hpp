#pragma once
// The whole program against the local stand-in of the cloud: the stand-in as its own process on
// the port the program was built for, the program built for it driven through WebKitWebDriver,
// and what a failing test needs to be understood (the page's console, a picture of the screen).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"
#include "fakes/local_cloud.hpp"
#include "support/process.hpp"
#include "support/webdriver.hpp"

namespace quorvel::test {

class LocalCloudSession : public ::testing::Test {
 protected:
  // The summary service's recordings.
  static constexpr const char* kRecordingsPath = "/summary-api/api/v1/recordings";
  // The newest seeded recording, first on the dashboard, in no folder
  // (tests/fakes/local_cloud/summary.cpp).
  static constexpr const char* kNewestTitle = "Weekly sync #1";
  static constexpr const char* kNewestId = "rec_1001";

  void SetUp() override;
  void TearDown() override;

  static std::string origin();
  static std::string api(const std::string& service_path);  // origin + service base path

  // Everything the stand-in received so far.
  base::Json received() const;
  // Whether a recorded request is a `method` to exactly `path`.
  static bool is_request(const base::Json& q, const std::string& method, const std::string& path);
  // Polls until a recorded request satisfies `match`; answers it (null on time-out).
  base::Json wait_for_request(const std::function<bool(const base::Json&)>& match,
                              std::chrono::milliseconds timeout) const;
  // Polls a page expression until it yields `expected`; answers the last value seen.
  base::Json wait_for_page(const std::string& expression, const base::Json& expected,
                           std::chrono::milliseconds timeout = std::chrono::seconds(30));
  // Types into the first element matching `css`; fails the test when it cannot.
  void type_into(const std::string& css, const std::string& text);
  void click_on(const std::string& css);
  // Types `text` in place of what the first element matching `css` holds: as many Backspaces as
  // it has characters, then the text (real keys, which the page's forms hear as typing).
  void replace_text(const std::string& css, const std::string& text);
  // Clicks the first element matching `css` once a click there reaches it (a closing dialog's
  // overlay or a toast may cover it for a while).
  void click_once_clickable(const std::string& css);
  // Clicks, through the driver, the first element matching `css` whose trimmed text is `text`,
  // once there is one (the name a user reads where the element has no other).
  void click_text(const std::string& css, const std::string& text);
  // Follows the first link to `path` (the header's, else the side bar's) and waits until the
  // page shows it.
  void go_to(const std::string& path);
  // The value of a page expression now (null when the script fails).
  base::Json page_value(const std::string& expression);

  // Fills the login form, once it is shown, with the demo user's e-mail and `password` in place
  // of what it holds, and submits it.
  void submit_sign_in(const std::string& password);
  // Signs in as the demo user through the login form and waits for the dashboard; answers the
  // bearer the core then holds (empty after a failed assertion).
  std::string sign_in_through_form();
  // The bearer the core holds now (empty, after a failed assertion, when it holds none).
  std::string held_bearer();
  // Signs in through the form and waits until the dashboard lists the seeded recordings, the
  // newest (kNewestTitle) first.
  void open_the_library();
  // Opens the meeting screen through the header's link and waits for its card.
  void open_meeting_screen();
  // Picks the recording format ("wav", "mp4") in the card's settings dialog.
  void choose_format(const std::string& format);
  // The text of the first element matching `css`, or null, as a page expression.
  static std::string text_of(const std::string& css);
  // Whether a toast whose text holds `title` is shown, as a page expression.
  static std::string toast_shown(const std::string& title);
  // Whether an element with the test id is on the page, as a page expression.
  static std::string present(const std::string& testid);
  // Whether a row of the dashboard's list shows this exact title (a row with a status banner
  // shows none), as a page expression.
  static std::string row_titled(const std::string& title);
  // A file's size, 0 when it is not there (yet).
  static std::uint64_t size_of(const std::filesystem::path& file);
  // Where the program puts its recordings ($HOME/Downloads/QuorvelAI/Recordings).
  static std::filesystem::path recordings_folder();
  // The newest file there whose name starts with `prefix` and ends with `suffix`, written at
  // `since` or later, if any.
  static std::optional<std::filesystem::path> newest_recording(
      const std::string& prefix, const std::string& suffix,
      std::filesystem::file_time_type since = {});

  // Past the summary service's 512,000-byte floor, whatever the sources' block timing.
  static constexpr std::uint64_t kPastTheFloor = 800'000;
  // On the meeting screen: presses START and waits until the file the recording writes holds
  // more than `bytes`; answers that file (nothing, after a failed expectation).
  std::optional<std::filesystem::path> record_until(const std::string& prefix,
                                                    const std::string& suffix, std::uint64_t bytes,
                                                    std::chrono::seconds within);
  // On the meeting screen: presses START and, in the same task, follows the header's link to the
  // dashboard, so that the screen is left while the start is under way (which its guard lets
  // go); waits until the dashboard shows and its header tells of the recording that runs.
  void leave_while_starting();
  // After STOP: the card shows the summary's progress, then the completion banner.
  void follow_summary_to_done();

  // Set by a fixture before LocalCloudSession::SetUp: more options for the stand-in, the
  // environment the program starts with ("NAME=value"), the program file to start and its
  // arguments.
  std::vector<std::string> cloud_options_;
  std::vector<std::string> program_environment_;
  std::string program_ = QUORVEL_LOCAL_CLOUD_APP_PATH;
  std::vector<std::string> program_arguments_;
  // SetUp's two steps, for a fixture that reads what the stand-in made before the program
  // starts: the stand-in, then the program.
  void start_cloud();
  // Ends the program, if it runs (it closes as a user closes it), and starts it (again).
  void restart_program();

  std::filesystem::path authority_dir_;
  std::unique_ptr<ChildProcess> cloud_;
  std::unique_ptr<AppSession> session_;
};

}  // namespace quorvel::test
