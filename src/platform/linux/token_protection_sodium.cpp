// Sealing of the token file with libsodium's secretbox under a key kept in a key store.
#include <sodium.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "base/log.hpp"
#include "platform/token_protection.hpp"

namespace quorvel::platform {
using namespace quorvel::base;
namespace {

constexpr std::string_view kTarget = "quorvel::auth";

using Key = std::vector<unsigned char>;

std::string encode_key(const Key& key) {
  // The length libsodium gives counts the closing NUL: a 32-byte key needs 45 bytes here and is
  // cut to 44 characters below.
  std::string out(sodium_base64_encoded_len(key.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), key.data(), key.size(), sodium_base64_VARIANT_ORIGINAL);
  out.resize(std::char_traits<char>::length(out.c_str()));
  return out;
}

// Accepts only text that decodes to exactly one key's length. Longer input does not fit the buffer
// and fails in the decoder; shorter input decodes but is caught by the length comparison.
std::optional<Key> decode_key(std::string_view text) {
  Key key(crypto_secretbox_KEYBYTES);
  std::size_t length = 0;
  if (sodium_base642bin(key.data(), key.size(), text.data(), text.size(), nullptr, &length, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      length != key.size()) {
    return std::nullopt;
  }
  return key;
}

class SealingProtection final : public TokenProtection {
 public:
  explicit SealingProtection(std::shared_ptr<KeyStore> keys) : keys_(std::move(keys)) {
    // A repeated sodium_init returns 1, so only a negative result counts as failure.
    if (sodium_init() < 0) broken_ = true;
  }

  // Builds magic, nonce, then authentication tag with ciphertext: 100 plain bytes become 8 + 24 +
  // 16 + 100 = 148. The mutex stays held through the key store calls, so two first saves cannot
  // each create a key. Only an unavailable store falls back to plain bytes; another store error
  // fails the save.
  [[nodiscard]] std::expected<std::string, std::string> protect(std::string_view plain) override {
    std::lock_guard lock(mutex_);
    if (broken_) return std::unexpected(std::string("the sealing library could not start"));
    auto key = key_for_sealing();
    if (!key) {
      if (key.error().unavailable) {
        warn_unsealed_once(key.error().message);
        return std::string(plain);
      }
      return std::unexpected(key.error().message);
    }
    std::string out(kSealedMagic);
    unsigned char nonce[crypto_secretbox_NONCEBYTES];
    // Each save draws a new nonce, because secretbox loses its secrecy when a nonce repeats under
    // the same key. It is not secret and travels in front of the ciphertext.
    randombytes_buf(nonce, sizeof nonce);
    out.append(reinterpret_cast<const char*>(nonce), sizeof nonce);
    std::string sealed(plain.size() + crypto_secretbox_MACBYTES, '\0');
    crypto_secretbox_easy(reinterpret_cast<unsigned char*>(sealed.data()),
                          reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), nonce,
                          key->data());
    out += sealed;
    return out;
  }

  std::string unprotect(std::string stored) override {
    std::string_view view(stored);
    const std::size_t header = kSealedMagic.size() + crypto_secretbox_NONCEBYTES;
    // The shortest sealed form is 48 bytes, an empty text. Without this bound the subtractions
    // below would wrap around to huge sizes.
    if (!view.starts_with(kSealedMagic) || view.size() < header + crypto_secretbox_MACBYTES) {
      return stored;
    }
    std::lock_guard lock(mutex_);
    if (broken_) return stored;
    auto key = existing_key();
    if (!key) return stored;
    const auto* nonce = reinterpret_cast<const unsigned char*>(view.data() + kSealedMagic.size());
    const auto* cipher = reinterpret_cast<const unsigned char*>(view.data() + header);
    const std::size_t cipher_len = view.size() - header;
    std::string plain(cipher_len - crypto_secretbox_MACBYTES, '\0');
    // The tag is verified before anything is decrypted, so a wrong key or a changed byte ends
    // here, and the caller gets the sealed bytes back.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), cipher,
                                   cipher_len, nonce, key->data()) != 0) {
      return stored;
    }
    return plain;
  }

 private:
  // The stored key, when there is one that decodes.
  std::optional<Key> existing_key() {
    if (key_) return key_;
    auto found = keys_->lookup();
    if (!found || !*found) return std::nullopt;
    key_ = decode_key(**found);
    return key_;
  }

  // Needs mutex_ held. Stored text that does not decode is treated like no key at all, and a new
  // one is stored in its place.
  [[nodiscard]] std::expected<Key, KeyStoreError> key_for_sealing() {
    if (key_) return *key_;
    auto found = keys_->lookup();
    if (!found) return std::unexpected(found.error());
    if (*found) {
      if (auto key = decode_key(**found)) {
        key_ = key;
        return *key_;
      }
    }
    Key fresh(crypto_secretbox_KEYBYTES);
    crypto_secretbox_keygen(fresh.data());
    // The new key is stored before it is kept in key_, so nothing is sealed under a key that the
    // store failed to accept.
    auto stored = keys_->store(encode_key(fresh));
    if (!stored) return std::unexpected(stored.error());
    key_ = fresh;
    return fresh;
  }

  void warn_unsealed_once(const std::string& why) {
    // exchange returns the previous value, so only the first caller gets past this line.
    if (warned_.exchange(true)) return;
    logging::warn(kTarget,
                  "no Secret Service answered; the token file is kept unsealed, readable by this "
                  "user only",
                  {{"error", why}});
  }

  std::shared_ptr<KeyStore> keys_;
  std::mutex mutex_;
  // Filled by the first successful lookup or store and reused from then on, guarded by mutex_.
  std::optional<Key> key_;
  std::atomic<bool> warned_{false};
  bool broken_ = false;
};

}  // namespace

std::shared_ptr<TokenProtection> make_sealing_protection(std::shared_ptr<KeyStore> keys) {
  return std::make_shared<SealingProtection>(std::move(keys));
}

std::shared_ptr<TokenProtection> make_platform_token_protection() {
  return make_sealing_protection(make_secret_service_key_store());
}

}  // namespace quorvel::platform
