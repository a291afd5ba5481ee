// A recording's detail page and the analytics screen in the real window against the local
// stand-in of the cloud, through the screens alone: a recording opened from the dashboard keeps
// its edited title and card and a hidden section over a reload; its video is downloaded through
// the core's save dialog (answered with real keys), its summary mailed and shown translated; a
// deletion returns to the dashboard; the analytics screen shows the service's figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "e2e/local_cloud_session.hpp"
#include "fakes/fake_cloud.hpp"
#include "fakes/update_feed.hpp"
#include "net/http_client.hpp"
#include "platform/process.hpp"
#include "support/window_close.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

using namespace std::chrono_literals;

// A key point of every finished seeded summary.
constexpr const char* kKeyPoint = "Scope agreed";

constexpr const char* kHeading = "(document.querySelector('h1')?.textContent ?? null)";

// Whether the detail page shows the card `id` (its data-card-id), as a page expression.
std::string card_shown(const std::string& id) {
  return "document.querySelector('section[data-card-id=" + id + "]') !== null";
}

// Whether the card `id` shows `text` anywhere in it, as a page expression.
std::string card_says(const std::string& id, const std::string& text) {
  return "(document.querySelector('section[data-card-id=" + id +
         "]')?.textContent ?? '').includes('" + text + "')";
}

// The texts of every element matching `css`, in page order, as a page expression.
std::string texts_of(const std::string& css) {
  return "[...document.querySelectorAll('" + css + "')].map((e) => e.textContent)";
}

// The names of the entries of a folder.
std::vector<std::string> names_in(const std::filesystem::path& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    out.push_back(e.path().filename().string());
  return out;
}

class DetailFlow : public LocalCloudSession {
 protected:
  // Opens the newest recording from its dashboard row and waits for its page; with
  // `forget_hidden_sections`, first drops what earlier runs hid on it (kept on this computer).
  void open_the_newest_recording(bool forget_hidden_sections = false) {
    ASSERT_NO_FATAL_FAILURE(open_the_library());
    if (forget_hidden_sections) {
      auto r =
          session_->execute("localStorage.removeItem(arguments[0]); return true;",
                            Json::array({std::string("recording_deleted_sections:") + kNewestId}));
      ASSERT_TRUE(r.ok) << r.error;
    }
    // The list may still move under a click (a row above it changing): click again until the
    // page goes.
    const std::string opened = "location.pathname.startsWith('/recordings/')";
    wait_until(
        [&] {
          const std::string row =
              session_->find_element("[data-testid=recording-row] div.truncate");
          if (!row.empty()) (void)session_->click(row);
          return wait_for_page(opened, true, 5s) == true;
        },
        60s);
    ASSERT_EQ(wait_for_page(opened, true, 1s), true) << "the row did not open its recording";
    ASSERT_EQ(wait_for_page(kHeading, kNewestTitle, 60s), kNewestTitle);
    ASSERT_EQ(wait_for_page(card_says("summary", kKeyPoint), true, 60s), true);
    // The mail button comes with the connectors and moves the header's buttons beside it: a
    // click aimed before that lands on a neighbour.
    ASSERT_EQ(wait_for_page("document.querySelector(\"button[aria-label='Email meeting "
                            "summary']\") !== null",
                            true, 60s),
              true);
  }

  // An item of the header's Edit menu; the menu is opened again when a click did not open it.
  void choose_from_edit_menu(const std::string& item) {
    const std::string listed =
        "[...document.querySelectorAll('[role=menuitem]')]"
        ".some((e) => e.textContent.trim() === '" +
        item + "')";
    wait_until(
        [&] {
          if (page_value(listed) != true) {
            const std::string trigger = session_->find_element("button[aria-label=Edit]");
            if (!trigger.empty()) (void)session_->click(trigger);
          }
          return wait_for_page(listed, true, 5s) == true;
        },
        60s);
    ASSERT_NO_FATAL_FAILURE(click_text("[role=menuitem]", item));
  }

  // Real input through the X server.
  static void focus_window(unsigned long window) {
    const auto focused = run_xdotool({"windowfocus", "--sync", std::to_string(window)});
    EXPECT_TRUE(focused) << "xdotool: " << focused.error();
  }

  // Answers the core's save dialog as a user does who takes what it proposes: Return saves
  // under the proposed name where it opened.
  void accept_save_dialog() {
    const auto pid = session_->app_pid();
    ASSERT_TRUE(pid.has_value()) << "the program is not running";
    const auto answer = answer_dialog(*pid, "GtkFileChooserDialog", "Return",
                                      {.shown = 60s, .gone_after_key = 20s, .in_all = 120s});
    for (const auto& failure : answer.input_failures) ADD_FAILURE() << "xdotool: " << failure;
    ASSERT_TRUE(answer.shown) << "no save dialog appeared";
    ASSERT_TRUE(answer.went) << "the save dialog never took the answer";
    // A desktop gives the input focus back to the window below; the page's next dialog was seen
    // not to open in a window left without it.
    const auto window = shown_window_with(*pid, "WM_NAME", "Quorvel AI");
    ASSERT_TRUE(window.has_value()) << "the program's window is not shown";
    focus_window(*window);
  }
};

// Opened from its dashboard row, the newest recording gets a new title and a rewritten summary
// in one screen-wide save that sends those two members alone, and a hidden section; a reload
// shows the saved texts and keeps the section hidden, which the restore list brings back.
TEST_F(DetailFlow, EditsAndAHiddenSectionOutlastAReload) {
  ASSERT_NO_FATAL_FAILURE(open_the_newest_recording(/*forget_hidden_sections=*/true));
  const std::string title = std::string(kNewestTitle) + ", revised";
  const std::string added = " Rewritten in the window.";

  ASSERT_NO_FATAL_FAILURE(choose_from_edit_menu("Edit"));
  ASSERT_EQ(
      wait_for_page("document.querySelector(\"textarea[aria-label='Meeting Title']\") !== null",
                    true, 60s),
      true);
  // Typed text lands at the end of each field.
  type_into("textarea[aria-label='Meeting Title']", ", revised");
  type_into("section[data-card-id=summary] textarea[aria-label=Summary]", added);
  click_on("button[aria-label='Save changes']");

  const std::string recording_path = std::string(kRecordingsPath) + "/" + kNewestId;
  const Json put =
      wait_for_request([&](const Json& q) { return is_request(q, "PUT", recording_path); }, 60s);
  ASSERT_TRUE(put.is_object()) << "no update of the recording";
  ASSERT_TRUE(put.contains("json") && put["json"].is_object()) << put.dump();
  std::set<std::string> members;
  for (const auto& [name, value] : put["json"].items()) members.insert(name);
  EXPECT_EQ(members, (std::set<std::string>{"name", "description"})) << put["json"].dump();
  EXPECT_EQ(put["json"].value("name", ""), title);
  EXPECT_TRUE(put["json"].value("description", "").ends_with(added)) << put["json"].dump();
  EXPECT_EQ(wait_for_page(kHeading, title, 60s), title) << "the page left editing without it";

  ASSERT_NO_FATAL_FAILURE(choose_from_edit_menu("Delete Sections"));
  click_once_clickable("section[data-card-id=conclusions] button[aria-label='Delete section']");
  ASSERT_EQ(wait_for_page(card_shown("conclusions"), false, 60s), false);
  click_once_clickable("button[aria-label='Confirm section deletions']");
  ASSERT_EQ(wait_for_page("document.querySelector(\"button[aria-label='Confirm section "
                          "deletions']\") === null",
                          true, 60s),
            true);

  auto reloaded = session_->execute("location.reload(); return true;");
  ASSERT_TRUE(reloaded.ok) << reloaded.error;
  EXPECT_EQ(wait_for_page(kHeading, title, 60s), title) << "the reload lost the title";
  EXPECT_EQ(wait_for_page(card_says("summary", added.substr(1)), true, 60s), true)
      << "the reload lost the summary";
  EXPECT_EQ(wait_for_page(card_shown("video"), true, 60s), true);
  EXPECT_EQ(wait_for_page(card_shown("conclusions"), false, 1s), false)
      << "the hidden section came back with the reload";

  click_text("button", "Add Sections");
  click_text("[role=menuitem]", "Conclusions");
  EXPECT_EQ(wait_for_page(card_shown("conclusions"), true, 60s), true)
      << "the restore list did not bring the section back";
}

// The video card's download asks where through the core's save dialog, which opens in Downloads
// proposing the recording's name with the extension of what its address serves (the stand-in's
// media is a WAV), and leaves there exactly the stand-in's bytes, nothing beside them, saying
// which folder it went to; the summary goes by mail through the one mail connector that works;
// a translation shows the stand-in's translated texts.
TEST_F(DetailFlow, TheVideoIsDownloadedTheSummaryMailedAndShownTranslated) {
  const std::filesystem::path downloads = recordings_folder().parent_path().parent_path();
  const std::filesystem::path file = downloads / (std::string(kNewestTitle) + ".wav");
  std::error_code ec;
  std::filesystem::remove(file, ec);  // an earlier run's: the dialog would ask to replace it
  const std::vector<std::string> before = names_in(downloads);
  ASSERT_NO_FATAL_FAILURE(open_the_newest_recording());

  click_once_clickable("section[data-card-id=video] button[aria-label='Download video']");
  ASSERT_NO_FATAL_FAILURE(accept_save_dialog());
  EXPECT_EQ(wait_for_page(toast_shown("Download Complete"), true, 60s), true)
      << "no \"Download Complete\"";
  EXPECT_EQ(wait_for_page(toast_shown("Video downloaded successfully to " + downloads.string()),
                          true, 5s),
            true)
      << "the toast does not name " << downloads;
  ASSERT_TRUE(wait_until([&] { return size_of(file) > 0; }, 60s))
      << "nothing at " << file << "; in Downloads: " << Json(names_in(downloads)).dump();
  std::vector<std::string> expected = before;
  expected.push_back(file.filename().string());
  std::vector<std::string> after = names_in(downloads);
  std::sort(expected.begin(), expected.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, expected) << "a file left beside";

  // The stand-in's bytes, read here over the media address the core was given.
  const Json media = wait_for_request(
      [](const Json& q) {
        return q.value("method", "") == "GET" && q.value("path", "").starts_with("/media/");
      },
      5s);
  ASSERT_TRUE(media.is_object()) << "nothing asked for the media";
  net::http::Request request;
  request.url = origin() + media.value("target", "");
  auto bytes = net::http::send(request);
  ASSERT_TRUE(bytes && bytes->success()) << "the stand-in gave no media";
  ASSERT_FALSE(bytes->body.empty());
  EXPECT_EQ(sha256_file(file.string()), sha256_hex(bytes->body))
      << "the downloaded file differs from the stand-in's";
  std::filesystem::remove(file, ec);

  // Gmail needs reconnecting: the dialog sends through the other connector without asking.
  click_once_clickable("button[aria-label='Email meeting summary']");
  ASSERT_EQ(
      wait_for_page("document.querySelector('[role=dialog] input[name=to]') !== null", true, 60s),
      true);
  type_into("[role=dialog] input[name=to]", "ada@example.com");
  click_once_clickable("[role=dialog] button[type=submit]:not([disabled])");
  const Json mail = wait_for_request(
      [](const Json& q) {
        return q.value("method", "") == "POST" &&
               q.value("path", "").ends_with("/integrations/outlook_email/send");
      },
      60s);
  ASSERT_TRUE(mail.is_object()) << "no mail sent through outlook_email";
  ASSERT_TRUE(mail.contains("json")) << mail.dump();
  EXPECT_EQ(mail["json"]["to"], Json::array({"ada@example.com"}));
  EXPECT_EQ(mail["json"].value("subject", ""), std::string("Meeting summary: ") + kNewestTitle);
  const std::string html = mail["json"].value("html", "");
  EXPECT_NE(html.find(std::string("Meeting: ") + kNewestTitle), std::string::npos) << html;
  EXPECT_NE(html.find(kKeyPoint), std::string::npos) << html;
  EXPECT_NE(html.find("<br"), std::string::npos) << "the body's lines are not kept: " << html;
  EXPECT_EQ(wait_for_page(toast_shown("Email sent."), true, 60s), true);
  for (const auto& q : received()) {
    EXPECT_FALSE(q.value("path", "").ends_with("/gmail/send")) << "a mail went through gmail";
  }

  type_into("[data-testid=translate-select] input", "French\xEE\x80\x87");  // U+E007: Enter
  const std::string marked = std::string("[fr] ") + kKeyPoint;
  EXPECT_EQ(wait_for_page(card_says("summary", marked), true, 60s), true)
      << "the summary never showed the translation";
  EXPECT_EQ(wait_for_page(card_says("conclusions", "[fr] Proceed as planned"), true, 60s), true);
  EXPECT_TRUE(wait_for_request(
                  [](const Json& q) {
                    return q.value("method", "") == "GET" &&
                           q.value("path", "")
                               .starts_with("/summary-api/api/v1/public/recording-translation/") &&
                           q.value("path", "").ends_with("/fr");
                  },
                  5s)
                  .is_object());
}

// Deleting the recording from its page, once confirmed, returns to the dashboard, which no longer
// lists it.
TEST_F(DetailFlow, ADeletedRecordingLeavesTheDashboard) {
  ASSERT_NO_FATAL_FAILURE(open_the_newest_recording());
  click_once_clickable("button[aria-label='Delete recording']");
  click_text("[role=dialog] button", "Delete");
  const std::string recording_path = std::string(kRecordingsPath) + "/" + kNewestId;
  EXPECT_TRUE(
      wait_for_request([&](const Json& q) { return is_request(q, "DELETE", recording_path); }, 60s)
          .is_object())
      << "no deletion asked for";
  ASSERT_EQ(wait_for_page("location.pathname", "/dashboard", 60s), "/dashboard");
  EXPECT_EQ(wait_for_page(toast_shown("Recording deleted successfully"), true, 60s), true);
  // The list is there (the next recording shows) without the deleted one.
  EXPECT_EQ(wait_for_page(row_titled("Pricing review #3"), true, 60s), true);
  EXPECT_EQ(wait_for_page(row_titled(kNewestTitle), false, 60s), false)
      << "the deleted recording is still listed";
}

// The analytics screen shows the stand-in's plan, its usage and the at-a-glance figures.
TEST_F(DetailFlow, TheAnalyticsScreenShowsThePlanUsageAndFigures) {
  ASSERT_NO_FATAL_FAILURE(open_the_library());
  ASSERT_NO_FATAL_FAILURE(go_to("/analytics"));
  ASSERT_EQ(wait_for_page(text_of("[data-testid=page-title]"), "Your Insights", 60s),
            "Your Insights");
  const Json plan = wait_for_page(
      "(document.querySelector('[data-testid=plan-line]')?.textContent ?? '')"
      ".startsWith('Pro · monthly · resets ')",
      true, 60s);
  EXPECT_EQ(plan, true) << page_value(text_of("[data-testid=plan-line]")).dump();
  const Json usage = Json::array({"3", "28 / 100"});
  EXPECT_EQ(wait_for_page(texts_of("[data-testid=usage-value]"), usage, 60s), usage);
  // Hours covered, meetings, action items and the streak, each as the service counted them.
  const Json figures = Json::array({"9.5", "12", "41", "3"});
  EXPECT_EQ(wait_for_page(texts_of("[data-testid=stat-value]"), figures, 60s), figures);
  const Json details = Json::array({"14.2 h all-time · across 12 recordings", "+8.5% vs last week",
                                    "1.5 per meeting · 64% of meetings", "best ever: 6 weeks"});
  EXPECT_EQ(wait_for_page(texts_of("[data-testid=stat-detail]"), details, 60s), details);
  for (const char* path : {"/insights-api/api/v1/insights/me", "/insights-api/api/v1/usage/me"}) {
    EXPECT_TRUE(
        wait_for_request([&](const Json& q) { return is_request(q, "GET", path); }, 5s).is_object())
        << "no request for " << path;
  }
}

}  // namespace
}  // namespace quorvel::test
