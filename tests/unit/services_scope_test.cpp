// The three scopes: file-system paths (with "..", symlinks and the leading-dot rule), fetched
// addresses and opened addresses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "framework/services/scope.hpp"

namespace quorvel::test {
namespace {

namespace fs = std::filesystem;
using framework::services::check_fetch_url;
using framework::services::check_open_url;
using framework::services::FsScope;
using framework::services::glob_match;
using framework::services::UserFolders;

const std::vector<std::string> kFsPatterns = {"$DOWNLOAD/**", "$HOME/**", "$DOCUMENT/**"};

// A home folder of its own: /tmp/…/root/home with Downloads and Documents, a hidden folder,
// and folders outside the home.
class FsScopeTest : public ::testing::Test {
 protected:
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
    fs::create_directory_symlink(home / ".ssh", home / "Downloads" / "keys");
    fs::create_directory_symlink(home / "Documents" / "notes", home / "Downloads" / "notes-link");
    fs::create_directory_symlink(root / "etc", home / "Documents" / "system");
    fs::create_symlink(home / ".ssh" / "id_ed25519", home / "Documents" / "key.txt");
  }
  void TearDown() override { fs::remove_all(root); }

  FsScope scope(bool literal_dot = true) const {
    return FsScope(
        kFsPatterns,
        UserFolders{.home = home, .download = home / "Downloads", .document = home / "Documents"},
        literal_dot);
  }

  fs::path root, home;
};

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
      // Not absolute.
      {"Documents/plan.txt", std::nullopt},
      {"", std::nullopt},
  };
  const FsScope s = scope();
  for (const auto& c : cases) {
    auto verdict = s.check(c.path);
    if (c.resolved) {
      ASSERT_TRUE(verdict) << c.path << ": " << verdict.error();
      EXPECT_EQ(*verdict, *c.resolved) << c.path;
    } else {
      ASSERT_FALSE(verdict) << c.path << " resolved to " << verdict->string();
      EXPECT_EQ(verdict.error(), "forbidden path: " + c.path);
    }
  }
}

TEST_F(FsScopeTest, WithoutTheLeadingDotRuleHiddenFoldersOfHomeAreReached) {
  EXPECT_TRUE(scope(false).check(home.string() + "/.ssh/x"));
  EXPECT_FALSE(scope(false).check(home.string() + "/../etc/passwd"));
}

TEST_F(FsScopeTest, ADotSpelledByTheFolderItselfIsNotHidden) {
  // The folder's own path may hold a dot component; only what lies below it counts.
  fs::create_directories(root / ".data" / "Downloads");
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

TEST(ServicesUrlScope, HttpFetchesHttpsOnly) {
  const std::vector<std::string> patterns{"https://*"};
  for (const char* url : {"https://cdn.example/video.mp4", "https://127.0.0.1:8443/x?y=z",
                          "https://storage.googleapis.com/bucket/key"}) {
    EXPECT_TRUE(check_fetch_url(patterns, url)) << url;
  }
  for (const char* url : {"http://cdn.example/video.mp4", "file:///etc/passwd", "ftp://x/y",
                          "HTTPS://cdn.example/x", "https:/cdn.example", "data:text/plain,hi",
                          " https://cdn.example", "javascript:alert(1)", ""}) {
    auto verdict = check_fetch_url(patterns, url);
    ASSERT_FALSE(verdict) << url;
    EXPECT_EQ(verdict.error(), std::string("url not allowed on the configured scope: ") + url);
  }
}

TEST(ServicesUrlScope, OpenerAdmitsItsFourPatternsAndTheNotificationSettings) {
  const std::vector<std::string> patterns{"mailto:*", "tel:*", "http://*", "https://*",
                                          "ms-settings:notifications"};
  for (const char* url : {"mailto:support@quorvel.example", "tel:+15550100",
                          "http://quorvel.example/en/changelog/desktop-windows",
                          "https://quorvel.example/", "ms-settings:notifications"}) {
    EXPECT_TRUE(check_open_url(patterns, url)) << url;
  }
  for (const char* url :
       {"file:///etc/passwd", "ms-settings:privacy-microphone", "ms-settings:notifications2",
        "smb://server/share", "javascript:alert(1)", "quorvel://quorvel.desktop/auth/result",
        "/usr/bin/xterm", "MAILTO:x@y", "x-scheme-handler:https://x", ""}) {
    auto verdict = check_open_url(patterns, url);
    ASSERT_FALSE(verdict) << url;
    EXPECT_EQ(verdict.error(), std::string("Not allowed to open url ") + url);
  }
}

TEST(ServicesUrlScope, GlobStarsMatchAnyRun) {
  EXPECT_TRUE(glob_match("*", ""));
  EXPECT_TRUE(glob_match("a*b*c", "aXXbYYc"));
  EXPECT_TRUE(glob_match("a*b*c", "abc"));
  EXPECT_FALSE(glob_match("a*b*c", "acb"));
  EXPECT_TRUE(glob_match("https://*", "https://"));
  EXPECT_FALSE(glob_match("https://*", "https:/"));
  EXPECT_FALSE(glob_match("exact", "exact2"));
  // Long inputs stay cheap: no exponential backtracking.
  EXPECT_FALSE(glob_match("*a*a*a*a*a*a*b", std::string(10000, 'a')));
}

}  // namespace
}  // namespace quorvel::test
