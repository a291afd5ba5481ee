#pragma once
// What the cloud suites share: a fake cloud on 127.0.0.1 (plain http, allowed to carry tokens as
// in every test run), a private application data folder for the token file (plain form unless a
// test seals), a test application handle with the sign-in state, files to upload, the log events
// the code under test wrote, and the storage upload's retry waits noted instead of slept.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "auth/auth_client.hpp"
#include "auth/auth_state.hpp"
#include "base/json.hpp"
#include "base/test_overrides.hpp"
#include "cloud/upload.hpp"
#include "fakes/fake_cloud.hpp"
#include "net/http_client.hpp"
#include "platform/token_protection.hpp"
#include "support/process.hpp"
#include "support/test_app.hpp"
#include "telemetry/subscriber.hpp"

namespace quorvel::test {

struct LoggedEvent {
  base::logging::Level level;
  std::string target;
  std::string message;
  base::Json fields = base::Json::object();
};

// Every log event of the process from the first call on (info and above).
class LogCapture {
 public:
  static LogCapture& get() {
    static LogCapture* capture = [] {
      auto* c = new LogCapture();
      telemetry::SubscriberSetup setup;
      setup.filter = telemetry::LogFilter::from_value("info");
      setup.console = nullptr;
      setup.hand_over = [c](const telemetry::LogRecord& record) {
        LoggedEvent e{record.level, std::string(record.target), std::string(record.message)};
        if (record.fields) {
          for (const auto& [k, v] : *record.fields) e.fields[k] = v;
        }
        std::lock_guard lock(c->mutex_);
        c->events_.push_back(std::move(e));
      };
      telemetry::set_global_subscriber(std::make_shared<telemetry::Subscriber>(std::move(setup)));
      return c;
    }();
    return *capture;
  }
  std::vector<LoggedEvent> events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }
  std::vector<LoggedEvent> with_message(std::string_view message) const {
    std::vector<LoggedEvent> out;
    for (auto& e : events()) {
      if (e.message == message) out.push_back(e);
    }
    return out;
  }
  void clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<LoggedEvent> events_;
};

inline std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void write_bytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Bytes that are not a repetition of one value, so a shifted or cut-off copy shows.
inline std::string pattern_bytes(std::size_t n) {
  std::string out(n, '\0');
  std::uint32_t x = 2463534242u;
  for (auto& c : out) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = static_cast<char>(x & 0xFF);
  }
  return out;
}

inline unsigned file_mode(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 07777;
}

// Files the page names must lie inside the user's folders: a folder of the test's own under
// ~/Documents, removed afterwards.
class UserFolder {
 public:
  explicit UserFolder(const std::string& name) {
    const char* home = std::getenv("HOME");
    path_ = std::filesystem::path(home ? home : "/nonexistent") / "Documents" / name;
    std::filesystem::create_directories(path_);
  }
  ~UserFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  UserFolder(const UserFolder&) = delete;
  UserFolder& operator=(const UserFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class CloudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LogCapture::get().clear();
    auth::forget_finished_refreshes();
    char pattern[] = "/tmp/quorvel-cloud-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    const char* old = std::getenv("XDG_DATA_HOME");
    if (old) old_xdg_ = old;
    ::setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
    platform::install_token_protection(std::make_shared<platform::PlainTokenProtection>());
    app_->states().manage(auth_);
    base::allow_test_overrides(true);
    cloud::set_storage_retry_wait([waits = waits_](std::chrono::milliseconds wait) {
      std::lock_guard lock(waits->mutex);
      waits->seen.push_back(wait);
    });
  }
  void TearDown() override {
    cloud::set_storage_retry_wait({});
    base::allow_test_overrides(false);
    net::http::set_timeouts(net::http::Timeouts{});
    if (old_xdg_) {
      ::setenv("XDG_DATA_HOME", old_xdg_->c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  void sign_in(std::optional<std::string> access, std::optional<std::string> refresh,
               std::optional<std::string> base) {
    std::unique_lock guard(auth_->lock);
    auth_->state.set_tokens(std::move(access), std::move(refresh), std::move(base));
  }
  // Signed in with tokens the fake cloud accepts and can refresh.
  void sign_in_refreshable(const std::string& access = "access-0",
                           const std::string& refresh = "refresh-0") {
    sign_in(access, refresh, cloud_.base_url());
  }
  // Signed in with an access token the cloud now refuses, so the first request refreshes with
  // the one refresh token it accepts.
  void sign_in_needing_refresh() {
    cloud_.require_access_tokens({});
    cloud_.require_refresh_tokens({"refresh-0"});
    sign_in_refreshable();
  }
  auth::AuthState state() const { return auth_->copy(); }
  // The waits the storage upload asked for before its retries since the last call, in order.
  std::vector<std::chrono::milliseconds> take_retry_waits() {
    std::lock_guard lock(waits_->mutex);
    return std::exchange(waits_->seen, {});
  }

  std::filesystem::path file(const std::string& name, std::string_view bytes) {
    const auto path = dir_ / name;
    write_bytes(path, bytes);
    return path;
  }
  std::filesystem::path token_file() const {
    return dir_ / "data" / "QuorvelAI" / "auth_tokens.json";
  }

  // A base address on which nothing listens.
  static std::string dead_base_url() { return "http://127.0.0.1:" + std::to_string(free_port()); }

  FakeCloud cloud_;
  std::shared_ptr<TestApp> app_ = std::make_shared<TestApp>();
  std::shared_ptr<auth::SharedAuthState> auth_ = std::make_shared<auth::SharedAuthState>();
  std::filesystem::path dir_;
  std::optional<std::string> old_xdg_;

 private:
  // Shared with the wait hook, which a background upload may still call after the test.
  struct Waits {
    std::mutex mutex;
    std::vector<std::chrono::milliseconds> seen;
  };
  std::shared_ptr<Waits> waits_ = std::make_shared<Waits>();
};

}  // namespace quorvel::test
