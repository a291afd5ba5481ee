// An update in the real window against the local stand-in of the cloud: a copy of the program in
// a folder of its own is offered 2.0.1 by the stand-in's signed feed, installs it through the
// banner with its progress shown, and then says that a restart finishes it; the copy's file then
// holds the served bytes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/utsname.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/local_cloud_session.hpp"
#include "fakes/update_feed.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr const char* kFeedPath = "/en/download/desktop-app/updates/linux/";
constexpr const char* kBanner = "[data-testid=update-banner]";

// Keeps every text the banner shows, in order, from now on (window.__bannerTexts).
constexpr const char* kWatchTheBanner = R"JS(
window.__bannerTexts = [];
const note = () => {
  const banner = document.querySelector(arguments[0]);
  const text = banner ? banner.innerText : "";
  const seen = window.__bannerTexts;
  if (text && seen[seen.length - 1] !== text) seen.push(text);
};
new MutationObserver(note).observe(document.body,
  { subtree: true, childList: true, characterData: true, attributes: true });
note();
return true;)JS";

// The percentages of the "Installing… N%" lines among the banner's texts.
std::vector<int> installing_percentages(const Json& texts) {
  constexpr std::string_view kLine = "Installing… ";
  std::vector<int> out;
  for (const auto& t : texts) {
    const std::string text = t.get<std::string>();
    const auto at = text.find(kLine);
    if (at == std::string::npos) continue;
    const char* first = text.data() + at + kLine.size();
    int percent = 0;
    if (std::from_chars(first, text.data() + text.size(), percent).ec == std::errc()) {
      out.push_back(percent);
    }
  }
  return out;
}

class UpdateFlow : public LocalCloudSession {
 protected:
  void SetUp() override {
    // A release of a few megabytes, so that the download takes many chunks.
    release_ = "#!/bin/sh\necho 'Quorvel AI 2.0.1'\n" + std::string(6'000'000, '#') + "\n";
    write_bytes(dir_.file("release"), release_);
    cloud_options_ = {"--update-key-file", dir_.file("update.pub"), "--update-version", "2.0.1",
                      "--update-file",     dir_.file("release")};
    // The update replaces the program it runs from: a copy, never the build's.
    fs::create_directories(dir_.file("bin"));
    program_ = dir_.file("bin/quorvel-ai-local-cloud");
    fs::copy_file(QUORVEL_LOCAL_CLOUD_APP_PATH, program_);
    // The stand-in makes its signing key as it starts and writes the public half before it
    // says it is ready: the program is told the key after that.
    ASSERT_NO_FATAL_FAILURE(start_cloud());
    const std::string key = file_bytes(dir_.file("update.pub"));
    ASSERT_FALSE(key.empty()) << "the stand-in wrote no update key";
    program_environment_ = {
        "XDG_DATA_HOME=" + dir_.file("data"),
        std::string("QUORVEL_UPDATE_FEED=") + origin() + kFeedPath + "latest.json",
        "QUORVEL_UPDATE_PUBKEY=" + key};
    ASSERT_NO_FATAL_FAILURE(restart_program());
  }

  static std::string machine() {
    struct ::utsname u {};
    return ::uname(&u) == 0 ? u.machine : "x86_64";
  }

  ScratchDir dir_;
  std::string release_;
};

TEST_F(UpdateFlow, TheBannerInstallsTheOfferedReleaseWithProgressAndAsksForARestart) {
  // The first check runs a moment after the start, on whatever screen is shown.
  ASSERT_EQ(wait_for_page(text_of(std::string(kBanner) + " p + p"),
                          "Version 2.0.1 is ready to install.", 90s),
            "Version 2.0.1 is ready to install.")
      << "the banner never offered 2.0.1";
  EXPECT_EQ(page_value(text_of(std::string(kBanner) + " p")), "Update available");
  auto watched = session_->execute(kWatchTheBanner, Json::array({kBanner}));
  ASSERT_TRUE(watched.ok) << watched.error;
  ASSERT_NO_FATAL_FAILURE(click_text(std::string(kBanner) + " button", "Install now"));

  ASSERT_EQ(wait_for_page(text_of(std::string(kBanner) + " p"), "Update installed", 120s),
            "Update installed");
  EXPECT_EQ(page_value(text_of(std::string(kBanner) + " p + p")),
            "Version 2.0.1 is installed. Restart Quorvel AI to finish the update.");
  EXPECT_EQ(page_value("document.querySelectorAll('" + std::string(kBanner) +
                       " [role=progressbar]')"
                       ".length"),
            0);

  // Progress shown on the way: some share between none and all, never going back.
  const Json texts = page_value("window.__bannerTexts");
  const auto percentages = installing_percentages(texts);
  ASSERT_FALSE(percentages.empty()) << texts.dump();
  bool between = false;
  for (std::size_t i = 0; i < percentages.size(); ++i) {
    between = between || (percentages[i] > 0 && percentages[i] < 100);
    if (i > 0) {
      EXPECT_GE(percentages[i], percentages[i - 1]) << texts.dump();
    }
  }
  EXPECT_TRUE(between) << "no progress between 0 and 100 %: " << texts.dump();
  std::printf("measured: the banner showed %zu progress steps of a %zu-byte release\n",
              percentages.size(), release_.size());

  // The copy holds exactly what the stand-in served, still executable.
  EXPECT_TRUE(wait_for_request(
                  [&](const Json& q) {
                    return q.value("method", "") == "GET" &&
                           q.value("path", "") ==
                               std::string(kFeedPath) + "quorvel-ai-" + machine();
                  },
                  5s)
                  .is_object())
      << "the release was never downloaded from the stand-in";
  EXPECT_TRUE(file_bytes(program_) == release_) << "the copy does not hold the served release";
  struct ::stat st {};
  ASSERT_EQ(::stat(program_.c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IXUSR);
}

}  // namespace
}  // namespace quorvel::test
