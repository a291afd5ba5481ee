#include "platform/folders.hpp"

#include <glib.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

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

std::expected<std::filesystem::path, std::string> app_data_dir() {
  auto base = non_empty(g_get_user_data_dir());
  if (!base) return std::unexpected(std::string("no user data folder is known"));
  const std::filesystem::path dir = *base / "QuorvelAI";
  std::error_code ec;
  std::filesystem::create_directories(*base, ec);
  if (ec) return std::unexpected(ec.message());
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) {
    return std::unexpected(std::error_code(errno, std::generic_category()).message());
  }
  if (!std::filesystem::is_directory(dir, ec)) {
    return std::unexpected(std::error_code(ENOTDIR, std::generic_category()).message());
  }
  return dir;
}

}  // namespace quorvel::platform
