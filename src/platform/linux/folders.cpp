/*
 * Finds the user's home, download and document folders and the program's own data folder. Lookups
 * that find nothing give nullopt, while the two functions that create folders give an error text.
 * app_data_subfolder builds on app_data_dir, and that on app_data_path, so asking for a subfolder
 * creates the levels above it first.
 */
#include "platform/folders.hpp"

#include <glib.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/files.hpp"

namespace quorvel::platform {
namespace {

std::optional<std::filesystem::path> non_empty(const char* dir) {
  if (dir == nullptr || *dir == '\0') return std::nullopt;
  return std::filesystem::path(dir);
}

// The XDG user directory, else the conventional folder of that name under home.
std::optional<std::filesystem::path> user_dir(GUserDirectory which, const char* fallback) {
  if (auto dir = non_empty(g_get_user_special_dir(which))) return dir;
  if (auto home = home_dir()) return *home / fallback;
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> home_dir() {
  return non_empty(g_get_home_dir());
}

std::optional<std::filesystem::path> downloads_dir() {
  return user_dir(G_USER_DIRECTORY_DOWNLOAD, "Downloads");
}

std::optional<std::filesystem::path> documents_dir() {
  return user_dir(G_USER_DIRECTORY_DOCUMENTS, "Documents");
}

std::optional<std::filesystem::path> app_data_path() {
  // From the environment on every call (GLib keeps the first answer for the whole run).
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative value is passed over, as the XDG rules ask; the path then comes from home, so that
  // /home/u gives /home/u/.local/share/QuorvelAI.
  if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "QuorvelAI";
  std::string home;
  if (const char* env = std::getenv("HOME"); env && env[0] != '\0') {
    home = env;
  } else {
    std::vector<char> buffer(16384);
    passwd pw{};
    passwd* found = nullptr;
    // A return of 0 with found still null means that the user has no entry, so both are tested.
    // The strings of pw lie in buffer, so home copies the one it needs.
    if (::getpwuid_r(::getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] != '\0') {
      home = found->pw_dir;
    }
  }
  if (home.empty()) return std::nullopt;
  return std::filesystem::path(home) / ".local" / "share" / "QuorvelAI";
}

std::expected<std::filesystem::path, std::string> app_data_dir() {
  auto dir = app_data_path();
  if (!dir) return std::unexpected(std::string("no user data folder is known"));
  std::error_code ec;
  // Makes the parents alone; the last level is left to make_private_folder.
  std::filesystem::create_directories(dir->parent_path(), ec);
  if (ec) return std::unexpected(ec.message());
  if (auto made = make_private_folder(*dir); !made) return std::unexpected(made.error().message());
  return *dir;
}

std::expected<std::filesystem::path, std::string> app_data_subfolder(std::string_view name) {
  auto dir = app_data_dir();
  if (!dir) return dir;
  // An absolute name would replace dir in this join, so name must be relative.
  const auto sub = *dir / name;
  if (auto made = make_private_folder(sub); !made) return std::unexpected(made.error().message());
  return sub;
}

}  // namespace quorvel::platform
