// The token file's sealing key in the desktop session's Secret Service.
#include <libsecret/secret.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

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

std::string timeout_text(std::chrono::milliseconds::rep bound_ms) {
  return "the Secret Service did not answer within " + std::to_string(bound_ms) + " ms";
}

class SecretServiceKeyStore final : public KeyStore {
 public:
  [[nodiscard]] std::expected<std::optional<std::string>, KeyStoreError> lookup() override {
    return bounded<std::optional<std::string>>(
        [](GCancellable* cancel) -> std::expected<std::optional<std::string>, KeyStoreError> {
          GError* error = nullptr;
          gchar* secret = secret_password_lookup_sync(key_schema(), cancel, &error, "purpose",
                                                      kPurpose, nullptr);
          if (error) return std::unexpected(classify(error));
          if (!secret) return std::optional<std::string>{};
          std::string out(secret);
          secret_password_free(secret);
          return std::optional<std::string>(std::move(out));
        });
  }

  [[nodiscard]] std::expected<void, KeyStoreError> store(std::string_view key_text) override {
    auto done = bounded<bool>([text = std::string(key_text)](
                                  GCancellable* cancel) -> std::expected<bool, KeyStoreError> {
      GError* error = nullptr;
      const gboolean ok =
          secret_password_store_sync(key_schema(), SECRET_COLLECTION_DEFAULT, kLabel, text.c_str(),
                                     cancel, &error, "purpose", kPurpose, nullptr);
      if (error) return std::unexpected(classify(error));
      if (!ok) {
        return std::unexpected(KeyStoreError{false, "the Secret Service did not store the key"});
      }
      return true;
    });
    if (!done) return std::unexpected(done.error());
    return {};
  }

 private:
  // Runs one call on a thread of its own and waits for it at most the bound. A call that
  // waits on a password prompt nobody answers is cancelled (the prompt is dismissed) and left
  // to end by itself; from then on the store counts as absent for this run, so no later save
  // or read waits again.
  template <class T, class Call>
  [[nodiscard]] std::expected<T, KeyStoreError> bounded(Call call) {
    if (const auto after = timed_out_after_ms_.load(); after != 0) {
      return std::unexpected(KeyStoreError{true, timeout_text(after)});
    }
    struct Pending {
      std::mutex mutex;
      std::condition_variable done_cv;
      std::optional<std::expected<T, KeyStoreError>> result;
    };
    auto pending = std::make_shared<Pending>();
    GCancellable* cancel = g_cancellable_new();
    g_object_ref(cancel);  // one reference for the call's thread
    std::thread([pending, cancel, call = std::move(call)] {
      auto result = call(cancel);
      g_object_unref(cancel);
      {
        std::lock_guard lock(pending->mutex);
        pending->result = std::move(result);
      }
      pending->done_cv.notify_all();
    }).detach();

    const auto bound = key_store_timeout();
    std::unique_lock lock(pending->mutex);
    const bool answered =
        pending->done_cv.wait_for(lock, bound, [&] { return pending->result.has_value(); });
    if (answered) {
      auto result = std::move(*pending->result);
      lock.unlock();
      g_object_unref(cancel);
      return result;
    }
    lock.unlock();
    g_cancellable_cancel(cancel);
    g_object_unref(cancel);
    const auto bound_ms = std::max<std::chrono::milliseconds::rep>(bound.count(), 1);
    timed_out_after_ms_.store(bound_ms);
    return std::unexpected(KeyStoreError{true, timeout_text(bound_ms)});
  }

  // Non-zero once a call went unanswered: the bound it exceeded.
  std::atomic<std::chrono::milliseconds::rep> timed_out_after_ms_{0};
};

}  // namespace

std::shared_ptr<KeyStore> make_secret_service_key_store() {
  return std::make_shared<SecretServiceKeyStore>();
}

}  // namespace quorvel::platform
