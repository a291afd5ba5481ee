// Recording folders, the writable-folder check, output paths, file names, and where the two
// files of a recording go.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <regex>

#include "audio/dual_recorder.hpp"
#include "audio/recording_paths.hpp"
#include "platform/user_paths.hpp"
#include "support/test_app.hpp"

namespace quorvel {
using namespace quorvel::base;
using namespace quorvel::audio;
namespace {

using namespace std::chrono_literals;

// Checks where recordings may be written and what they are called, by calling the path functions
// and then looking at the file system. A case typically passes a path, a recordings folder under
// dir_ and the rule from inside_dir(), then compares the answer and looks at which folders now
// exist. SetUp must have made dir_ before paths are built from it, and TearDown removes the whole
// tree. The file name and capture target cases are plain text tables without the fixture, and the
// last case goes through the command dispatcher instead.
class RecordingPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final letters over the XXXXXX, so this has to be a writable array and not
    // a pointer to a literal.
    char pattern[] = "/tmp/quorvel-paths-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // The user-path rule with this case's folder as the user's own.
  PathRule inside_dir() const {
    // The rule carries its own copy of dir_, so it does not depend on the fixture's member once it
    // has been returned.
    return [dir = dir_](std::string_view path) {
      return platform::FsScope({dir.string() + "/**"}, {}, true).check(path);
    };
  }
  std::filesystem::path dir_;
};

TEST(RecordingsDirectory, IsDownloadsElseDocumentsElseTheRelativeFolder) {
  EXPECT_EQ(recordings_directory_from("/home/u/Downloads", "/home/u/Documents"),
            "/home/u/Downloads/QuorvelAI/Recordings");
  EXPECT_EQ(recordings_directory_from(std::nullopt, "/home/u/Documents"),
            "/home/u/Documents/QuorvelAI/Recordings");
  // With neither folder known the answer is relative, so it depends on the working directory, and
  // it has no QuorvelAI part.
  EXPECT_EQ(recordings_directory_from(std::nullopt, std::nullopt), "./recordings");
}

// The names in a folder.
std::vector<std::string> entries(const std::filesystem::path& folder) {
  std::vector<std::string> out;
  // The iterator does not go into subfolders and gives its entries in no fixed order, so comparing
  // the result directly suits folders with at most one entry.
  for (const auto& e : std::filesystem::directory_iterator(folder))
    out.push_back(e.path().filename().string());
  return out;
}

TEST_F(RecordingPaths, CheckCreatesTheFolderAndLeavesNoProbe) {
  const auto folder = dir_ / "QuorvelAI" / "Recordings";
  ASSERT_TRUE(ensure_writable_directory(folder));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(entries(folder), std::vector<std::string>{});
  // A file under the probe's old fixed name is not the check's: it stays as it was.
  std::ofstream(folder / ".write_test") << "stale content";
  // The folder exists by now, so this also shows that checking it a second time succeeds.
  ASSERT_TRUE(ensure_writable_directory(folder));
  EXPECT_EQ(entries(folder), std::vector<std::string>{".write_test"});
  std::ifstream kept(folder / ".write_test");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "stale content");
}

TEST_F(RecordingPaths, CheckRefusesWithTheRecordersTexts) {
  std::ofstream(dir_ / "file") << "x";
  auto not_dir = ensure_writable_directory(dir_ / "file");
  ASSERT_FALSE(not_dir);
  EXPECT_EQ(not_dir.error(), "Invalid path: Path is not a directory: " + (dir_ / "file").string());

  // A regular file stands where a parent folder is needed, so creating the folder fails, and the
  // system's own text ends the message.
  auto uncreatable = ensure_writable_directory(dir_ / "file" / "sub");
  ASSERT_FALSE(uncreatable);
  EXPECT_EQ(uncreatable.error(), "Failed to create directory: Failed to create directory " +
                                     (dir_ / "file" / "sub").string() + ": Not a directory");

  // Writing is refused even to the superuser on a read-only file system.
  auto unwritable = ensure_writable_directory("/proc/self");
  ASSERT_FALSE(unwritable);
  // The system's reason follows the dash and can differ between machines, so the comparison stops
  // before it.
  EXPECT_TRUE(
      unwritable.error().starts_with("Path not writable: Directory is not writable: /proc/self - "))
      << unwritable.error();
}

TEST_F(RecordingPaths, OutputPathsAreJoinedOntoTheRecordingsFolderUnlessAbsolute) {
  const auto recordings = dir_ / "Downloads" / "QuorvelAI" / "Recordings";
  auto bare = prepare_output_path_in("talk.wav", recordings, inside_dir());
  ASSERT_TRUE(bare) << bare.error();
  EXPECT_EQ(*bare, recordings / "talk.wav");
  EXPECT_TRUE(std::filesystem::is_directory(recordings));
  // Preparing a path makes its folder but not the file.
  EXPECT_FALSE(std::filesystem::exists(*bare));

  auto nested = prepare_output_path_in("2026/may/talk.wav", recordings, inside_dir());
  ASSERT_TRUE(nested);
  EXPECT_EQ(*nested, recordings / "2026/may/talk.wav");
  EXPECT_TRUE(std::filesystem::is_directory(recordings / "2026" / "may"));

  const auto elsewhere = dir_ / "elsewhere";
  // The recordings folder passed here does not exist. That it is still missing afterwards shows
  // that an absolute path does not cause it to be made.
  auto absolute =
      prepare_output_path_in((elsewhere / "talk.wav").string(), dir_ / "untouched", inside_dir());
  ASSERT_TRUE(absolute);
  EXPECT_EQ(*absolute, elsewhere / "talk.wav");
  EXPECT_TRUE(std::filesystem::is_directory(elsewhere));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "untouched"));

  std::ofstream(dir_ / "file") << "x";
  auto under_file =
      prepare_output_path_in((dir_ / "file" / "talk.wav").string(), recordings, inside_dir());
  ASSERT_FALSE(under_file);
  EXPECT_EQ(under_file.error(),
            "Invalid path: Path is not a directory: " + (dir_ / "file").string());
}

TEST_F(RecordingPaths, OutputPathsOutsideTheUsersFoldersAreRefusedBeforeAnythingIsMade) {
  const auto recordings = dir_ / "Downloads" / "QuorvelAI" / "Recordings";
  char pattern[] = "/tmp/quorvel-outside-XXXXXX";
  const std::filesystem::path outside = ::mkdtemp(pattern);
  std::filesystem::create_directories(dir_ / "Downloads");
  // Through this link a path can lie under dir_ by its text and still lead outside, so the rule
  // has to look at where the links go.
  std::filesystem::create_directory_symlink(outside, dir_ / "Downloads" / "link");
  for (const auto& path :
       {std::string("../../../../x/talk.wav"), std::string("../../.config/autostart/x.desktop"),
        (outside / "new" / "talk.wav").string(), (dir_ / "Downloads/link/new/talk.wav").string(),
        (dir_ / ".hidden/talk.wav").string(), std::string("/talk.wav")}) {
    // Four steps up from Downloads/QuorvelAI/Recordings pass dir_ and end in /tmp. Two steps up
    // end in Downloads, still inside dir_, so that path is refused for its hidden .config folder.
    auto refused = prepare_output_path_in(path, recordings, inside_dir());
    ASSERT_FALSE(refused) << path << " gave " << refused->string();
    // The error quotes the path as it was asked for, not the joined or resolved one.
    EXPECT_EQ(refused.error(), "forbidden path: " + path);
  }
  EXPECT_FALSE(std::filesystem::exists(recordings));
  EXPECT_FALSE(std::filesystem::exists(outside / "new"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / ".hidden"));
  EXPECT_FALSE(std::filesystem::exists(dir_ / ".config"));
  std::filesystem::remove_all(outside);
}

TEST_F(RecordingPaths, DefaultRecordingPathCreatesTheFolderAndNamesANewFile) {
  const auto recordings = dir_ / "Downloads" / "QuorvelAI" / "Recordings";
  auto path = default_recording_path_in("WAV", recordings);
  ASSERT_TRUE(path) << path.error();
  EXPECT_EQ(path->parent_path(), recordings);
  // The name holds the current time, so its shape is checked here; RecordingFileName compares the
  // exact text for a fixed time.
  EXPECT_TRUE(std::regex_match(path->filename().string(),
                               std::regex(R"(recording_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.wav)")));
  EXPECT_TRUE(std::filesystem::is_directory(recordings));
  EXPECT_EQ(entries(recordings), std::vector<std::string>{});
}

TEST(RecordingFileName, IsTheUtcTimeAndTheLowerCasedFormat) {
  // 14:11:47 UTC on 14 December 2026.
  const auto when = std::chrono::sys_days{std::chrono::year{2026} / 12 / 14} + 14h + 11min + 47s;
  struct Case {
    const char* format;
    const char* name;
  };
  // The function puts its own dot before the format, so ".wav" gives two dots and an empty format
  // leaves one at the end. Lower-casing reaches beyond ASCII, as Ö shows.
  for (const Case c : {Case{"WAV", "recording_2026-12-14_14-11-47.wav"},
                       Case{".wav", "recording_2026-12-14_14-11-47..wav"},
                       Case{"", "recording_2026-12-14_14-11-47."},
                       Case{"Mp3", "recording_2026-12-14_14-11-47.mp3"},
                       Case{"ÖGG", "recording_2026-12-14_14-11-47.ögg"}}) {
    EXPECT_EQ(recording_file_name_at(c.format, when), c.name);
  }
  // The local time zone plays no part.
  ::setenv("TZ", "Etc/GMT-2", 1);
  ::tzset();
  // In POSIX notation Etc/GMT-2 is two hours ahead of UTC, so a name made from local time would
  // read 16-11-47 here.
  EXPECT_EQ(recording_file_name_at("wav", when), "recording_2026-12-14_14-11-47.wav");
  ::unsetenv("TZ");
  ::tzset();
}

TEST(CaptureTarget, NamesBothFilesAfterTheOutputPathsStem) {
  struct Case {
    const char* output;
    const char* folder;
    const char* stem;
  };
  // One extension is cut: meeting.final.wav keeps meeting.final, and .wav counts as a name without
  // an extension. A path that leaves no usable name, such as an empty one, the root or one ending
  // in two dots, falls back to "recording". So does a name with the byte FF, which cannot occur in
  // UTF-8.
  for (const Case c :
       {Case{"/rec/meeting.wav", "/rec", "meeting"},
        Case{"/rec/meeting.final.wav", "/rec", "meeting.final"}, Case{"meeting.wav", "", "meeting"},
        Case{"./meeting.wav", ".", "meeting"}, Case{"", ".", "recording"},
        Case{"/", ".", "recording"}, Case{"/rec/.wav", "/rec", ".wav"},
        Case{"/rec/noext", "/rec", "noext"}, Case{"/rec/sub/..", "/rec/sub", "recording"},
        Case{"/rec/meeting.wav/", "/rec", "meeting"}, Case{"/meeting.wav", "/", "meeting"},
        Case{"/rec/bad\xFF.wav", "/rec", "recording"}}) {
    const CaptureTarget t = capture_target(c.output);
    EXPECT_EQ(t.folder, c.folder) << c.output;
    EXPECT_EQ(t.stem, c.stem) << c.output;
  }
}

TEST(FolderCommands, AnswerThroughTheDispatcherWithoutTheRecorder) {
  auto app = std::make_shared<test::TestApp>();  // no recorder registered: none is needed
  auto name = test::call_command(app, "generate_recording_filename", {{"format", "WAV"}});
  ASSERT_TRUE(name.ok);
  EXPECT_TRUE(std::regex_match(name.json().get<std::string>(),
                               std::regex(R"(recording_\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.wav)")));
  auto dir = test::call_command(app, "get_default_recordings_directory");
  ASSERT_TRUE(dir.ok);
  // The start of the path depends on the folders of the user who runs the test, so the end is
  // compared.
  EXPECT_TRUE(dir.json().get<std::string>().ends_with("/QuorvelAI/Recordings")) << dir.value;
  EXPECT_EQ(test::call_command(app, "prepare_recording_path", {{"path", "/"}}).error,
            "forbidden path: /");
  EXPECT_EQ(test::call_command(app, "generate_recording_filename").error,
            "invalid args `format` for command `generate_recording_filename`: command "
            "generate_recording_filename missing required key format");
}

}  // namespace
}  // namespace quorvel
