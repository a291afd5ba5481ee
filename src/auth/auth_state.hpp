#pragma once
// The sign-in state (access token, refresh token, the authentication service's address) and
// the token file that keeps it across restarts.
#include <cstddef>
#include <expected>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>

#include "base/rwlock.hpp"

namespace quorvel::auth {

struct AuthState {
  std::optional<std::string> access_token;
  std::optional<std::string> refresh_token;
  std::optional<std::string> auth_api_base_url;

  // Replaces all three values at once. The caller holds the write lock.
  void set_tokens(std::optional<std::string> access, std::optional<std::string> refresh,
                  std::optional<std::string> base_url);
  // Empties all three values. The caller holds the write lock.
  void clear();

  bool operator==(const AuthState&) const = default;
};

// The registered sign-in state. The lock is held only while values are copied or changed,
// and across the token-file save or delete that belongs to a change; never during a request.
struct SharedAuthState {
  mutable base::WriterPreferringSharedMutex lock;
  AuthState state;

  // A copy of the values, taken under the read lock.
  AuthState copy() const {
    std::shared_lock guard(lock);
    return state;
  }
};

// The token file's record.
struct PersistedAuth {
  std::string access_token;
  std::optional<std::string> refresh_token;
  std::optional<std::string> auth_api_base_url;

  bool operator==(const PersistedAuth&) const = default;
};

inline constexpr std::string_view kTokenFileName = "auth_tokens.json";

// $XDG_DATA_HOME/QuorvelAI/auth_tokens.json (XDG_DATA_HOME defaults to ~/.local/share), or
// nothing when no home folder is known.
std::optional<std::filesystem::path> persisted_auth_path();

// No real sign-in comes near this; a bigger file is refused unread.
inline constexpr std::size_t kTokenFileMaxBytes = 1024 * 1024;

// Logged once, with the reason as `error`, when the token file is a link, not a regular file or
// over kTokenFileMaxBytes: it is not read, and the start is signed out.
inline constexpr std::string_view kTokenFileRefused = "the token file was not read; signed out";

// The stored record, or nothing: every problem reading the file yields nothing, silently, but
// for a refused file (kTokenFileRefused).
std::optional<PersistedAuth> load_persisted_auth();

// The bytes of a token file ready to be written, and where.
struct SealedAuth {
  std::filesystem::path path;
  std::string bytes;
};

// Everything of a save up to the writing: the path, the folder (0700), the text, sealed where
// the platform can. Sealing may wait (boundedly) on the keyring, so callers run this before
// they take the sign-in lock. Errors: "Could not resolve app data dir", "Create dir failed: {}",
// "Serialize failed: {}", "Protect failed: {}".
[[nodiscard]] std::expected<SealedAuth, std::string> seal_persisted_auth(
    std::string_view access_token, const std::optional<std::string>& refresh_token,
    const std::optional<std::string>& auth_api_base_url);

// Writes sealed bytes atomically (0600), under the write lock of the change they belong to.
// Error: "Write failed: {}".
[[nodiscard]] std::expected<void, std::string> write_sealed_auth(const SealedAuth& sealed);

// seal_persisted_auth, then write_sealed_auth.
[[nodiscard]] std::expected<void, std::string> save_persisted_auth(
    std::string_view access_token, const std::optional<std::string>& refresh_token,
    const std::optional<std::string>& auth_api_base_url);

// Deletes the token file; every failure is ignored.
void clear_persisted_auth();

// Reads the record strictly (see services/records.hpp).
[[nodiscard]] std::expected<PersistedAuth, std::string> parse_persisted_auth(std::string_view text);

// The compact text of the file: {"access_token":…,"refresh_token":…|null,"auth_api_base_url":…}.
[[nodiscard]] std::expected<std::string, std::string> write_persisted_auth(
    const PersistedAuth& record);

// The restore at start, begun before anything can ask for the sign-in: the write lock is taken
// here, on the caller's thread, and a thread of its own loads the token file, writes the stored
// values and releases the lock, however the load ends. Whatever reads or changes the sign-in
// waits for the restore; nothing else does.
void start_restore(std::shared_ptr<SharedAuthState> auth);

// Removes what token-file writes cut short left in its folder: regular files named like their
// temporary files (".auth_tokens.json.XXXXXX"); a link of such a name is left alone. Done under
// the write lock, so no save of this process is half-way.
void remove_stale_token_temporaries(SharedAuthState& auth);

}  // namespace quorvel::auth
