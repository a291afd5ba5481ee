// The rule for paths from the page: inside the user's folders, judged after "..", symlinks and
// the leading-dot rule; the same rule for every subsystem through check_user_path.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/user_paths.hpp"

namespace quorvel::test {
namespace {

namespace fs = std::filesystem;
using platform::check_user_path;
using platform::FsScope;
using platform::UserFolders;

const std::vector<std::string> kFsPatterns = {"$DOWNLOAD/**", "$HOME/**", "$DOCUMENT/**"};

// A home folder of its own: /tmp/…/root/home with Downloads and Documents, a hidden folder,
// and folders outside the home.
class FsScopeTest : public ::testing::Test {
 protected:
  // Each test gets a tree of its own, since several of them add files or links. mkdtemp writes the
  // final name over the X's in the string itself, so root may be set from pattern only after the
  // call. A failed assertion here keeps the test body from running.
  void SetUp() override {
    std::string pattern = "/tmp/quorvel-scope-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
    home = root / "home";
    fs::create_directories(home / "Downloads");
    fs::create_directories(home / "Documents" / "notes");
    fs::create_directories(home / ".ssh");
    fs::create_directories(root / "etc");
    std::ofstream(root / "etc" / "passwd") << "root:x:0:0\n";
    std::ofstream(home / "Documents" / "plan.txt") << "plan\n";
    std::ofstream(home / ".ssh" / "id_ed25519") << "secret\n";
    // The links lead to the kinds of place a resolved path can end in: "keys" to a hidden folder,
    // "notes-link" to an admitted folder, "system" out of the home, and "key.txt" to a single
    // hidden file. A check on the spelled path alone would admit them all.
    fs::create_directory_symlink(home / ".ssh", home / "Downloads" / "keys");
    fs::create_directory_symlink(home / "Documents" / "notes", home / "Downloads" / "notes-link");
    fs::create_directory_symlink(root / "etc", home / "Documents" / "system");
    fs::create_symlink(home / ".ssh" / "id_ed25519", home / "Documents" / "key.txt");
  }
  // remove_all deletes a symlink itself and does not descend into its target, so the links in the
  // tree do no harm here.
  void TearDown() override { fs::remove_all(root); }

  // With literal_dot true a hidden component below the folder is refused; false lifts that rule
  // and no other.
  FsScope scope(bool literal_dot = true) const {
    return FsScope(
        kFsPatterns,
        UserFolders{.home = home, .download = home / "Downloads", .document = home / "Documents"},
        literal_dot);
  }

  // The home is one level below root, so a test can put things outside the user's folders and
  // TearDown still removes them.
  fs::path root, home;
};

// A path need not exist to be admitted: new-video.mp4 and the QuorvelAI folder are never created,
// yet both resolve. The part that does exist is followed through its links, so
// notes-link/today.txt comes out under Documents/notes.
TEST_F(FsScopeTest, PathsAreResolvedBeforeTheyAreChecked) {
  const std::string h = home.string();
  struct Case {
    std::string path;
    std::optional<fs::path> resolved;  // nothing: refused
  };
  const Case cases[] = {
      {h + "/Documents/plan.txt", home / "Documents" / "plan.txt"},
      {h + "/Downloads/new-video.mp4", home / "Downloads" / "new-video.mp4"},
      {h + "/Downloads/QuorvelAI/Recordings/x.wav", home / "Downloads/QuorvelAI/Recordings/x.wav"},
      {h + "/Documents/./notes/../plan.txt", home / "Documents" / "plan.txt"},
      {h + "/Downloads/notes-link/today.txt", home / "Documents" / "notes" / "today.txt"},
      {h + "/a-file-in-home", home / "a-file-in-home"},
      {h, home},
      // Out of the folders.
      {h + "/../etc/passwd", std::nullopt},
      {h + "/Downloads/../../etc/passwd", std::nullopt},
      {h + "/Documents/system/passwd", std::nullopt},
      {h + "/nowhere/../../etc/passwd", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"/", std::nullopt},
      // Hidden components, spelled or reached.
      {h + "/.ssh/x", std::nullopt},
      {h + "/.ssh/id_ed25519", std::nullopt},
      {h + "/.config/quorvel/settings.json", std::nullopt},
      {h + "/Documents/.hidden/file.txt", std::nullopt},
      {h + "/Documents/.profile", std::nullopt},
      {h + "/Downloads/keys/id_ed25519", std::nullopt},
      {h + "/Downloads/keys/new-file", std::nullopt},
      {h + "/Downloads/keys", std::nullopt},
      {h + "/Documents/key.txt", std::nullopt},
      // The system would read it only up to the NUL.
      {h + "/Downloads/nul" + std::string(1, '\0') + ".txt", std::nullopt},
      // Not absolute.
      {"Documents/plan.txt", std::nullopt},
      {"", std::nullopt},
  };
  const FsScope s = scope();
  for (const auto& c : cases) {
    auto verdict = s.check(c.path);
    if (c.resolved) {
      ASSERT_TRUE(verdict) << c.path << ": " << verdict.error();
      // The caller gets the resolved path, not the one it passed in:
      // "/Documents/./notes/../plan.txt" comes back as Documents/plan.txt.
      EXPECT_EQ(*verdict, *c.resolved) << c.path;
    } else {
      ASSERT_FALSE(verdict) << c.path << " resolved to " << verdict->string();
      // The error repeats the path as it was spelled, so a refusal does not tell where a link
      // leads. Both sides are std::string, so the case with a NUL is compared in full, past the
      // NUL.
      EXPECT_EQ(verdict.error(), "forbidden path: " + c.path);
    }
  }
}

// A file the core is to read: the path rule first, then a regular file only, so a reader can
// never wait for ever on a FIFO or read a device without end.
TEST_F(FsScopeTest, FilesToReadMustBeRegularFilesInsideTheFolders) {
  using platform::UserFileFault;
  // Opening a FIFO for reading blocks until a writer comes, and this one has none. A check that
  // opened the file that way would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo((home / "Downloads" / "pipe.wav").c_str(), 0600), 0);
  fs::create_symlink(home / "Downloads" / "pipe.wav", home / "Documents" / "pipe-link.wav");
  fs::create_symlink(home / "Documents" / "plan.txt", home / "Downloads" / "plan-link.txt");
  // The target would lie in the home folder, so the path rule has no objection; the refusal comes
  // from the file's kind, and differs from the one for a name that does not exist at all.
  fs::create_symlink(home / "gone.wav", home / "Downloads" / "dangling.wav");
  const std::string h = home.string();
  struct Case {
    std::string path;
    std::optional<fs::path> resolved;  // else refused
    // Read only for refused paths. The admitted rows fill it with {}, which is just the enum's
    // zero value and is never compared.
    UserFileFault fault = UserFileFault::forbidden;
    std::string text;
  };
  const Case cases[] = {
      {h + "/Documents/plan.txt", home / "Documents" / "plan.txt", {}, {}},
      {h + "/Downloads/plan-link.txt", home / "Documents" / "plan.txt", {}, {}},
      {h + "/Downloads/none.wav", std::nullopt, UserFileFault::missing,
       "File does not exist: " + h + "/Downloads/none.wav"},
      {h + "/Downloads/pipe.wav", std::nullopt, UserFileFault::not_regular,
       "Not a regular file: " + h + "/Downloads/pipe.wav is a FIFO"},
      {h + "/Documents/pipe-link.wav", std::nullopt, UserFileFault::not_regular,
       "Not a regular file: " + h + "/Documents/pipe-link.wav is a FIFO"},
      {h + "/Documents/notes", std::nullopt, UserFileFault::not_regular,
       "Not a regular file: " + h + "/Documents/notes is a folder"},
      {h + "/Downloads/dangling.wav", std::nullopt, UserFileFault::not_regular,
       "Not a regular file: " + h + "/Downloads/dangling.wav is a link to nothing"},
      {h + "/.ssh/id_ed25519", std::nullopt, UserFileFault::forbidden,
       "forbidden path: " + h + "/.ssh/id_ed25519"},
      {h + "/Documents/key.txt", std::nullopt, UserFileFault::forbidden,
       "forbidden path: " + h + "/Documents/key.txt"},
      {(root / "etc" / "passwd").string(), std::nullopt, UserFileFault::forbidden,
       "forbidden path: " + (root / "etc" / "passwd").string()},
      {"/dev/zero", std::nullopt, UserFileFault::forbidden, "forbidden path: /dev/zero"},
  };
  const FsScope s = scope();
  for (const auto& c : cases) {
    // The order of the two rules shows in the faults: /dev/zero is "forbidden" here, since it lies
    // outside the folders, and its being a device is not mentioned. Only the scope below, which
    // admits /dev, gets as far as the kind of file.
    auto verdict = s.check_file(c.path);
    if (c.resolved) {
      ASSERT_TRUE(verdict) << c.path << ": " << verdict.error().text;
      EXPECT_EQ(*verdict, *c.resolved) << c.path;
    } else {
      ASSERT_FALSE(verdict) << c.path << " resolved to " << verdict->string();
      EXPECT_EQ(verdict.error().fault, c.fault) << c.path;
      EXPECT_EQ(verdict.error().text, c.text);
    }
  }

  // A device inside the folders (here a scope whose home is /dev) is refused as one.
  const FsScope devices(
      {"$HOME/**"}, UserFolders{.home = "/dev", .download = std::nullopt, .document = std::nullopt},
      true);
  auto zero = devices.check_file("/dev/zero");
  ASSERT_FALSE(zero);
  EXPECT_EQ(zero.error().fault, UserFileFault::not_regular);
  EXPECT_EQ(zero.error().text, "Not a regular file: /dev/zero is a device");
}

// Dropping the dot rule does not widen the folders: "/../etc/passwd" still resolves to a place
// outside the home and is refused.
TEST_F(FsScopeTest, WithoutTheLeadingDotRuleHiddenFoldersOfHomeAreReached) {
  EXPECT_TRUE(scope(false).check(home.string() + "/.ssh/x"));
  EXPECT_FALSE(scope(false).check(home.string() + "/../etc/passwd"));
}

TEST_F(FsScopeTest, ADotSpelledByTheFolderItselfIsNotHidden) {
  // The folder's own path may hold a dot component; only what lies below it counts.
  fs::create_directories(root / ".data" / "Downloads");
  // Only the download folder is granted, so ".data/other.txt" is refused for lying beside that
  // folder, while ".data/Downloads/file.txt" passes although its full path holds a dot component.
  FsScope s(
      {"$DOWNLOAD/**"},
      UserFolders{
          .home = std::nullopt, .download = root / ".data" / "Downloads", .document = std::nullopt},
      true);
  EXPECT_TRUE(s.check((root / ".data/Downloads/file.txt").string()));
  EXPECT_FALSE(s.check((root / ".data/other.txt").string()));
}

TEST_F(FsScopeTest, PickedLocationsAreAdmittedExactly) {
  FsScope s = scope();
  const auto picked = root / "elsewhere.mp4";
  EXPECT_FALSE(s.check(picked.string()));
  // The picked file lies outside the home and is never created, so nothing but this call can admit
  // it. The grant is for that one path: the longer name "elsewhere.mp4.bak" and other files under
  // root stay refused.
  s.allow_exact(picked);
  EXPECT_TRUE(s.check(picked.string()));
  EXPECT_FALSE(s.check((root / "elsewhere.mp4.bak").string()));
  EXPECT_FALSE(s.check((root / "etc" / "passwd").string()));
}

TEST_F(FsScopeTest, AFolderThatCannotBeFoundGrantsNothing) {
  FsScope s(kFsPatterns,
            UserFolders{.home = home, .download = std::nullopt, .document = std::nullopt}, true);
  EXPECT_TRUE(s.check((home / "Documents" / "plan.txt").string()));
  FsScope none(kFsPatterns, UserFolders{}, true);
  EXPECT_FALSE(none.check((home / "Documents" / "plan.txt").string()));
}

// The fixed rule, on the folders of a home of its own; true when every case holds.
bool user_paths_hold_in_a_fresh_home() {
  // Arrays rather than string literals, because mkdtemp writes the final name into its argument.
  char home_pattern[] = "/tmp/quorvel-home-XXXXXX";
  char outside_pattern[] = "/tmp/quorvel-outside-XXXXXX";
  const fs::path home = ::mkdtemp(home_pattern);
  const fs::path outside = ::mkdtemp(outside_pattern);
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
  // HOME and XDG_CONFIG_HOME are set before the first check_user_path call below; set later, they
  // could miss the one time the folders are read. Documents is left uncreated, and a path below it
  // must be admitted all the same.
  fs::create_directories(home / "Downloads" / "QuorvelAI" / "Recordings");
  fs::create_directories(home / ".config" / "autostart");
  fs::create_directory_symlink(outside, home / "Downloads" / "elsewhere");

  const std::string h = home.string();
  const std::string recordings = h + "/Downloads/QuorvelAI/Recordings";
  const std::pair<std::string, fs::path> admitted[] = {
      {recordings + "/meeting.wav", fs::path(recordings) / "meeting.wav"},
      {h + "/Documents/new/take.wav", home / "Documents/new/take.wav"},
      {recordings + "/../Recordings/./a.wav", fs::path(recordings) / "a.wav"},
      {h + "/notes.txt", home / "notes.txt"},
  };
  // The first path climbs six levels from a folder five deep, and ".." at the root stays there, so
  // it ends at /tmp/x.wav. In "elsewhere/../x.wav" the link is followed before the "..", which
  // again gives /tmp/x.wav; cancelling the two as text would give Downloads/x.wav and admit it.
  const std::string refused[] = {
      recordings + "/../../../../../../tmp/x.wav",
      h + "/.config/autostart/evil.desktop",
      h + "/Downloads/elsewhere/x.wav",
      h + "/Downloads/elsewhere/../x.wav",
      "/etc/x.wav",
      outside.string() + "/x.wav",
      "recordings/x.wav",
      "../x.wav",
      "",
  };
  // Failures are printed and gathered in a flag, as this runs in a child process whose gtest
  // failures do not reach the parent. A failed case does not stop the loop, so one run names every
  // one of them.
  bool ok = true;
  for (const auto& [path, expected] : admitted) {
    auto verdict = check_user_path(path);
    if (!verdict || *verdict != expected) {
      std::fprintf(stderr, "not admitted as expected: %s\n", path.c_str());
      ok = false;
    }
  }
  for (const auto& path : refused) {
    auto verdict = check_user_path(path);
    if (verdict || verdict.error() != "forbidden path: " + path) {
      std::fprintf(stderr, "not refused: %s\n", path.c_str());
      ok = false;
    }
  }
  // Removing the home takes away only the link "elsewhere", so the folder it points to needs its
  // own call.
  fs::remove_all(home);
  fs::remove_all(outside);
  return ok;
}

// GLib reads the user's folders once per process, so the case runs in a fresh one.
TEST(CheckUserPath, AdmitsOnlyTheUsersFoldersAfterLinksAndDotsAreResolved) {
  // In this style the child starts the test binary again and runs just this test. A plain fork
  // would inherit folders that GLib had already read for an earlier test.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(user_paths_hold_in_a_fresh_home() ? 0 : 1), ::testing::ExitedWithCode(0),
              "");
}

}  // namespace
}  // namespace quorvel::test
