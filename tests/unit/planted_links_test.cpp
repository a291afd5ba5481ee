// Links planted in the folders the recorders write to: a ".write_test" link into a file
// elsewhere survives every folder check with its target untouched, and a recordings folder whose
// links lead out of the user's folders is refused before anything is made there.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/files.hpp"
#include "unit/media_test_env.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

namespace fs = std::filesystem;

class PlantedLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    app = make_media_app();
    home = media_test_home();
    // Anything made "outside" the user's folders lands here, where the test can see it.
    outside = home.parent_path() / unique_media_name("quorvel-outside");
    fs::create_directories(outside);
    // The recordings folder is this test's to plant links at; the one of earlier tests waits.
    app_folder = home / "Downloads" / "QuorvelAI";
    moved = home / "Downloads" / unique_media_name("QuorvelAI.moved");
    fs::create_directories(app_folder);
    fs::rename(app_folder, moved);
    // Nothing is recorded: no display, so the screen recorder stops after its folder check.
    if (const char* display = std::getenv("DISPLAY")) display_ = display;
    ::unsetenv("DISPLAY");
  }
  void TearDown() override {
    if (display_) ::setenv("DISPLAY", display_->c_str(), 1);
    fs::remove_all(app_folder);
    fs::rename(moved, app_folder);
    fs::remove_all(outside);
  }

  // Names in `folder` that a probe would have left.
  static std::vector<std::string> probes_left(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(platform::kWriteProbePrefix)) out.push_back(name);
    }
    return out;
  }

  std::shared_ptr<TestApp> app;
  fs::path home;
  fs::path outside;
  fs::path app_folder;
  fs::path moved;
  std::optional<std::string> display_;
};

TEST_F(PlantedLinks, AWriteTestLinkInAProbedFolderLeavesItsTargetAlone) {
  const fs::path recordings = home / "Downloads" / "QuorvelAI" / "Recordings";
  struct Case {
    const char* what;
    fs::path folder;  // where the link is planted (and the check probes)
    std::string command;
    Json args;
  };
  const std::vector<Case> cases = {
      {"audio recordings folder", recordings, "get_default_recording_path", {{"format", "wav"}}},
      {"audio path in Downloads",
       home / "Downloads",
       "prepare_recording_path",
       {{"path", (home / "Downloads" / "talk.wav").string()}}},
      {"audio path in Documents",
       home / "Documents",
       "prepare_recording_path",
       {{"path", (home / "Documents" / "talk.wav").string()}}},
      {"screen take in Downloads",
       home / "Downloads",
       "start_native_screen_audio_recording",
       {{"outputPath", (home / "Downloads" / "take.mp4").string()}, {"options", nullptr}}},
      {"screen take in Documents",
       home / "Documents",
       "start_native_screen_audio_recording",
       {{"outputPath", (home / "Documents" / "take.mp4").string()}, {"options", nullptr}}},
      {"screen take in the recordings folder",
       recordings,
       "start_native_screen_audio_recording",
       {{"outputPath", (recordings / "take.mp4").string()}, {"options", nullptr}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path victim = outside / unique_media_name("victim");
    write_file(victim, "the user's own file");
    fs::create_directories(c.folder);
    const fs::path link = c.folder / ".write_test";
    fs::create_symlink(victim, link);

    auto answer = call_command(app, c.command, c.args);
    // The audio checks pass; the screen recorder gets past its folder check to the display.
    if (c.command == "start_native_screen_audio_recording") {
      EXPECT_EQ(answer.error.find("not writable"), std::string::npos) << answer.error;
    } else {
      EXPECT_TRUE(answer.ok) << answer.error;
    }
    EXPECT_EQ(read_file(victim), "the user's own file");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), victim);
    fs::remove(link);
    EXPECT_EQ(probes_left(c.folder), std::vector<std::string>{});
  }
}

TEST_F(PlantedLinks, ARecordingsFolderLeadingOutOfTheUsersFoldersIsRefused) {
  const fs::path recordings = app_folder / "Recordings";
  struct Case {
    const char* what;
    fs::path target;  // where Downloads/QuorvelAI leads
    bool admitted;
  };
  const std::vector<Case> cases = {
      {"outside the home folder", outside / "QuorvelAI", false},
      {"a hidden folder of home", home / ".cache" / unique_media_name("QuorvelAI"), false},
      {"the user's Documents", home / "Documents" / unique_media_name("QuorvelAI"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::create_directories(c.target);
    fs::create_directory_symlink(c.target, app_folder);
    const std::string refusal = "The recordings folder " + recordings.string() +
                                " leads outside the user's folders (to " +
                                (c.target / "Recordings").string() + "); nothing is saved there";

    auto audio = call_command(app, "get_default_recording_path", {{"format", "wav"}});
    const std::string video_name = unique_media_name("take") + ".webm";
    auto video = call_command(app, "init_video_recording_save", {{"filename", video_name}});
    if (c.admitted) {
      EXPECT_TRUE(audio.ok) << audio.error;
      EXPECT_TRUE(video.ok) << video.error;
      EXPECT_TRUE(fs::exists(c.target / "Recordings" / video_name));
    } else {
      EXPECT_EQ(audio.error, "Invalid path: " + refusal);
      EXPECT_EQ(video.error, "Failed to create recordings directory: " + refusal);
      EXPECT_FALSE(fs::exists(c.target / "Recordings"));
    }
    fs::remove(app_folder);
    fs::remove_all(c.target);
  }
}

}  // namespace
}  // namespace quorvel::test
