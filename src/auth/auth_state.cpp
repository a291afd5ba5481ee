/*
 * Keeps the sign-in in memory and in a protected token file. Saving has two steps:
 * seal_persisted_auth serialises and protects the record without touching the shared state, and
 * write_sealed_auth puts the bytes in place, so callers can do the slow step before they take the
 * lock. At start-up, start_restore holds the state's lock until the file has been read, which
 * makes early readers wait for the result. A file that cannot be read, decoded or parsed counts as
 * signed out.
 */
#include "auth/auth_state.hpp"

#include <algorithm>
#include <cstdint>
#include <span>
#include <system_error>

#include "base/helpers.hpp"
#include "base/json.hpp"
#include "base/log.hpp"
#include "base/runtime.hpp"
#include "base/text.hpp"
#include "net/records.hpp"
#include "platform/files.hpp"
#include "platform/folders.hpp"
#include "platform/token_protection.hpp"

namespace quorvel::auth {
using namespace quorvel::base;
namespace {

constexpr std::string_view kTarget = "meeting_core::auth";

using net::records::FieldKind;
using net::records::FieldShape;
using net::records::RecordShape;

// Only the access token is required; a record without it is refused and loads as signed out.
constexpr FieldShape kPersistedAuthFields[] = {
    {"access_token", FieldKind::Text},
    {"refresh_token", FieldKind::OptionalText},
    {"auth_api_base_url", FieldKind::OptionalText},
};
constexpr RecordShape kPersistedAuth{"PersistedAuth", kPersistedAuthFields};

// The temporary files of a write of `path` are named by this prefix and six letters or digits.
std::string temporary_prefix(const std::filesystem::path& path) {
  return "." + path.filename().string() + ".";
}

// For a file called a.bin the prefix is ".a.bin.", seven characters, so ".a.bin.Xy12Zq" with
// thirteen matches. The exact length and the character test keep other files in the folder from
// being taken for leftovers.
bool names_a_temporary(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) return false;
  return std::ranges::all_of(name.substr(prefix.size()), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

}  // namespace

// Replaces all three values, and an empty argument clears its value. It takes no lock, so for the
// shared state the caller has to hold it.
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
  auto dir = platform::app_data_path();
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

// Absent values are written as null, so the three keys are always there. Whatever the JSON library
// throws while building or dumping comes back as an error text.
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
  // The order matters: the bytes on disk are the protected form, so the UTF-8 check and the parse
  // make sense only after unprotecting. Failing either one gives the signed-out result without a
  // log line.
  const std::string bytes = platform::token_protection()->unprotect(std::move(*read));
  if (!base::is_valid_utf8(bytes)) return std::nullopt;
  auto record = parse_persisted_auth(bytes);
  if (!record) return std::nullopt;
  return *record;
}

// Creates the folder as well, so that write_sealed_auth has only the file left to replace. The
// path travels with the sealed bytes, which makes both steps use the same one.
std::expected<SealedAuth, std::string> seal_persisted_auth(
    std::string_view access_token, const std::optional<std::string>& refresh_token,
    const std::optional<std::string>& auth_api_base_url) {
  auto path = persisted_auth_path();
  if (!path) return std::unexpected(std::string("Could not resolve app data dir"));
  if (auto made = platform::make_private_folders(path->parent_path()); !made) {
    return std::unexpected("Create dir failed: " + base::os_error_text(made.error().value()));
  }
  const PersistedAuth record{std::string(access_token), refresh_token, auth_api_base_url};
  auto text = write_persisted_auth(record);
  if (!text) return std::unexpected("Serialize failed: " + text.error());
  auto sealed = platform::token_protection()->protect(*text);
  if (!sealed) return std::unexpected("Protect failed: " + sealed.error());
  return SealedAuth{std::move(*path), std::move(*sealed)};
}

std::expected<void, std::string> write_sealed_auth(const SealedAuth& sealed) {
  // Private from the first byte; a crash leaves the old file or the new one, never a cut-off
  // one (but maybe the temporary file: see remove_stale_token_temporaries).
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(sealed.bytes.data()),
                        sealed.bytes.size());
  // The prefix is the one remove_stale_token_temporaries searches for; if the two differed,
  // leftovers would stay behind. Mode 0600 limits the file to its owner.
  if (auto written = platform::replace_file_atomically(sealed.path, bytes,
                                                       temporary_prefix(sealed.path), 0600);
      !written) {
    return std::unexpected("Write failed: " + base::os_error_text(written.error().error.value()));
  }
  return {};
}

// Both steps in one go. It may wait on the keyring, so a caller that holds the state's lock should
// use the two steps separately.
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
  // The error-code form does not throw: a file that is already gone, or cannot be removed, is
  // passed over in silence.
  std::error_code ec;
  std::filesystem::remove(*path, ec);
}

// The lock is taken here and not in the thread, so whoever asks for the state after this call
// waits for the stored tokens and does not see a false signed-out state.
void start_restore(std::shared_ptr<SharedAuthState> auth) {
  // The lock belongs to no thread, so the reading thread may release what this one took.
  auth->lock.lock();
  runtime::spawn_detached([auth = std::move(auth)] {
    // Releases the lock on every way out of the thread's function, including an exception or an
    // empty load; otherwise each later reader would wait forever. The captured pointer keeps the
    // state alive until then.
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
  // A token write made under this lock cannot be halfway through now, so its temporary file is not
  // deleted from under it.
  std::unique_lock guard(auth.lock);
  std::error_code ec;
  // Errors go into ec and end the loop quietly, for instance when the folder does not exist.
  for (std::filesystem::directory_iterator it(path->parent_path(), ec), end; !ec && it != end;
       it.increment(ec)) {
    if (!names_a_temporary(it->path().filename().string(), prefix)) continue;
    // The entry itself, never what a link names.
    std::error_code entry_ec;
    if (it->symlink_status(entry_ec).type() != std::filesystem::file_type::regular) continue;
    // Uses its own error code: the loop tests only ec, so one file that cannot be removed does not
    // stop the rest.
    std::filesystem::remove(it->path(), entry_ec);
  }
}

}  // namespace quorvel::auth
