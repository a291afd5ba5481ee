#pragma once
// HTTPS fakes on 127.0.0.1 for the updater and the http service: a certificate made at test
// time with openssl (the file QUORVEL_TEST_CA_FILE names), a TLS server with scripted routes,
// and release signing with Debian's minisign and a key made at test time.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class SSLServer;
}

namespace quorvel::test {

// A fresh private folder under /tmp, removed with its contents when the object goes.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

std::string file_bytes(const std::string& path);
void write_bytes(const std::string& path, const std::string& bytes);

// A self-signed certificate for the address 127.0.0.1.
struct TestCertificate {
  std::string cert_path;
  std::string key_path;
  // Nothing when openssl failed; `dir` holds the files.
  static std::optional<TestCertificate> create(const ScratchDir& dir);
};

struct FakeRoute {
  int status = 200;
  std::string body;
  std::string content_type = "application/octet-stream";
  std::string location;  // a redirect's target
  bool chunked = false;  // no Content-Length: the body goes out in chunks
  bool hold = false;     // answers only after release()
  // The body with its length, then nothing more after this many bytes until release(), when
  // the connection is cut.
  std::optional<std::size_t> stall_after;
  // Announces this length (or, when `endless`, none) and sends filler bytes as fast as the
  // client takes them, until it leaves, release() or kFillerLimit bytes.
  std::optional<std::uint64_t> announced;
  bool endless = false;
  // The body in pieces of `trickle_piece` bytes, one every `trickle_pause`.
  std::size_t trickle_piece = 0;
  std::chrono::milliseconds trickle_pause{0};

  static constexpr std::uint64_t kFillerLimit = std::uint64_t(2) << 30;

  static FakeRoute with_body(std::string body, std::string type = "application/octet-stream") {
    FakeRoute r;
    r.body = std::move(body);
    r.content_type = std::move(type);
    return r;
  }
  static FakeRoute with_status(int status, std::string body = {}) {
    FakeRoute r;
    r.status = status;
    r.body = std::move(body);
    return r;
  }
  static FakeRoute announcing(std::uint64_t length) {
    FakeRoute r;
    r.announced = length;
    return r;
  }
  static FakeRoute without_end() {
    FakeRoute r;
    r.endless = true;
    return r;
  }
  static FakeRoute redirect(std::string location, int status = 302) {
    FakeRoute r;
    r.status = status;
    r.location = std::move(location);
    return r;
  }
  FakeRoute in_chunks(bool on = true) && {
    chunked = on;
    return std::move(*this);
  }
  FakeRoute held() && {
    hold = true;
    return std::move(*this);
  }
  FakeRoute stalled_after(std::size_t bytes) && {
    stall_after = bytes;
    return std::move(*this);
  }
  FakeRoute trickled(std::size_t piece, std::chrono::milliseconds pause) && {
    trickle_piece = piece;
    trickle_pause = pause;
    return std::move(*this);
  }
};

class TlsServer {
 public:
  explicit TlsServer(const TestCertificate& cert);
  ~TlsServer();
  TlsServer(const TlsServer&) = delete;
  TlsServer& operator=(const TlsServer&) = delete;

  bool running() const { return port_ > 0; }
  int port() const { return port_; }
  std::string url(const std::string& path) const;

  void route(const std::string& path, FakeRoute route);
  // Lets every held answer go out, and cuts every stalled or endless one.
  void release();
  int hits(const std::string& path) const;
  // Waits until `path` was asked for at least `count` times.
  bool wait_for_hits(const std::string& path, int count) const;

 private:
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex m_;
  mutable std::condition_variable cv_;
  std::map<std::string, FakeRoute> routes_;
  std::map<std::string, int> hits_;
  bool released_ = false;
};

// A minisign key pair made with Debian's minisign in `dir`.
class MinisignKey {
 public:
  static std::optional<MinisignKey> create(const ScratchDir& dir, const std::string& name = "key");
  // The public-key file in Base64: the form the updater's key setting takes.
  std::string public_key_setting() const;
  // Signs `file` (hashed "ED" form, or the legacy "Ed" form); the signature file in Base64.
  std::optional<std::string> sign(const std::string& file, bool legacy = false,
                                  const std::string& trusted_comment = "release") const;
  // Signs `file` as a release is signed: its trusted comment names `version`.
  std::optional<std::string> sign_release(const std::string& file,
                                          const std::string& version) const;

 private:
  std::string public_path_;
  std::string secret_path_;
};

std::string base64(const std::string& bytes);
std::string unbase64(const std::string& text);

}  // namespace quorvel::test
