#pragma once
// Protection of the token file's bytes for the current user. On Linux a random key kept in the
// Secret Service seals the bytes; a file that is not sealed is read as it is (plain JSON), and
// where no Secret Service answers the plain form is written, with one warning.
#include <atomic>
#include <chrono>
#include <expected>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel::platform {

class TokenProtection {
 public:
  virtual ~TokenProtection() = default;
  // The bytes to store: sealed, or unchanged where the platform has nothing to seal with.
  [[nodiscard]] virtual std::expected<std::string, std::string> protect(std::string_view plain) = 0;
  // The plain bytes of what was stored: opened when sealed; returned unchanged when they are
  // not sealed or do not open.
  virtual std::string unprotect(std::string stored) = 0;
};

// Keeps the bytes as they are (tests that look at the plain file).
class PlainTokenProtection final : public TokenProtection {
 public:
  [[nodiscard]] std::expected<std::string, std::string> protect(std::string_view plain) override {
    return std::string(plain);
  }
  std::string unprotect(std::string stored) override { return stored; }
};

// The platform's protection: on Linux, sealing under a key in the Secret Service.
std::shared_ptr<TokenProtection> make_platform_token_protection();

namespace detail {
struct ProtectionSlot {
  std::mutex mutex;
  std::shared_ptr<TokenProtection> current;
};
inline ProtectionSlot& protection_slot() {
  static ProtectionSlot slot;
  return slot;
}
}  // namespace detail

// The protection the token file uses: the platform's, unless another was installed (tests).
inline void install_token_protection(std::shared_ptr<TokenProtection> protection) {
  auto& slot = detail::protection_slot();
  std::lock_guard lock(slot.mutex);
  slot.current = std::move(protection);
}
inline std::shared_ptr<TokenProtection> token_protection() {
  auto& slot = detail::protection_slot();
  std::lock_guard lock(slot.mutex);
  if (!slot.current) slot.current = make_platform_token_protection();
  return slot.current;
}

// How long one call to the key store may take. A call still waiting then (typically on a
// password prompt for a locked keyring that nobody answers) is cancelled, and the store counts
// as unavailable for the rest of the run: the plain form is written, with the one warning.
inline constexpr std::chrono::milliseconds kKeyStoreTimeout{5000};
namespace detail {
inline std::atomic<std::chrono::milliseconds::rep>& key_store_timeout_ms() {
  static std::atomic<std::chrono::milliseconds::rep> ms{kKeyStoreTimeout.count()};
  return ms;
}
}  // namespace detail
inline std::chrono::milliseconds key_store_timeout() {
  return std::chrono::milliseconds(detail::key_store_timeout_ms().load());
}
// Tests shorten the bound.
inline void set_key_store_timeout(std::chrono::milliseconds bound) {
  detail::key_store_timeout_ms().store(bound.count());
}

// Where the sealing key lives.
struct KeyStoreError {
  bool unavailable = false;  // no store answered at all (no bus, no service, no answer in time)
  std::string message;
};

class KeyStore {
 public:
  virtual ~KeyStore() = default;
  // The stored key text, or nothing when none is stored yet.
  [[nodiscard]] virtual std::expected<std::optional<std::string>, KeyStoreError> lookup() = 0;
  [[nodiscard]] virtual std::expected<void, KeyStoreError> store(std::string_view key_text) = 0;
};

// Seals with a key from `keys` (created there on first use). When the store is unavailable,
// writes the plain form and warns once.
std::shared_ptr<TokenProtection> make_sealing_protection(std::shared_ptr<KeyStore> keys);

// The Secret Service of the desktop session (libsecret).
std::shared_ptr<KeyStore> make_secret_service_key_store();

// The first bytes of a sealed token file.
inline constexpr std::string_view kSealedMagic{"QVSEAL1\0", 8};

}  // namespace quorvel::platform
