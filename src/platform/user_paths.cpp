#include "platform/user_paths.hpp"

#include <system_error>

#include "platform/folders.hpp"

namespace quorvel::platform {
namespace fs = std::filesystem;

UserFolders current_user_folders() {
  return UserFolders{.home = home_dir(), .download = downloads_dir(), .document = documents_dir()};
}

std::optional<fs::path> resolve_path(const fs::path& path) {
  // A relative path would depend on the working directory, so it is refused.
  if (!path.is_absolute()) return std::nullopt;
  // weakly_canonical resolves the longest existing prefix through the kernel (so "link/.."
  // means what the file system says it means) and folds the rest lexically.
  std::error_code ec;
  fs::path resolved = fs::weakly_canonical(path, ec);
  if (ec) return std::nullopt;
  return resolved.lexically_normal();
}

std::string forbidden_path(std::string_view path) {
  return "forbidden path: " + std::string(path);
}

FsScope::FsScope(const std::vector<std::string>& patterns, const UserFolders& folders,
                 bool require_literal_leading_dot)
    : require_literal_leading_dot_(require_literal_leading_dot) {
  const std::pair<std::string_view, const std::optional<fs::path>*> variables[] = {
      {"$HOME", &folders.home}, {"$DOWNLOAD", &folders.download}, {"$DOCUMENT", &folders.document}};
  for (const auto& pattern : patterns) {
    std::string text = pattern;
    bool known = true;
    for (const auto& [name, folder] : variables) {
      // The slash makes the variable match as a whole component: "$HOME/a" is expanded, "$HOMEX/a"
      // is not.
      if (text == name || text.starts_with(std::string(name) + "/")) {
        if (!*folder) {
          // A folder the system does not report drops its pattern, so it grants nothing.
          known = false;
          break;
        }
        text = (*folder)->string() + text.substr(name.size());
      }
    }
    if (!known) continue;
    Root root;
    if (text.ends_with("/**")) {
      text.resize(text.size() - 3);
    } else {
      root.recursive = false;
    }
    auto dir = resolve_path(text.empty() ? fs::path("/") : fs::path(text));
    if (!dir) continue;
    root.dir = *dir;
    roots_.push_back(std::move(root));
  }
}

// Links are resolved now, not at check time. A path that cannot be resolved adds no root.
void FsScope::allow_exact(const fs::path& path) {
  if (auto resolved = resolve_path(path)) roots_.push_back(Root{*resolved, false});
}

bool FsScope::admits(const fs::path& resolved) const {
  for (const auto& root : roots_) {
    if (!root.recursive) {
      if (resolved == root.dir) return true;
      continue;
    }
    // Comparing components rather than characters keeps /home/user out of the root /home/u: "u"
    // and "user" differ, and r stops short of the end.
    auto r = root.dir.begin();
    auto p = resolved.begin();
    for (; r != root.dir.end() && p != resolved.end(); ++r, ++p) {
      if (*r != *p) break;
    }
    // An empty last element stands for a trailing separator of the folder itself.
    if (r != root.dir.end() && !(r->empty() && std::next(r) == root.dir.end())) continue;
    // Only components below the root are tested, so a root that itself lies in a dot folder still
    // works.
    bool hidden = false;
    for (; p != resolved.end(); ++p) {
      const std::string component = p->string();
      if (require_literal_leading_dot_ && component.starts_with('.')) hidden = true;
    }
    // A dot component rules out this root alone. With Downloads at /home/u/.dl, the file
    // /home/u/.dl/a fails under home but passes under Downloads.
    if (!hidden) return true;
  }
  return false;
}

std::expected<fs::path, std::string> FsScope::check(std::string_view requested) const {
  // The system reads a name up to its first NUL: "a\0b" would be checked as one path and used as
  // another.
  if (requested.find('\0') != std::string_view::npos) {
    return std::unexpected(forbidden_path(requested));
  }
  auto resolved = resolve_path(fs::path(requested));
  if (!resolved || !admits(*resolved)) return std::unexpected(forbidden_path(requested));
  return *resolved;
}

// The scope is checked first, so a refusal for a path outside it does not tell whether the file
// exists.
std::expected<fs::path, UserFileRefusal> FsScope::check_file(std::string_view requested) const {
  auto resolved = check(requested);
  if (!resolved)
    return std::unexpected(UserFileRefusal{UserFileFault::forbidden, resolved.error()});
  std::error_code ec;
  // The resolved path holds no link any more, so this is the file itself.
  const auto type = fs::symlink_status(*resolved, ec).type();
  if (type == fs::file_type::regular) return *resolved;
  // A missing file may set ec too, so the type decides here and not the error code.
  if (type == fs::file_type::not_found) {
    return std::unexpected(
        UserFileRefusal{UserFileFault::missing, "File does not exist: " + std::string(requested)});
  }
  std::string kind = "neither a file nor a folder";
  switch (type) {
    case fs::file_type::fifo:
      kind = "a FIFO";
      break;
    case fs::file_type::character:
    case fs::file_type::block:
      kind = "a device";
      break;
    case fs::file_type::socket:
      kind = "a socket";
      break;
    case fs::file_type::directory:
      kind = "a folder";
      break;
    case fs::file_type::symlink:  // left unresolved: it leads nowhere
      kind = "a link to nothing";
      break;
    case fs::file_type::none:
      kind = "not readable here (" + ec.message() + ")";
      break;
    default:
      break;
  }
  return std::unexpected(UserFileRefusal{
      UserFileFault::not_regular, "Not a regular file: " + std::string(requested) + " is " + kind});
}

namespace {

FsScope user_scope() {
  // The file service's own grant: the user's Downloads, home and Documents, all below them.
  static const std::vector<std::string> patterns{"$DOWNLOAD/**", "$HOME/**", "$DOCUMENT/**"};
  // The last argument refuses dot components below these folders, such as /home/u/.ssh/config
  // under home.
  return FsScope(patterns, current_user_folders(), true);
}

}  // namespace

std::expected<fs::path, std::string> check_user_path(std::string_view path) {
  return user_scope().check(path);
}

std::expected<fs::path, UserFileRefusal> check_user_file(std::string_view path) {
  return user_scope().check_file(path);
}

// The folder need not exist yet, because resolve_path accepts a missing tail.
std::expected<void, std::string> check_recordings_folder(const fs::path& folder) {
  if (check_user_path(folder.native())) return {};
  // Resolved again just for the message, to show where a link leads; a relative folder has no
  // target to name.
  const auto target = resolve_path(folder);
  return std::unexpected(
      "The recordings folder " + folder.string() + " leads outside the user's folders" +
      (target ? " (to " + target->string() + ")" : std::string()) + "; nothing is saved there");
}

}  // namespace quorvel::platform
