// The user's folders on Linux: the XDG user directories, else the conventional folders under
// home, and the application data folder created private to the user.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/folders.hpp"

namespace quorvel {
namespace {

// GLib reads the folders once per process: each case runs in a fresh process, in a home folder
// of its own.
void in_fresh_home(const std::function<bool(const std::filesystem::path&)>& check) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        char pattern[] = "/tmp/quorvel-home-XXXXXX";
        const std::filesystem::path home = ::mkdtemp(pattern);
        const bool ok = check(home);
        std::filesystem::remove_all(home);
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(UserFolders, XdgUserDirectoriesComeFirstThenTheFoldersUnderHome) {
  in_fresh_home([](const std::filesystem::path& home) {
    std::filesystem::create_directories(home / ".config");
    std::ofstream(home / ".config" / "user-dirs.dirs")
        << "XDG_DOWNLOAD_DIR=\"$HOME/Telechargements\"\n";
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    return platform::home_dir() == home && platform::downloads_dir() == home / "Telechargements" &&
           platform::documents_dir() == home / "Documents";
  });
}

TEST(UserFolders, AppDataFolderIsCreatedForTheUserOnly) {
  in_fresh_home([](const std::filesystem::path& home) {
    ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    auto dir = platform::app_data_dir();
    struct stat st {};
    return dir && *dir == home / "data" / "QuorvelAI" && ::stat(dir->c_str(), &st) == 0 &&
           (st.st_mode & 0777) == 0700 && platform::app_data_dir() == dir;
  });
}

}  // namespace
}  // namespace quorvel
