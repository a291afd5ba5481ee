#pragma once
// The fake cloud: a small HTTP server of ours on 127.0.0.1 (an ephemeral port) that speaks the
// storage (upload link and signed PUT target), summary (multipart upload) and authentication
// (token refresh) shapes. Every request is recorded for assertions; answers, statuses and
// delays can be scripted per route, and a route can be held until the test releases it.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "base/json.hpp"

namespace httplib {
class Server;
}

namespace quorvel::test {

struct RecordedPart {
  std::string name;
  std::string filename;
  std::string content_type;
  std::string data;  // the first bytes, up to the fake's keep limit
  std::uint64_t size = 0;
  std::string sha256;  // of the whole part, hex
};

struct RecordedRequest {
  std::string method;
  std::string path;                                          // without the query
  std::string target;                                        // as received, query included
  std::multimap<std::string, std::string> params;            // query parameters, decoded
  std::vector<std::pair<std::string, std::string>> headers;  // names lower-cased
  std::string body;  // the first bytes, up to the fake's keep limit (empty for multipart)
  std::uint64_t body_size = 0;
  std::string body_sha256;          // of the whole body, hex
  std::vector<RecordedPart> parts;  // multipart/form-data parts, in order
  std::chrono::steady_clock::time_point received;

  std::optional<std::string> header(std::string_view name) const;
  bool has_header(std::string_view name) const { return header(name).has_value(); }
  base::Json json() const;  // the body as JSON (null when it is not)
};

struct CloudAnswer {
  CloudAnswer() = default;
  CloudAnswer(int status_code, std::string body_text, std::string type = "application/json")
      : status(status_code), body(std::move(body_text)), content_type(std::move(type)) {}

  // The connection is cut instead (after the delay): the client gets no answer at all.
  static CloudAnswer cut_connection() {
    CloudAnswer a;
    a.cut = true;
    return a;
  }

  int status = 200;
  std::string body;
  std::string content_type = "application/json";
  std::chrono::milliseconds delay{0};
  std::vector<std::pair<std::string, std::string>> headers;
  bool cut = false;
};

using CloudHandler = std::function<CloudAnswer(const RecordedRequest&)>;

class FakeCloud {
 public:
  FakeCloud();
  ~FakeCloud();
  FakeCloud(const FakeCloud&) = delete;
  FakeCloud& operator=(const FakeCloud&) = delete;

  int port() const { return port_; }
  std::string base_url() const;  // "http://127.0.0.1:{port}"

  // Routes are matched by method and exact path, then by the longest registered prefix that
  // ends with "/". Scripted answers are used first, in order; then the route's handler.
  void enqueue(std::string method, std::string path, CloudAnswer answer);
  void on(std::string method, std::string path, CloudHandler handler);
  void set_delay(std::string method, std::string path, std::chrono::milliseconds delay);
  // Held routes record their requests on arrival and answer only once released.
  void hold(std::string method, std::string path);
  void release(std::string method, std::string path);

  std::vector<RecordedRequest> requests() const;
  std::vector<RecordedRequest> requests(std::string_view method, std::string_view path) const;
  std::size_t count(std::string_view method, std::string_view path) const;
  // Waits until `n` requests to the route have been received (matched as requests() does).
  bool wait_for(std::string_view method, std::string_view path, std::size_t n,
                std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
  void clear_requests();
  // Bodies beyond this many bytes are hashed and counted, not kept.
  void set_keep_limit(std::uint64_t bytes);

  // ---- The built-in cloud -------------------------------------------------------------
  // POST /storage/upload-link, PUT /signed-upload/{name}?…&X-Quorvel-Signature={secret},
  // POST /summary, POST /auth/refresh-token.
  //
  // When access tokens are required, the storage and summary routes answer 401 to any other
  // bearer. When refresh tokens are required, the refresh route answers 401 with
  // {"code":"AUTH001"} to any other token; a good one is rotated away and replaced.
  void require_access_tokens(std::set<std::string> valid);
  void require_refresh_tokens(std::set<std::string> valid);
  // The credential every signed link carries in its query.
  const std::string& link_secret() const { return link_secret_; }
  // The tokens the refresh route issued, in order.
  std::vector<std::pair<std::string, std::string>> issued_tokens() const;

 private:
  struct Route {
    std::vector<CloudAnswer> queued;
    CloudHandler handler;
    std::chrono::milliseconds delay{0};
    bool held = false;
  };

  CloudAnswer answer(const RecordedRequest& request);
  Route* find_route(const std::string& method, const std::string& path);
  void install_builtin_routes();
  bool bearer_accepted(const RecordedRequest& request);
  bool matches(const RecordedRequest& r, std::string_view method, std::string_view path) const;
  void sleep_interruptibly(std::chrono::milliseconds delay);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::string link_secret_;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool stopping_ = false;
  std::map<std::pair<std::string, std::string>, Route> routes_;
  std::vector<RecordedRequest> requests_;
  std::uint64_t keep_limit_ = 64ull << 20;
  std::optional<std::set<std::string>> valid_access_;
  std::optional<std::set<std::string>> valid_refresh_;
  std::vector<std::pair<std::string, std::string>> issued_;
  std::uint64_t serial_ = 0;
};

std::string sha256_hex(std::string_view bytes);
std::string sha256_file(const std::string& path);

}  // namespace quorvel::test
