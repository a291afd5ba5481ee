#pragma once
// The scopes that bound what the page may name: file-system paths, fetched addresses and
// opened addresses. Pure functions over the patterns of the permission table.
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::framework::services {

// The folders the path variables of the patterns stand for.
struct UserFolders {
  std::optional<std::filesystem::path> home;      // $HOME
  std::optional<std::filesystem::path> download;  // $DOWNLOAD
  std::optional<std::filesystem::path> document;  // $DOCUMENT
};

UserFolders current_user_folders();

// `*` matches any run of characters (also "/" and ":"); everything else matches itself.
bool glob_match(std::string_view pattern, std::string_view text);

// Paths the scope admits: "<folder>/**" patterns (the folder and everything below it) and
// exact paths. With the leading-dot rule, a component below the folder that begins with "."
// never matches, as no pattern spells one.
class FsScope {
 public:
  FsScope(const std::vector<std::string>& patterns, const UserFolders& folders,
          bool require_literal_leading_dot);

  // Admits one more exact path (a location the user picked in a dialog).
  void allow_exact(const std::filesystem::path& path);

  // The path the operation must use: ".." folded and symlinks resolved (for a path that does
  // not exist yet, through its deepest existing parent), checked against the patterns.
  // Refuses with "forbidden path: {requested}".
  std::expected<std::filesystem::path, std::string> check(std::string_view requested) const;

 private:
  struct Root {
    std::filesystem::path dir;
    bool recursive = true;
  };
  bool admits(const std::filesystem::path& resolved) const;

  std::vector<Root> roots_;
  bool require_literal_leading_dot_;
};

// Resolves an absolute path as the check sees it; nothing when it cannot be resolved.
std::optional<std::filesystem::path> resolve_path(const std::filesystem::path& path);

std::string forbidden_path(std::string_view path);

// The http service's scope: refuses with "url not allowed on the configured scope: {url}".
std::expected<void, std::string> check_fetch_url(const std::vector<std::string>& patterns,
                                                 std::string_view url);

// The opener's scope: refuses with "Not allowed to open url {url}".
std::expected<void, std::string> check_open_url(const std::vector<std::string>& patterns,
                                                std::string_view url);

}  // namespace quorvel::framework::services
