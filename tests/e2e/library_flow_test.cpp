// The library in the real window against the local stand-in of the cloud, through the screens
// alone: the dashboard follows a summary in progress until it is ready, searches the service,
// retries a failed summary from its banner, files a recording in a new folder and tags one (the
// tag then recoloured in the settings), renames a folder, says when a search finds nothing and
// lists the recordings again once it is cleared, and an audio file chosen on the upload screen,
// or a link given there, is followed to its summary.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "e2e/local_cloud_session.hpp"
#include "fakes/fake_cloud.hpp"
#include "net/http_client.hpp"
#include "platform/process.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

using namespace std::chrono_literals;

// The seeded recordings the flows follow (tests/fakes/local_cloud/summary.cpp).
constexpr const char* kInProgressTitle = "Customer discovery #2";
constexpr const char* kFailedTitle = "Design critique #4";
constexpr const char* kFailedId = "rec_1004";
// A recording without tags: a new tag on it gets the palette's first colour, red.
constexpr const char* kUntaggedTitle = "Pricing review #3";

// How many banners of a status the page shows, as a page expression.
std::string banners(const std::string& status) {
  return "document.querySelectorAll('[data-testid=recording-status-banner][data-status=" + status +
         "]').length";
}

// The titles of the list's rows, as a page expression.
constexpr const char* kRowTitles =
    "[...document.querySelectorAll('[data-testid=recording-row] div.truncate')]"
    ".map((e) => e.textContent)";

class LibraryFlow : public LocalCloudSession {
 protected:
  // Marks the page; the mark survives as long as the page is not loaded again.
  void mark_the_page() {
    auto r = session_->execute("window.__libraryFlowMark = true; return true;");
    ASSERT_TRUE(r.ok) << r.error;
  }
  void expect_the_page_not_reloaded() {
    auto r = session_->execute("return window.__libraryFlowMark === true;");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.value, true) << "the page was loaded again";
  }
  // From now on the stand-in records the requests to `path` at once but answers them only once
  // they are let go.
  void hold_answers(const std::string& path) { ASSERT_NO_FATAL_FAILURE(tell_cloud("hold", path)); }
  void let_answers_go(const std::string& path) {
    ASSERT_NO_FATAL_FAILURE(tell_cloud("release", path));
  }

 private:
  void tell_cloud(const std::string& what, const std::string& path) {
    net::http::Request request;
    request.method = "POST";
    request.url = origin() + "/__local-cloud/" + what;
    request.headers = {{"Content-Type", "application/json"}};
    request.body = Json{{"path", path}}.dump();
    const auto response = net::http::send(request);
    ASSERT_TRUE(response && response->success())
        << what << " " << path << ": " << (response ? response->body : response.error());
  }
};

// The seeded recording in progress shows its banner, and the dashboard, left alone, follows its
// tracking key until the summary is done and the row shows the recording.
TEST_F(LibraryFlow, ARecordingInProgressTurnsReadyWithoutAReload) {
  ASSERT_NO_FATAL_FAILURE(open_the_library());
  ASSERT_NO_FATAL_FAILURE(mark_the_page());
  ASSERT_EQ(wait_for_page(banners("in_progress"), 1, 60s), 1);
  EXPECT_EQ(wait_for_page(row_titled(kInProgressTitle), false, 1s), false);

  EXPECT_EQ(wait_for_page(banners("in_progress"), 0, 120s), 0)
      << "the recording in progress never turned ready on the dashboard";
  EXPECT_EQ(wait_for_page(row_titled(kInProgressTitle), true, 60s), true);
  EXPECT_TRUE(wait_for_request(
                  [](const Json& q) {
                    return q.value("method", "") == "GET" &&
                           q.value("path", "") ==
                               "/summary-api/api/v1/status-tracking/trk_seed_inprogress";
                  },
                  5s)
                  .is_object())
      << "the page never asked for the tracking key's status";
  expect_the_page_not_reloaded();
}

// Typed text becomes the list request's `key`; the list shows what the service found.
TEST_F(LibraryFlow, ASearchAsksTheServiceAndNarrowsTheList) {
  ASSERT_NO_FATAL_FAILURE(open_the_library());
  type_into("input[type=search]", "Pricing");
  const Json asked = wait_for_request(
      [](const Json& q) {
        return q.value("method", "") == "GET" && q.value("path", "").starts_with(kRecordingsPath) &&
               q.value("target", "").find("key=Pricing") != std::string::npos;
      },
      60s);
  ASSERT_TRUE(asked.is_object()) << "no list request with the search key";

  // "Pricing review" is every tenth seeded name: #3, #13 and #23.
  const Json found = Json::array({"Pricing review #3", "Pricing review #13", "Pricing review #23"});
  EXPECT_EQ(wait_for_page(kRowTitles, found, 60s), found);
  EXPECT_EQ(wait_for_page("document.querySelectorAll('[data-testid=recording-row]').length", 3), 3);
}

// A search that finds nothing, in an account with recordings, says so (not the welcome of an
// account without any) and offers to clear it; cleared, the field is empty and the list is back.
TEST_F(LibraryFlow, ASearchThatFindsNothingSaysSoAndClearingItBringsTheRowsBack) {
  constexpr const char* kRowCount =
      "document.querySelectorAll('[data-testid=recording-row]').length";
  constexpr const char* kNoMatch =
      "document.body.innerText.includes('No meetings match your search.')";
  ASSERT_NO_FATAL_FAILURE(open_the_library());
  const Json listed = page_value(kRowCount);
  ASSERT_TRUE(listed.is_number_integer() && listed.get<int>() > 0) << listed.dump();

  type_into("input[type=search]", "Zanzibar");
  ASSERT_TRUE(wait_for_request(
                  [](const Json& q) {
                    return q.value("method", "") == "GET" &&
                           q.value("path", "").starts_with(kRecordingsPath) &&
                           q.value("target", "").find("key=Zanzibar") != std::string::npos;
                  },
                  60s)
                  .is_object())
      << "no list request with the search key";
  EXPECT_EQ(wait_for_page(kNoMatch, true, 60s), true) << "no word that the search found nothing";
  EXPECT_EQ(wait_for_page(kRowCount, 0), 0);
  EXPECT_EQ(page_value("document.body.innerText.includes('Welcome!')"), false)
      << "a search that finds nothing shows the welcome of an empty account";

  ASSERT_NO_FATAL_FAILURE(click_text("button", "Clear search"));
  EXPECT_EQ(wait_for_page("document.querySelector('input[type=search]').value", "", 60s), "");
  EXPECT_EQ(wait_for_page(row_titled(kNewestTitle), true, 60s), true)
      << "the rows never came back after the search was cleared";
  EXPECT_EQ(wait_for_page(kRowCount, listed, 60s), listed);
  EXPECT_EQ(wait_for_page(kNoMatch, false), false);
}

// The demo user's own failed recording offers Retry on its banner; the retry starts a new
// summary, which the dashboard follows until the row shows the recording.
TEST_F(LibraryFlow, AFailedRecordingIsRetriedToReady) {
  ASSERT_NO_FATAL_FAILURE(open_the_library());
  ASSERT_NO_FATAL_FAILURE(mark_the_page());
  const std::string retry =
      "[data-testid=recording-status-banner][data-status=failed] button:not([disabled])";
  // The colleague's failed recording shows its banner without the button.
  ASSERT_EQ(wait_for_page(banners("failed"), 2, 60s), 2);
  ASSERT_EQ(wait_for_page("document.querySelectorAll('" + retry + "').length", 1), 1);
  EXPECT_EQ(wait_for_page(row_titled(kFailedTitle), false, 1s), false);

  click_on(retry);
  const Json retried = wait_for_request(
      [](const Json& q) {
        return q.value("method", "") == "POST" &&
               q.value("path", "") == std::string(kRecordingsPath) + "/" + kFailedId + "/retry";
      },
      60s);
  ASSERT_TRUE(retried.is_object()) << "no retry request for " << kFailedId;
  EXPECT_TRUE(retried["headers"].value("authorization", "").starts_with("Bearer acc_"));

  EXPECT_EQ(wait_for_page(row_titled(kFailedTitle), true, 120s), true)
      << "the retried recording never turned ready on the dashboard";
  EXPECT_EQ(wait_for_page(banners("failed"), 1, 60s), 1);
  expect_the_page_not_reloaded();
}

// The computed background of a tag chip of `hex` (the chips tint their colour), as the page draws
// it, as a page expression.
std::string tint_of(const std::string& hex) {
  // The kit lays a tag's colour at 30 % over the light theme's white surface, opaque.
  return "(() => { const n = parseInt('" + hex.substr(1) +
         "', 16); const c = [n >> 16, (n >> 8) & 255, n & 255].map((v) => "
         "Math.round(0.3 * v + 0.7 * 255)); return `rgb(${c.join(', ')})`; })()";
}

// The computed background of the first list row's chip of the tag `name`, as a page expression.
std::string chip_colour(const std::string& name) {
  const std::string chip =
      "document.querySelector(\"[data-testid=recording-row] span[title='" + name + "']\")";
  return "(" + chip + " ? getComputedStyle(" + chip + ").backgroundColor : null)";
}

// The first recording goes into a folder made from the picker and shows in that folder's group;
// another gets a new tag, whose chip shows the tag's colour, and then the colour the tag is given
// in the settings section.
TEST_F(LibraryFlow, ARecordingIsFiledInANewFolderAndTaggedAndTheTagRecoloured) {
  const std::string folder = "Flow folder";
  const std::string tag = "Flow tag";
  ASSERT_NO_FATAL_FAILURE(open_the_library());

  // The first row's chip of a recording in no folder opens the picker; a folder made there is
  // listed in it, and picking it files the recording.
  click_on("[data-testid=folder-chip-add]");
  click_on("[data-testid=folder-picker-create]");
  type_into("[role=dialog] input[name=name]", folder);
  click_on("[role=dialog] button[type=submit]");
  ASSERT_EQ(wait_for_page("document.querySelectorAll('[role=dialog]').length", 1, 60s), 1);
  const std::string listed_at =
      "[...document.querySelectorAll('[role=dialog] ul li')].findIndex((li) => "
      "li.querySelector('button span')?.textContent === '" +
      folder + "') + 1";
  wait_until([&] { return page_value(listed_at).get<int>() > 0; }, 60s);
  const int position = page_value(listed_at).get<int>();
  ASSERT_GT(position, 0) << "the picker never listed the new folder";
  click_on("[role=dialog] ul li:nth-child(" + std::to_string(position) + ") button");
  const Json made = wait_for_request(
      [&](const Json& q) {
        return q.value("method", "") == "POST" &&
               q.value("path", "") == "/summary-api/api/v1/folders" && q.contains("json") &&
               q["json"].value("name", "") == folder;
      },
      60s);
  EXPECT_TRUE(made.is_object()) << "no folder made";
  ASSERT_EQ(wait_for_page("document.querySelectorAll('[role=dialog]').length", 0, 60s), 0);

  click_once_clickable("button[aria-label='Folder layout']");
  ASSERT_EQ(wait_for_page(present("folder-layout"), true, 60s), true);
  const std::string group_of_the_folder =
      "[...document.querySelectorAll('[data-testid=folder-group]')].some((g) => "
      "g.textContent.includes('" +
      folder + "') && g.textContent.includes('1 meeting'))";
  EXPECT_EQ(wait_for_page(group_of_the_folder, true, 60s), true)
      << "no group of the new folder with one meeting";
  click_once_clickable("button[aria-label='Expand section " + folder + "']");
  const std::string filed =
      "[...document.querySelectorAll('[data-testid=folder-group]')].some((g) => "
      "g.textContent.includes('" +
      folder +
      "') && [...g.querySelectorAll('[data-testid=folder-recording-row]')].some((r) => "
      "r.textContent.includes('" +
      kNewestTitle + "')))";
  EXPECT_EQ(wait_for_page(filed, true, 60s), true) << "the recording is not in its folder's group";

  // A new tag on a recording found by its name, in the palette's first colour.
  click_once_clickable("button[aria-label='List layout']");
  type_into("input[type=search]", kUntaggedTitle);
  const Json only = Json::array({kUntaggedTitle});
  ASSERT_EQ(wait_for_page(kRowTitles, only, 60s), only);
  click_once_clickable("[data-testid=recording-row] button[aria-label='Create tag']");
  click_once_clickable("[data-testid=add-tag-create-new]");
  type_into("[role=dialog] input", tag);
  click_once_clickable("[data-testid=add-tag-submit]");
  const Json red = page_value(tint_of("#E98A9A"));
  const Json green = page_value(tint_of("#DBFE8F"));
  ASSERT_TRUE(red.is_string() && green.is_string());
  ASSERT_NE(red, green) << "the page draws no tint of the tag colours";
  EXPECT_EQ(wait_for_page(chip_colour(tag), red, 60s), red) << "no red chip of the new tag";

  // Recoloured in the settings section, the tag shows its new colour on the recording's chip.
  ASSERT_NO_FATAL_FAILURE(go_to("/settings"));
  ASSERT_NO_FATAL_FAILURE(click_once_clickable("[data-testid='settings-tab-tags']"));
  click_once_clickable("button[aria-label='Change colour for " + tag + "']");
  click_once_clickable("[aria-label='Tag colour'] button[aria-label='green']");
  const Json recoloured = wait_for_request(
      [&](const Json& q) {
        return q.value("method", "") == "PUT" &&
               q.value("path", "").starts_with("/summary-api/api/v1/tags/") && q.contains("json") &&
               q["json"].value("name", "") == tag && q["json"].value("color", "") == "green";
      },
      60s);
  EXPECT_TRUE(recoloured.is_object()) << "no recolour of the tag";
  ASSERT_NO_FATAL_FAILURE(go_to("/dashboard"));
  // The dashboard's screen comes a moment after its address.
  ASSERT_EQ(wait_for_page("document.querySelector('input[type=search]') !== null", true, 60s),
            true);
  type_into("input[type=search]", kUntaggedTitle);
  ASSERT_EQ(wait_for_page(kRowTitles, only, 60s), only);
  EXPECT_EQ(wait_for_page(chip_colour(tag), green, 60s), green)
      << "the chip kept the tag's old colour";
}

// A seeded folder renamed from its group's menu in the folder layout: its group and the chips of
// the recordings filed in it read the new name, there and in the list, and the old name is gone.
TEST_F(LibraryFlow, ARenamedFolderShowsItsNewNameInTheRowsAndTheFolderLayout) {
  // Seeded recordings #2 and #7 are filed in it (tests/fakes/local_cloud/folders_tags.cpp).
  const std::string old_name = "Sales calls";
  const std::string new_name = "Key accounts";
  const std::string filed_title = "Support escalation #7";
  ASSERT_NO_FATAL_FAILURE(open_the_library());
  click_once_clickable("button[aria-label='Folder layout']");
  ASSERT_EQ(wait_for_page(present("folder-layout"), true, 60s), true);
  const auto group_named = [](const std::string& name) {
    return "[...document.querySelectorAll('[data-testid=folder-group] span.font-medium')]"
           ".some((e) => e.textContent === '" +
           name + "')";
  };
  ASSERT_EQ(wait_for_page(group_named(old_name), true, 60s), true);

  click_once_clickable("button[aria-label='Open actions for " + old_name + "']");
  ASSERT_NO_FATAL_FAILURE(click_text("[role=menuitem]", "Rename"));
  ASSERT_EQ(wait_for_page("document.querySelector('[role=dialog] input') !== null", true, 60s),
            true);
  ASSERT_NO_FATAL_FAILURE(replace_text("[role=dialog] input", new_name));
  ASSERT_NO_FATAL_FAILURE(click_text("[role=dialog] button", "Rename"));
  const Json renamed = wait_for_request(
      [&](const Json& q) {
        return q.value("method", "") == "PUT" &&
               q.value("path", "") == "/summary-api/api/v1/folders/fld_sales_01" &&
               q.contains("json") && q["json"].value("name", "") == new_name;
      },
      60s);
  ASSERT_TRUE(renamed.is_object()) << "no rename of the folder";
  EXPECT_EQ(wait_for_page(toast_shown("Folder renamed"), true, 60s), true);

  // The folder layout: the group, and the chip of a recording in it, once expanded.
  EXPECT_EQ(wait_for_page(group_named(new_name), true, 60s), true)
      << "the folder's group kept its old name";
  EXPECT_EQ(wait_for_page(group_named(old_name), false, 5s), false);
  click_once_clickable("button[aria-label='Expand section " + new_name + "']");
  const std::string chip_in_group =
      "[...document.querySelectorAll('[data-testid=folder-recording-row]')].some((r) => "
      "r.textContent.includes('" +
      filed_title + "') && r.querySelector(\"[title='KEY ACCOUNTS']\") !== null)";
  EXPECT_EQ(wait_for_page(chip_in_group, true, 60s), true)
      << "the recording's chip in the group kept the folder's old name";

  // The list: the recording's folder chip, and no chip of the old name anywhere.
  click_once_clickable("button[aria-label='List layout']");
  const std::string chip_in_row =
      "[...document.querySelectorAll('[data-testid=recording-row]')].some((r) => "
      "r.textContent.includes('" +
      filed_title + "') && r.querySelector(\"[title='" + new_name + "']\") !== null)";
  EXPECT_EQ(wait_for_page(chip_in_row, true, 60s), true)
      << "the recording's row kept the folder's old name";
  EXPECT_EQ(wait_for_page("document.querySelector(\"[data-testid=recording-row] [title='" +
                              old_name + "']\") !== null",
                          false, 5s),
            false);
}

// A WAV of a sine chosen in the upload screen's file field is sent as it is; the library shows
// its placeholder, then the recording the service lists, until the summary is done.
TEST_F(LibraryFlow, AnUploadedFileIsFollowedToItsSummary) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("quorvel-library-flow-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  struct Remove {
    std::filesystem::path dir;
    ~Remove() {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  } remove{dir};
  // 30 s of 16-bit mono at 16 kHz: 960,000 bytes, past the service's 512,000-byte floor.
  const auto wav = dir / "flow-sine.wav";
  auto made = platform::run_process(
      {"sox",
       {"-n", "-r", "16000", "-c", "1", "-b", "16", wav.string(), "synth", "30", "sine", "440"}});
  ASSERT_TRUE(made && made->exit.success()) << "sox made no WAV";
  ASSERT_GT(size_of(wav), 512'000u);
  const std::string wav_sha = sha256_file(wav.string());

  ASSERT_NO_FATAL_FAILURE(open_the_library());
  ASSERT_NO_FATAL_FAILURE(go_to("/upload"));
  // The screen comes a moment after its address.
  ASSERT_EQ(wait_for_page(present("upload-file-input"), true, 60s), true);
  const std::string field = session_->find_element("[data-testid=upload-file-input]");
  ASSERT_FALSE(field.empty()) << "no file field";
  auto failed = session_->choose_file(field, wav.string());
  ASSERT_FALSE(failed) << *failed;
  ASSERT_EQ(wait_for_page(text_of("[data-testid=upload-file-name]"), "flow-sine.wav", 60s),
            "flow-sine.wav");
  click_on("[data-testid=upload-file-name] + button");

  const Json sent = wait_for_request(
      [](const Json& q) {
        return q.value("method", "") == "POST" &&
               q.value("path", "") == "/summary-api/api/v1/summary";
      },
      60s);
  ASSERT_TRUE(sent.is_object()) << "no upload of the file";
  bool carries_file = false;
  for (const auto& part : sent["parts"]) {
    carries_file = carries_file || (part.value("filename", "") == "flow-sine.wav" &&
                                    part.value("size", std::uint64_t{0}) == size_of(wav) &&
                                    part.value("sha256", "") == wav_sha);
  }
  EXPECT_TRUE(carries_file) << sent["parts"].dump();

  // The library shows a row for the upload at once (not yet listed, it opens no page), which
  // becomes the listed recording once its summary is done.
  ASSERT_NO_FATAL_FAILURE(go_to("/dashboard"));
  EXPECT_EQ(wait_for_page(toast_shown("Summary completed"), true, 120s), true)
      << "no \"Summary completed\"";
  EXPECT_EQ(wait_for_page(row_titled("flow-sine.wav"), true, 60s), true)
      << "the uploaded recording never showed ready on the dashboard";
}

// A link given on the upload screen has no bytes to count: while the service takes it (its answer
// held here), the busy panel says the recording is being processed, over a full bar. Once the
// service answers, "Link submitted", and the dashboard follows the new recording to its summary.
TEST_F(LibraryFlow, AnUploadedLinkIsProcessingWhileTheServiceTakesItThenFollowedToItsSummary) {
  const std::string link_path = "/summary-api/api/v1/summary/link";
  const std::string link = "https://media.example/flow-talk.mp4";
  // The panel's line, and how much of its track the bar fills, in hundredths.
  constexpr const char* kBusyPanel = R"JS((() => {
    const panel = document.querySelector('[data-testid=upload-busy]');
    if (!panel) return null;
    const bar = panel.querySelector('[data-testid=upload-bar]');
    const track = bar?.parentElement;
    return {
      status: panel.querySelector('[data-testid=upload-status]')?.textContent ?? null,
      filled: bar && track ? Math.round((100 * bar.getBoundingClientRect().width) /
                                        track.getBoundingClientRect().width) : null,
    };
  })())JS";
  ASSERT_NO_FATAL_FAILURE(open_the_library());
  ASSERT_NO_FATAL_FAILURE(hold_answers(link_path));
  ASSERT_NO_FATAL_FAILURE(go_to("/upload"));
  // The screen comes a moment after its address.
  ASSERT_EQ(wait_for_page("document.querySelector('input[type=url]') !== null", true, 60s), true);
  ASSERT_NO_FATAL_FAILURE(type_into("input[type=url]", link));
  ASSERT_NO_FATAL_FAILURE(click_once_clickable("button[aria-label='Upload from URL']"));
  const Json sent =
      wait_for_request([&](const Json& q) { return is_request(q, "POST", link_path); }, 60s);
  ASSERT_TRUE(sent.is_object()) << "no upload of the link";
  EXPECT_EQ(sent.value("json", Json()), (Json{{"link", link}}));

  const Json processing{{"status", "Processing your recording…"}, {"filled", 100}};
  EXPECT_EQ(wait_for_page(kBusyPanel, processing, 60s), processing)
      << "the wait for the service is not shown as processing over a full bar";
  ASSERT_NO_FATAL_FAILURE(let_answers_go(link_path));
  EXPECT_EQ(wait_for_page(toast_shown("Link submitted"), true, 60s), true)
      << "no \"Link submitted\"";
  ASSERT_EQ(wait_for_page(present("upload-busy"), false, 60s), false)
      << "the busy panel stayed after the service answered";

  ASSERT_NO_FATAL_FAILURE(go_to("/dashboard"));
  EXPECT_EQ(wait_for_page(toast_shown("Summary completed"), true, 120s), true)
      << "no \"Summary completed\"";
  EXPECT_EQ(wait_for_page(row_titled(link), true, 60s), true)
      << "the recording of the link never showed ready on the dashboard";
}

}  // namespace
}  // namespace quorvel::test
