#pragma once
// The rule for paths that come from the page: they must lie inside the user's own folders,
// judged after "..", "." and symlinks are resolved, and never below a hidden component. The
// file service applies it with the patterns of its permission table; every other subsystem
// that takes a path from the page applies it through check_user_path, or check_user_file for a
// file the core is to read.
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::platform {

// The folders the path variables of the patterns stand for.
struct UserFolders {
  std::optional<std::filesystem::path> home;      // $HOME
  std::optional<std::filesystem::path> download;  // $DOWNLOAD
  std::optional<std::filesystem::path> document;  // $DOCUMENT
};

UserFolders current_user_folders();

// Why a path from the page is not read as a file.
enum class UserFileFault {
  forbidden,    // outside the scope: "forbidden path: {path}"
  missing,      // nothing under the resolved path; the caller's own text says so
  not_regular,  // a FIFO, device, socket or folder: "Not a regular file: {path} is a FIFO"
};
struct UserFileRefusal {
  UserFileFault fault;
  std::string text;
};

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
  [[nodiscard]] std::expected<std::filesystem::path, std::string> check(
      std::string_view requested) const;

  // As check(), and the resolved path must name a regular file: a FIFO never ends (its reader
  // waits for a writer for ever), nor does a device such as /dev/zero.
  [[nodiscard]] std::expected<std::filesystem::path, UserFileRefusal> check_file(
      std::string_view requested) const;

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

// "forbidden path: {path}"
std::string forbidden_path(std::string_view path);

// The path as it must be used, when it lies inside the current user's Downloads, Documents or
// home folder with no hidden component below them (links and ".." resolved first); otherwise
// "forbidden path: {path}".
[[nodiscard]] std::expected<std::filesystem::path, std::string> check_user_path(
    std::string_view path);

// A recordings folder of ours (not named by the page) must pass the same rule once its links are
// resolved: a link planted at Downloads/QuorvelAI would otherwise carry every recording away.
// Refuses with "The recordings folder {folder} leads outside the user's folders (to {target});
// nothing is saved there".
[[nodiscard]] std::expected<void, std::string> check_recordings_folder(
    const std::filesystem::path& folder);

// check_user_path for a file the core reads: the resolved path, which the caller reads in place of
// the one given, when it names a regular file.
[[nodiscard]] std::expected<std::filesystem::path, UserFileRefusal> check_user_file(
    std::string_view path);

}  // namespace quorvel::platform
