/*
 * Runs an HTTP server on its own thread whose handlers all go through one path: record the
 * request, look up its route, wait while that route is held, take a queued answer or call the
 * handler, sleep the delay, then reply or cut the connection. The test's thread and the server's
 * workers share the routes, the request log and the token sets under `mutex_`. A single condition
 * variable, `changed_`, wakes held requests, delayed answers and tests waiting for a request. The
 * built-in storage, summary and token routes are registered through the same `on()` that tests
 * use, so a test can replace them.
 */
#include "fakes/fake_cloud.hpp"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sodium.h>
#include <sys/socket.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "fakes/text.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

// Hashes and counts a stream of bytes, keeping the first `limit` of them.
struct Sink {
  explicit Sink(std::uint64_t limit_bytes) : limit(limit_bytes) { crypto_hash_sha256_init(&state); }
  // May be called any number of times before `digest()`. With a limit of 10 and 8 bytes kept, a
  // chunk of 5 adds 2 to `kept` while all 5 are hashed and counted. The check against `limit`
  // comes first because the subtraction is unsigned and would wrap.
  void add(const char* data, std::size_t n) {
    crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char*>(data), n);
    if (kept.size() < limit) {
      kept.append(data, static_cast<std::size_t>(std::min<std::uint64_t>(n, limit - kept.size())));
    }
    size += n;
  }
  // Finalizes the hash state, so it is called once, after the last `add()`.
  std::string digest() {
    unsigned char out[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&state, out);
    return hex(out, sizeof out);
  }
  std::uint64_t limit;
  crypto_hash_sha256_state state{};
  std::string kept;
  std::uint64_t size = 0;
};

// This server's end of the connection that came from `peer_port`. httplib does not hand its
// handlers the socket, so it is looked up among the process's descriptors.
int connection_socket(int local_port, int peer_port) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    int fd = -1;
    const std::string name = entry.path().filename().string();
    if (std::from_chars(name.data(), name.data() + name.size(), fd).ec != std::errc()) continue;
    sockaddr_in local{};
    sockaddr_in peer{};
    socklen_t n = sizeof local;
    // The local port must be the server's. A client socket in this same process has the two ports
    // the other way round and is passed over here; the listening socket passes this test but has
    // no peer, so `getpeername` rules it out.
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &n) != 0 ||
        local.sin_family != AF_INET || ntohs(local.sin_port) != local_port) {
      continue;
    }
    n = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &n) == 0 &&
        ntohs(peer.sin_port) == peer_port) {
      return fd;
    }
  }
  return -1;
}

// Ends the connection without an answer: nothing more goes out on it (httplib's answer goes
// nowhere) and its close resets it. Should the socket not be found, the answer breaks off after
// its head all the same (see the handler).
void cut_connection(int local_port, int peer_port) {
  const int fd = connection_socket(local_port, peer_port);
  if (fd < 0) return;
  // Linger on with zero seconds turns the later close into a reset. The descriptor is only shut
  // down here, not closed: httplib owns it, and a second close could hit another connection that
  // had been given the same number.
  const linger reset{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  ::shutdown(fd, SHUT_RDWR);
}

CloudAnswer json_answer(int status, const Json& body) {
  CloudAnswer a;
  a.status = status;
  a.body = body.dump();
  return a;
}

}  // namespace

// Lowers only the name asked for, relying on the stored names having been lowered when the request
// was recorded. Of a repeated header the first value is returned.
std::optional<std::string> RecordedRequest::header(std::string_view name) const {
  const std::string key = lower(std::string(name));
  for (const auto& [k, v] : headers) {
    if (k == key) return v;
  }
  return std::nullopt;
}

Json RecordedRequest::json() const {
  // A body that does not parse gives a discarded value instead of an exception. `is_object()` is
  // false for it, which is why the built-in routes test that before looking up a key. A JSON
  // object cut short by the keep limit ends up the same way.
  return Json::parse(body, nullptr, /*allow_exceptions=*/false);
}

std::string sha256_hex(std::string_view bytes) {
  unsigned char out[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(out, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return hex(out, sizeof out);
}

std::string sha256_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  // A limit of 0 keeps none of the file in memory. The last `read` usually comes up short and ends
  // the loop, but `gcount()` still gives the bytes it got, so the tail is hashed too.
  Sink sink(0);
  std::vector<char> buffer(1 << 16);
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    sink.add(buffer.data(), static_cast<std::size_t>(in.gcount()));
  }
  return sink.digest();
}

FakeCloud::FakeCloud() : server_(std::make_unique<httplib::Server>()) {
  // A return of 1 means the library was already initialized, as with a second fake in one process,
  // so only negative values are errors.
  if (sodium_init() < 0) throw std::runtime_error("libsodium did not start");
  unsigned char secret[24];
  randombytes_buf(secret, sizeof secret);
  link_secret_ = "sig" + hex(secret, sizeof secret);
  install_builtin_routes();

  // Held and delayed answers occupy a worker each.
  server_->new_task_queue = [] { return new httplib::ThreadPool(48); };
  server_->set_read_timeout(std::chrono::seconds(60));
  server_->set_write_timeout(std::chrono::seconds(60));

  auto handle = [this](const httplib::Request& req, httplib::Response& res,
                       const httplib::ContentReader* reader) {
    RecordedRequest r;
    r.method = req.method;
    r.target = req.target;
    r.path = req.path;
    for (const auto& [k, v] : req.params) r.params.emplace(k, v);
    for (const auto& [k, v] : req.headers) r.headers.emplace_back(lower(k), v);
    std::uint64_t limit;
    {
      // The limit is copied so that the lock is not held while a body streams in. A change made
      // meanwhile applies to later requests.
      std::lock_guard lock(mutex_);
      limit = keep_limit_;
    }
    if (reader) {
      if (req.is_multipart_form_data()) {
        // `sinks[i]` belongs to `r.parts[i]`: both grow when a part's header arrives, and the data
        // that follows goes to the last one. For multipart, `body_size` is the sum of the parts'
        // contents without boundaries or part headers, and `body` and `body_sha256` stay empty.
        std::vector<std::unique_ptr<Sink>> sinks;
        (*reader)(
            [&](const httplib::MultipartFormData& file) {
              r.parts.push_back({file.name, file.filename, file.content_type, {}, 0, {}});
              sinks.push_back(std::make_unique<Sink>(limit));
              return true;
            },
            [&](const char* data, std::size_t n) {
              if (!sinks.empty()) sinks.back()->add(data, n);
              r.body_size += n;
              return true;
            });
        for (std::size_t i = 0; i < sinks.size(); ++i) {
          r.parts[i].data = std::move(sinks[i]->kept);
          r.parts[i].size = sinks[i]->size;
          r.parts[i].sha256 = sinks[i]->digest();
        }
      } else {
        Sink sink(limit);
        (*reader)([&](const char* data, std::size_t n) {
          sink.add(data, n);
          return true;
        });
        r.body = std::move(sink.kept);
        r.body_size = sink.size;
        r.body_sha256 = sink.digest();
      }
    } else {
      r.body = req.body;
      r.body_size = req.body.size();
      r.body_sha256 = sha256_hex(req.body);
    }
    r.received = std::chrono::steady_clock::now();
    {
      // Recorded before the answer is worked out, so `wait_for()` can see a request whose route is
      // still held. The log gets a copy because `answer()` still needs `r`.
      std::lock_guard lock(mutex_);
      requests_.push_back(r);
    }
    changed_.notify_all();

    CloudAnswer a = answer(r);
    if (a.cut) {
      cut_connection(port_, req.remote_port);
      // A body promised and never given: httplib closes the connection when it stops.
      res.set_content_provider(1, "text/plain",
                               [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
      return;
    }
    res.status = a.status;
    for (const auto& [k, v] : a.headers) res.set_header(k, v);
    res.set_content(a.body, a.content_type);
  };
  // httplib sees one catch-all pattern per method; the real routing happens in `find_route()` for
  // each request, so routes can be added or changed while the server runs.
  const std::string any = ".*";
  server_->Get(any, [handle](const httplib::Request& req, httplib::Response& res) {
    handle(req, res, nullptr);
  });
  auto with_reader = [handle](const httplib::Request& req, httplib::Response& res,
                              const httplib::ContentReader& reader) { handle(req, res, &reader); };
  server_->Post(any, with_reader);
  server_->Put(any, with_reader);
  server_->Patch(any, with_reader);
  server_->Delete(any, with_reader);

  // The port is set before the listening thread starts, which lets handlers and `base_url()` read
  // it without the lock.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("the fake cloud could not bind to 127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeCloud::~FakeCloud() {
  {
    std::lock_guard lock(mutex_);
    // Must be set before `stop()` and the join: workers sitting in a hold or a delay leave only
    // when they see this flag, and the listening thread cannot finish while they are still
    // waiting.
    stopping_ = true;
  }
  changed_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

std::string FakeCloud::base_url() const {
  return "http://127.0.0.1:" + std::to_string(port_);
}

void FakeCloud::enqueue(std::string method, std::string path, CloudAnswer a) {
  std::lock_guard lock(mutex_);
  // Creates the route if it is new, as the other setters do. An exact path entered below a prefix
  // route hides that route completely, handler included: with an entry for "/signed-upload/a", a
  // PUT there no longer reaches the built-in signature check.
  routes_[{std::move(method), std::move(path)}].queued.push_back(std::move(a));
}

void FakeCloud::on(std::string method, std::string path, CloudHandler handler) {
  std::lock_guard lock(mutex_);
  routes_[{std::move(method), std::move(path)}].handler = std::move(handler);
}

void FakeCloud::set_delay(std::string method, std::string path, std::chrono::milliseconds delay) {
  std::lock_guard lock(mutex_);
  routes_[{std::move(method), std::move(path)}].delay = delay;
}

void FakeCloud::hold(std::string method, std::string path) {
  std::lock_guard lock(mutex_);
  routes_[{std::move(method), std::move(path)}].held = true;
}

void FakeCloud::release(std::string method, std::string path) {
  {
    std::lock_guard lock(mutex_);
    routes_[{std::move(method), std::move(path)}].held = false;
  }
  changed_.notify_all();
}

// The caller holds `mutex_`, and the pointer is used only under it. With "/a/" and "/a/b/"
// registered, "/a/b/c" gets the second, as its prefix is longer.
FakeCloud::Route* FakeCloud::find_route(const std::string& method, const std::string& path) {
  if (auto it = routes_.find({method, path}); it != routes_.end()) return &it->second;
  Route* best = nullptr;
  std::size_t best_len = 0;
  for (auto& [key, route] : routes_) {
    const auto& [m, prefix] = key;
    if (m == method && !prefix.empty() && prefix.back() == '/' && path.starts_with(prefix) &&
        prefix.size() > best_len) {
      best = &route;
      best_len = prefix.size();
    }
  }
  return best;
}

CloudAnswer FakeCloud::answer(const RecordedRequest& request) {
  CloudAnswer a;
  CloudHandler handler;
  std::chrono::milliseconds delay{0};
  {
    std::unique_lock lock(mutex_);
    Route* route = find_route(request.method, request.path);
    if (!route) return json_answer(404, Json{{"message", "no such route"}});
    // Held: wait for the release (or the end of the fake).
    changed_.wait(lock, [&] {
      Route* r = find_route(request.method, request.path);
      return stopping_ || !r || !r->held;
    });
    // Looked up again because the wait gave up the lock, and a closer matching route may have been
    // added since.
    route = find_route(request.method, request.path);
    if (!route) return json_answer(404, Json{{"message", "no such route"}});
    delay = route->delay;
    // A queued answer is used up by one request and bypasses the handler, along with any token or
    // signature check in it. When several held requests are released together, they take answers
    // in the order they regain the lock, which need not be their order of arrival. A route with
    // neither a queued answer nor a handler gives an empty 200.
    if (!route->queued.empty()) {
      a = route->queued.front();
      route->queued.erase(route->queued.begin());
    } else {
      handler = route->handler;
    }
  }
  // Called without the lock, since the built-in handlers lock `mutex_` themselves and it is not
  // recursive. The delay follows, so a handler's effects, such as a token rotation, are in place
  // before the client hears of them. A route delay of 200 ms and an answer delay of 300 ms make
  // 500 ms.
  if (handler) a = handler(request);
  sleep_interruptibly(delay + a.delay);
  return a;
}

void FakeCloud::sleep_interruptibly(std::chrono::milliseconds delay) {
  if (delay.count() <= 0) return;
  std::unique_lock lock(mutex_);
  // Other notifications on `changed_` do not shorten the delay; only the fake's end does.
  changed_.wait_for(lock, delay, [&] { return stopping_; });
}

bool FakeCloud::matches(const RecordedRequest& r, std::string_view method,
                        std::string_view path) const {
  if (r.method != method) return false;
  // A path ending in "/" counts everything below it, whether or not such a route is registered.
  if (!path.empty() && path.back() == '/') return r.path.starts_with(path);
  return r.path == path;
}

std::vector<RecordedRequest> FakeCloud::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::vector<RecordedRequest> FakeCloud::requests(std::string_view method,
                                                 std::string_view path) const {
  std::lock_guard lock(mutex_);
  std::vector<RecordedRequest> out;
  for (const auto& r : requests_) {
    if (matches(r, method, path)) out.push_back(r);
  }
  return out;
}

std::size_t FakeCloud::count(std::string_view method, std::string_view path) const {
  return requests(method, path).size();
}

bool FakeCloud::wait_for(std::string_view method, std::string_view path, std::size_t n,
                         std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // Counts what is in the log now, so requests removed by `clear_requests()` no longer count.
  // Returns false if the timeout passes first.
  return changed_.wait_for(lock, timeout, [&] {
    std::size_t seen = 0;
    for (const auto& r : requests_) seen += matches(r, method, path);
    return seen >= n;
  });
}

void FakeCloud::clear_requests() {
  std::lock_guard lock(mutex_);
  requests_.clear();
}

void FakeCloud::set_keep_limit(std::uint64_t bytes) {
  std::lock_guard lock(mutex_);
  keep_limit_ = bytes;
}

void FakeCloud::require_access_tokens(std::set<std::string> valid) {
  std::lock_guard lock(mutex_);
  // Until this is first called any bearer is accepted; afterwards an empty set refuses them all.
  valid_access_ = std::move(valid);
}

void FakeCloud::require_refresh_tokens(std::set<std::string> valid) {
  std::lock_guard lock(mutex_);
  valid_refresh_ = std::move(valid);
}

std::vector<std::pair<std::string, std::string>> FakeCloud::issued_tokens() const {
  std::lock_guard lock(mutex_);
  return issued_;
}

// Takes the lock itself, so callers must not hold it. The 7 skipped characters are "Bearer ",
// matched with its case.
bool FakeCloud::bearer_accepted(const RecordedRequest& request) {
  std::lock_guard lock(mutex_);
  if (!valid_access_) return true;
  auto auth = request.header("authorization");
  if (!auth || !auth->starts_with("Bearer ")) return false;
  return valid_access_->contains(auth->substr(7));
}

void FakeCloud::install_builtin_routes() {
  const CloudAnswer unauthorized = json_answer(401, Json{{"message", "Unauthorized"}});

  on("POST", "/storage/upload-link", [this, unauthorized](const RecordedRequest& r) {
    if (!bearer_accepted(r)) return unauthorized;
    const Json body = r.json();
    const std::string name =
        body.is_object() && body.contains("fileName") && body["fileName"].is_string()
            ? body["fileName"].get<std::string>()
            : std::string("unnamed");
    // The link leads back to this server, where the "/signed-upload/" prefix route takes any name
    // and compares the signature.
    const std::string link = base_url() + "/signed-upload/" + url_encode(name) +
                             "?X-Quorvel-Expires=3600&X-Quorvel-Signature=" + link_secret_;
    return json_answer(200, Json{{"data", {{"link", link}, {"fileName", name}}}});
  });

  on("PUT", "/signed-upload/", [this](const RecordedRequest& r) {
    auto it = r.params.find("X-Quorvel-Signature");
    if (it == r.params.end() || it->second != link_secret_) {
      CloudAnswer a;
      a.status = 403;
      a.content_type = "application/xml";
      a.body = "<Error><Code>SignatureDoesNotMatch</Code></Error>";
      return a;
    }
    CloudAnswer a;
    a.body = "";
    a.content_type = "text/plain";
    return a;
  });

  on("POST", "/summary", [this, unauthorized](const RecordedRequest& r) {
    if (!bearer_accepted(r)) return unauthorized;
    std::uint64_t n;
    {
      std::lock_guard lock(mutex_);
      // The counter is shared with the token route: a first summary gives "track-1", and a refresh
      // after it "access-2".
      n = ++serial_;
    }
    return json_answer(
        200, Json{{"data",
                   {{"statusConvert",
                     {{"isConverting", true}, {"trackingKey", "track-" + std::to_string(n)}}}}}});
  });

  on("POST", "/auth/refresh-token", [this](const RecordedRequest& r) {
    const Json body = r.json();
    const std::string refresh =
        body.is_object() && body.contains("refreshToken") && body["refreshToken"].is_string()
            ? body["refreshToken"].get<std::string>()
            : std::string();
    // Held from the check to the rotation, so two requests with the same token cannot both succeed
    // when refresh tokens are required.
    std::lock_guard lock(mutex_);
    if (valid_refresh_ && !valid_refresh_->contains(refresh)) {
      return json_answer(401, Json{{"code", "AUTH001"}, {"message", "Token invalid"}});
    }
    const std::uint64_t n = ++serial_;
    const std::string access = "access-" + std::to_string(n);
    const std::string next = "refresh-" + std::to_string(n);
    if (valid_refresh_) {
      // From a valid set of {"r0"} and a counter of 0, the first refresh issues "access-1" and
      // "refresh-1" and leaves {"refresh-1"}; "r0" then gets a 401. Access tokens are only added,
      // so earlier ones keep working.
      valid_refresh_->erase(refresh);
      valid_refresh_->insert(next);
    }
    if (valid_access_) valid_access_->insert(access);
    issued_.emplace_back(access, next);
    return json_answer(200, Json{{"data",
                                  {{"accessToken", access},
                                   {"refreshToken", next},
                                   {"iat", 1700000000},
                                   {"exp", 1700003600}}}});
  });
}

}  // namespace quorvel::test
