/*
 * Runs openssl and minisign as child processes to make keys and signatures in a scratch folder,
 * and serves scripted answers over TLS from a background thread. A test makes a certificate,
 * starts the server with it and then adds routes, which the request handler looks up by path. The
 * handler and the test share the routes, the hit counts and the release flag under one mutex. One
 * condition variable wakes both those waiting for a hit and those waiting for the release.
 */
#include "fakes/update_feed.hpp"

#include <httplib.h>
#include <sodium.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/process.hpp"

namespace quorvel::test {
namespace {

bool run(std::vector<std::string> argv) {
  ChildProcess child(std::move(argv), {}, std::string("/dev/null"));
  auto code = child.wait_for(std::chrono::seconds(60));
  // An empty result from the wait counts as a failure, just like a non-zero exit code.
  return code && *code == 0;
}

}  // namespace

ScratchDir::ScratchDir() {
  // mkdtemp writes the final name over the X's, so the pattern must be a writable string. If it
  // fails, `path_` stays empty.
  std::string pattern = "/tmp/quorvel-test-XXXXXX";
  if (::mkdtemp(pattern.data())) path_ = pattern;
}

ScratchDir::~ScratchDir() {
  // With an error_code, a failed removal doesn't throw out of the destructor.
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

// A file that can't be opened gives an empty string, the same as an empty file.
std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void write_bytes(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // the function returns.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::optional<TestCertificate> TestCertificate::create(const ScratchDir& dir) {
  TestCertificate cert{dir.file("cert.pem"), dir.file("key.pem")};
  // `-nodes` leaves the key without a passphrase, so nothing prompts for one. The address also
  // stands in subjectAltName, where clients look when they check a certificate against an IP
  // address.
  if (!run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", cert.key_path,
            "-out", cert.cert_path, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
            "subjectAltName=IP:127.0.0.1"})) {
    return std::nullopt;
  }
  return cert;
}

TlsServer::TlsServer(const TestCertificate& cert)
    : server_(std::make_unique<httplib::SSLServer>(cert.cert_path.c_str(), cert.key_path.c_str())) {
  // The port stays 0 here, so running() reports false.
  if (!server_->is_valid()) return;
  server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
    FakeRoute r;
    {
      std::unique_lock lock(m_);
      // Counted before the lookup and before any hold, so unknown paths count too, and
      // wait_for_hits() can see a held request arrive while its answer is still pending.
      ++hits_[req.path];
      cv_.notify_all();
      auto it = routes_.find(req.path);
      if (it == routes_.end()) {
        res.status = 404;
        return;
      }
      // A copy, so that route() can replace the entry while this answer is still going out.
      r = it->second;
      if (r.hold) cv_.wait(lock, [&] { return released_; });
    }
    res.status = r.status;
    if (!r.location.empty()) res.set_header("Location", r.location);
    // Waits up to `pause` for release(); true once released.
    auto released = [this](std::chrono::milliseconds pause) {
      std::unique_lock lock(m_);
      return cv_.wait_for(lock, pause, [&] { return released_; });
    };
    if (r.announced || r.endless) {
      auto filler = [released](std::size_t offset, httplib::DataSink& sink) {
        static const std::string bytes(64 * 1024, 'z');
        // A wait of zero only reads the flag. Returning false ends the transfer by dropping the
        // connection.
        if (offset >= FakeRoute::kFillerLimit || released(std::chrono::milliseconds(0))) {
          return false;
        }
        return sink.write(bytes.data(), bytes.size());
      };
      if (r.endless) {
        res.set_chunked_content_provider(
            r.content_type,
            [filler](std::size_t offset, httplib::DataSink& sink) { return filler(offset, sink); });
      } else {
        res.set_content_provider(
            static_cast<std::size_t>(*r.announced), r.content_type,
            [filler](std::size_t offset, std::size_t, httplib::DataSink& sink) {
              return filler(offset, sink);
            });
      }
      return;
    }
    if (r.stall_after || r.trickle_piece) {
      // The content provider runs after this handler has returned and `r` is gone, so it shares
      // ownership of the body.
      auto body = std::make_shared<std::string>(std::move(r.body));
      res.set_content_provider(
          body->size(), r.content_type,
          [this, body, stall = r.stall_after, piece = r.trickle_piece, pause = r.trickle_pause,
           released](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (stall && offset >= *stall) {
              // Silent until released (the server's end releases too), then the connection is
              // cut.
              std::unique_lock lock(m_);
              cv_.wait(lock, [&] { return released_; });
              return false;
            }
            std::size_t n = std::min<std::size_t>(64 * 1024, body->size() - offset);
            // Ends a write exactly at the stall point: for a longer body stalled after 100,000
            // bytes, the writes are 65,536 and 34,464 bytes, and the next call waits above.
            if (stall) n = std::min(n, *stall - offset);
            if (piece) {
              n = std::min(n, piece);
              // The first piece goes out without a pause. A release during a later pause cuts the
              // connection with the body unfinished.
              if (offset > 0 && released(pause)) return false;
            }
            return sink.write(body->data() + offset, n);
          });
      return;
    }
    if (r.chunked) {
      auto body = std::make_shared<std::string>(r.body);
      res.set_chunked_content_provider(
          r.content_type, [body](std::size_t offset, httplib::DataSink& sink) {
            // done() sends the closing chunk, which tells the client that the body is complete. A
            // body of 16,000 bytes goes out as 7,000, 7,000 and 2,000.
            if (offset >= body->size()) {
              sink.done();
              return true;
            }
            const std::size_t n = std::min<std::size_t>(7000, body->size() - offset);
            sink.write(body->data() + offset, n);
            return true;
          });
    } else {
      res.set_content(r.body, r.content_type.c_str());
    }
  });
  // Bound before the thread starts, so the port the system picked is known to the constructor.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) return;
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  wait_until([this] { return server_->is_running(); }, std::chrono::seconds(10));
}

TlsServer::~TlsServer() {
  // Must come first: a handler still waiting for the release would keep the server thread from
  // ending, and join() would block.
  release();
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string TlsServer::url(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(port_) + path;
}

void TlsServer::route(const std::string& path, FakeRoute route) {
  std::lock_guard lock(m_);
  routes_[path] = std::move(route);
}

void TlsServer::release() {
  {
    std::lock_guard lock(m_);
    // Never set back to false, so held or stalled routes asked for after this no longer wait.
    released_ = true;
  }
  cv_.notify_all();
}

int TlsServer::hits(const std::string& path) const {
  std::lock_guard lock(m_);
  auto it = hits_.find(path);
  return it == hits_.end() ? 0 : it->second;
}

bool TlsServer::wait_for_hits(const std::string& path, int count) const {
  std::unique_lock lock(m_);
  // Gives up after 30 seconds and returns false.
  return cv_.wait_for(lock, std::chrono::seconds(30), [&] {
    auto it = hits_.find(path);
    return it != hits_.end() && it->second >= count;
  });
}

std::optional<MinisignKey> MinisignKey::create(const ScratchDir& dir, const std::string& name) {
  MinisignKey key;
  key.public_path_ = dir.file(name + ".pub");
  key.secret_path_ = dir.file(name + ".key");
  // `-W` makes a key without a password, so signing needs no prompt, and `-f` overwrites a pair of
  // the same name.
  if (!run({"minisign", "-G", "-f", "-W", "-p", key.public_path_, "-s", key.secret_path_})) {
    return std::nullopt;
  }
  return key;
}

std::string MinisignKey::public_key_setting() const {
  return base64(file_bytes(public_path_));
}

std::optional<std::string> MinisignKey::sign(const std::string& file, bool legacy,
                                             const std::string& trusted_comment) const {
  // The two forms get separate names, so both signatures of one file can exist together:
  // `app.minisig` and `app.legacy.minisig`.
  const std::string sig = file + (legacy ? ".legacy" : "") + ".minisig";
  std::vector<std::string> argv{"minisign", "-S", "-s", secret_path_, "-m",
                                file,       "-x", sig,  "-t",         trusted_comment};
  // Index 2 is just behind `-S`, which gives `minisign -S -l -s ...`.
  if (legacy) argv.insert(argv.begin() + 2, "-l");
  if (!run(argv)) return std::nullopt;
  return base64(file_bytes(sig));
}

std::optional<std::string> MinisignKey::sign_release(const std::string& file,
                                                     const std::string& version) const {
  return sign(file, false, "version:" + version);
}

std::string base64(const std::string& bytes) {
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  // The encoded length includes the closing NUL, which is cut here: 3 bytes need a buffer of 5 and
  // leave 4 characters.
  out.resize(std::strlen(out.c_str()));
  return out;
}

std::string unbase64(const std::string& text) {
  // Decoded bytes never outnumber the characters of the text, so its size is room enough.
  std::string out(text.size(), '\0');
  std::size_t length = 0;
  // Newlines are skipped. With no end pointer given, any text left undecoded counts as an error,
  // and the result is then empty.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(),
                        text.size(), "\n", &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
    return {};
  }
  out.resize(length);
  return out;
}

}  // namespace quorvel::test
