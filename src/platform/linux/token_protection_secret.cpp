// The token file's sealing key in the desktop session's Secret Service.
#include <libsecret/secret.h>

#include "platform/token_protection.hpp"

namespace quorvel::platform {
namespace {

constexpr const char* kPurpose = "token-file";
constexpr const char* kLabel = "Quorvel AI sign-in key";

const SecretSchema* key_schema() {
  static const SecretSchema schema = [] {
    SecretSchema s{};
    s.name = "ai.quorvel.QuorvelAI.TokenKey";
    s.flags = SECRET_SCHEMA_NONE;
    s.attributes[0] = {"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return s;
  }();
  return &schema;
}

// No bus, no service on it, or no answer: the store is not there at all.
KeyStoreError classify(GError* error) {
  KeyStoreError out;
  out.message = error && error->message ? error->message : "the Secret Service failed";
  out.unavailable = error && (error->domain == G_DBUS_ERROR ||
                              (error->domain == G_IO_ERROR && error->code != G_IO_ERROR_CANCELLED));
  if (error) g_error_free(error);
  return out;
}

class SecretServiceKeyStore final : public KeyStore {
 public:
  std::expected<std::optional<std::string>, KeyStoreError> lookup() override {
    GError* error = nullptr;
    gchar* secret =
        secret_password_lookup_sync(key_schema(), nullptr, &error, "purpose", kPurpose, nullptr);
    if (error) return std::unexpected(classify(error));
    if (!secret) return std::optional<std::string>{};
    std::string out(secret);
    secret_password_free(secret);
    return std::optional<std::string>(std::move(out));
  }

  std::expected<void, KeyStoreError> store(std::string_view key_text) override {
    GError* error = nullptr;
    const std::string text(key_text);
    const gboolean ok =
        secret_password_store_sync(key_schema(), SECRET_COLLECTION_DEFAULT, kLabel, text.c_str(),
                                   nullptr, &error, "purpose", kPurpose, nullptr);
    if (error) return std::unexpected(classify(error));
    if (!ok) {
      return std::unexpected(KeyStoreError{false, "the Secret Service did not store the key"});
    }
    return {};
  }
};

}  // namespace

std::shared_ptr<KeyStore> make_secret_service_key_store() {
  return std::make_shared<SecretServiceKeyStore>();
}

}  // namespace quorvel::platform
