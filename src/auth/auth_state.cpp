#include "auth/auth_state.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "base/helpers.hpp"
#include "base/json.hpp"
#include "base/log.hpp"
#include "base/runtime.hpp"
#include "base/text.hpp"
#include "net/records.hpp"
#include "platform/files.hpp"
#include "platform/token_protection.hpp"

namespace quorvel::auth {
using namespace quorvel::base;
namespace {

constexpr std::string_view kTarget = "meeting_core::auth";

using net::records::FieldKind;
using net::records::FieldShape;
using net::records::RecordShape;

constexpr FieldShape kPersistedAuthFields[] = {
    {"access_token", FieldKind::Text},
    {"refresh_token", FieldKind::OptionalText},
    {"auth_api_base_url", FieldKind::OptionalText},
};
constexpr RecordShape kPersistedAuth{"PersistedAuth", kPersistedAuthFields};

// The application data folder: $XDG_DATA_HOME/QuorvelAI, XDG_DATA_HOME defaulting to
// ~/.local/share.
std::optional<std::filesystem::path> app_data_dir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "QuorvelAI";
  std::string home;
  if (const char* env = std::getenv("HOME"); env && env[0] != '\0') {
    home = env;
  } else {
    std::vector<char> buffer(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] != '\0') {
      home = found->pw_dir;
    }
  }
  if (home.empty()) return std::nullopt;
  return std::filesystem::path(home) / ".local" / "share" / "QuorvelAI";
}

// Creates `dir` and every missing folder above it, each private to the user.
std::expected<void, std::string> create_private_dirs(const std::filesystem::path& dir) {
  std::filesystem::path walk;
  for (const auto& part : dir) {
    walk /= part;
    if (::mkdir(walk.c_str(), 0700) != 0 && errno != EEXIST) {
      return std::unexpected(base::os_error_text(errno));
    }
  }
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return std::unexpected(base::os_error_text(errno));
  if (!S_ISDIR(st.st_mode)) return std::unexpected(base::os_error_text(ENOTDIR));
  return {};
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The temporary files of a write of `path` are named by this prefix and six letters or digits.
std::string temporary_prefix(const std::filesystem::path& path) {
  return "." + path.filename().string() + ".";
}

bool names_a_temporary(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) return false;
  return std::ranges::all_of(name.substr(prefix.size()), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

// Temporary file, fsync, rename over the old file, fsync the folder: a crash leaves either
// the old file or the new one, never a cut-off one (but maybe the temporary file: see
// remove_stale_token_temporaries).
std::expected<void, std::string> write_atomically(const std::filesystem::path& path,
                                                  std::string_view bytes) {
  std::string temp = (path.parent_path() / (temporary_prefix(path) + "XXXXXX")).string();
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return std::unexpected(base::os_error_text(errno));
  auto fail = [&](int error_number) -> std::expected<void, std::string> {
    ::close(fd);
    ::unlink(temp.c_str());
    return std::unexpected(base::os_error_text(error_number));
  };
  if (::fchmod(fd, 0600) != 0) return fail(errno);
  if (!write_all(fd, bytes)) return fail(errno);
  if (::fsync(fd) != 0) return fail(errno);
  if (::close(fd) != 0) {
    const int e = errno;
    ::unlink(temp.c_str());
    return std::unexpected(base::os_error_text(e));
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int e = errno;
    ::unlink(temp.c_str());
    return std::unexpected(base::os_error_text(e));
  }
  const int dir_fd = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    ::fsync(dir_fd);
    ::close(dir_fd);
  }
  return {};
}

}  // namespace

void AuthState::set_tokens(std::optional<std::string> access, std::optional<std::string> refresh,
                           std::optional<std::string> base_url) {
  access_token = std::move(access);
  refresh_token = std::move(refresh);
  auth_api_base_url = std::move(base_url);
}

void AuthState::clear() {
  access_token.reset();
  refresh_token.reset();
  auth_api_base_url.reset();
}

std::optional<std::filesystem::path> persisted_auth_path() {
  auto dir = app_data_dir();
  if (!dir) return std::nullopt;
  return *dir / kTokenFileName;
}

std::expected<PersistedAuth, std::string> parse_persisted_auth(std::string_view text) {
  auto value = net::records::read_record(text, kPersistedAuth);
  if (!value) return std::unexpected(value.error());
  PersistedAuth out;
  out.access_token = (*value)["access_token"].get<std::string>();
  if (value->contains("refresh_token")) out.refresh_token = (*value)["refresh_token"];
  if (value->contains("auth_api_base_url")) out.auth_api_base_url = (*value)["auth_api_base_url"];
  return out;
}

std::expected<std::string, std::string> write_persisted_auth(const PersistedAuth& record) {
  try {
    OrderedJson out = OrderedJson::object();
    out["access_token"] = record.access_token;
    out["refresh_token"] = record.refresh_token ? OrderedJson(*record.refresh_token) : nullptr;
    out["auth_api_base_url"] =
        record.auth_api_base_url ? OrderedJson(*record.auth_api_base_url) : nullptr;
    return out.dump();
  } catch (const std::exception& e) {
    return std::unexpected(std::string(e.what()));
  }
}

std::optional<PersistedAuth> load_persisted_auth() {
  auto path = persisted_auth_path();
  if (!path) return std::nullopt;
  auto read = platform::read_small_file(*path, kTokenFileMaxBytes);
  if (!read) {
    // A file that is missing or unreadable is an ordinary signed-out start; one that was
    // refused was planted or broken, and says so once.
    if (read.error().kind == platform::SmallFileError::Kind::refused) {
      logging::warn(kTarget, kTokenFileRefused, {{"error", read.error().text}});
    }
    return std::nullopt;
  }
  const std::string bytes = platform::token_protection()->unprotect(std::move(*read));
  if (!base::is_valid_utf8(bytes)) return std::nullopt;
  auto record = parse_persisted_auth(bytes);
  if (!record) return std::nullopt;
  return *record;
}

std::expected<SealedAuth, std::string> seal_persisted_auth(
    std::string_view access_token, const std::optional<std::string>& refresh_token,
    const std::optional<std::string>& auth_api_base_url) {
  auto path = persisted_auth_path();
  if (!path) return std::unexpected(std::string("Could not resolve app data dir"));
  if (auto made = create_private_dirs(path->parent_path()); !made) {
    return std::unexpected("Create dir failed: " + made.error());
  }
  const PersistedAuth record{std::string(access_token), refresh_token, auth_api_base_url};
  auto text = write_persisted_auth(record);
  if (!text) return std::unexpected("Serialize failed: " + text.error());
  auto sealed = platform::token_protection()->protect(*text);
  if (!sealed) return std::unexpected("Protect failed: " + sealed.error());
  return SealedAuth{std::move(*path), std::move(*sealed)};
}

std::expected<void, std::string> write_sealed_auth(const SealedAuth& sealed) {
  if (auto written = write_atomically(sealed.path, sealed.bytes); !written) {
    return std::unexpected("Write failed: " + written.error());
  }
  return {};
}

std::expected<void, std::string> save_persisted_auth(
    std::string_view access_token, const std::optional<std::string>& refresh_token,
    const std::optional<std::string>& auth_api_base_url) {
  auto sealed = seal_persisted_auth(access_token, refresh_token, auth_api_base_url);
  if (!sealed) return std::unexpected(sealed.error());
  return write_sealed_auth(*sealed);
}

void clear_persisted_auth() {
  auto path = persisted_auth_path();
  if (!path) return;
  ::unlink(path->c_str());
}

void start_restore(std::shared_ptr<SharedAuthState> auth) {
  // The lock belongs to no thread, so the reading thread may release what this one took.
  auth->lock.lock();
  runtime::spawn_detached([auth = std::move(auth)] {
    struct Release {
      SharedAuthState& auth;
      ~Release() { auth.lock.unlock(); }
    } release{*auth};
    if (auto stored = load_persisted_auth()) {
      auth->state.set_tokens(stored->access_token, stored->refresh_token,
                             stored->auth_api_base_url);
    }
  });
}

void remove_stale_token_temporaries(SharedAuthState& auth) {
  auto path = persisted_auth_path();
  if (!path) return;
  const std::string prefix = temporary_prefix(*path);
  std::unique_lock guard(auth.lock);
  std::error_code ec;
  for (std::filesystem::directory_iterator it(path->parent_path(), ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!names_a_temporary(it->path().filename().string(), prefix)) continue;
    // The entry itself, never what a link names.
    std::error_code entry_ec;
    if (it->symlink_status(entry_ec).type() != std::filesystem::file_type::regular) continue;
    std::filesystem::remove(it->path(), entry_ec);
  }
}

}  // namespace quorvel::auth
