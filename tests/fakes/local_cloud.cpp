/*
 * Serves an in-memory cloud over HTTP or HTTPS from one process. The constructor picks the server
 * type, registers the handlers, binds the port and seeds the accounts; run() then blocks while
 * requests are answered. Each GET, POST, PUT, PATCH or DELETE goes through one lambda that reads
 * the body, builds a record of the request, and either serves a control path or passes the call to
 * local_cloud::route. The state in impl_ is shared between the server's threads and the test, and
 * its mutex guards the request log, the held paths and the service data.
 */
#include "fakes/local_cloud.hpp"

#include <httplib.h>
#include <sodium.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "fakes/fake_cloud.hpp"
#include "fakes/local_cloud/services.hpp"
#include "fakes/text.hpp"
#include "support/process.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

// The headers the page's REST client sends; a preflight is answered for these only.
const std::set<std::string>& allowed_request_headers() {
  static const std::set<std::string> names = {"content-type", "authorization", "verify-secret-key"};
  return names;
}

}  // namespace

// Deriving from CloudState keeps that type out of the public header and lets *impl_ go to
// local_cloud::route as it is.
struct LocalCloud::Impl : local_cloud::CloudState {};

LocalCloud::LocalCloud(LocalCloudOptions options) : impl_(std::make_unique<Impl>()) {
  // sodium_init answers 1 when the library was already started, so a second LocalCloud in the
  // process passes; a negative value alone means failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium did not start");
  impl_->options = std::move(options);
  // The certificate path alone decides between HTTPS and HTTP; origin() takes its scheme from the
  // same flag.
  tls_ = !impl_->options.cert_file.empty();
  if (tls_) {
    auto ssl = std::make_unique<httplib::SSLServer>(impl_->options.cert_file.c_str(),
                                                    impl_->options.key_file.c_str());
    if (!ssl->is_valid()) throw std::runtime_error("the certificate or key could not be read");
    server_ = std::move(ssl);
  } else {
    server_ = std::make_unique<httplib::Server>();
  }
  Impl& self = *impl_;
  server_->set_read_timeout(std::chrono::seconds(60));
  server_->set_write_timeout(std::chrono::seconds(60));

  // The page runs on its own origin: every answer names that origin back, and preflights
  // admit the headers the REST client sends.
  auto cors = [](const httplib::Request& req, httplib::Response& res) {
    const std::string origin = req.get_header_value("Origin");
    if (origin.empty()) return;
    res.set_header("Access-Control-Allow-Origin", origin);
    res.set_header("Vary", "Origin");
  };
  server_->Options(".*", [cors, &self](const httplib::Request& req, httplib::Response& res) {
    cors(req, res);
    std::string admitted;
    std::string asked = req.get_header_value("Access-Control-Request-Headers");
    std::size_t i = 0;
    // Walks the comma-separated names, trims and lowers each, and keeps the known ones:
    // "Content-Type, X-Other" gives "content-type". The test is <= so that i may stand at the end;
    // the last name sets i to size + 1, which ends the loop. An empty header yields one empty
    // name, which is not admitted.
    while (i <= asked.size()) {
      std::size_t end = asked.find(',', i);
      if (end == std::string::npos) end = asked.size();
      std::string name = asked.substr(i, end - i);
      name.erase(0, name.find_first_not_of(" \t"));
      name.erase(name.find_last_not_of(" \t") + 1);
      if (allowed_request_headers().contains(lower(name))) {
        admitted += (admitted.empty() ? "" : ", ") + lower(name);
      }
      i = end + 1;
    }
    res.status = 204;
    res.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, PATCH, DELETE, OPTIONS");
    if (!admitted.empty()) res.set_header("Access-Control-Allow-Headers", admitted);
    res.set_header("Access-Control-Max-Age", "600");
    std::lock_guard lock(self.mutex);
    // Preflights land in the same log as other requests, with empty headers and no body fields, so
    // a test that counts entries has to filter by method.
    self.requests.push_back(Json{{"method", "OPTIONS"},
                                 {"path", req.path},
                                 {"target", req.target},
                                 {"headers", Json::object()}});
  });

  auto handle = [this, cors](const httplib::Request& req, httplib::Response& res,
                             const httplib::ContentReader* reader) {
    Json record{{"method", req.method}, {"path", req.path}, {"target", req.target}};
    // When the request's head arrived (the body may still be on its way), in ms of the
    // system clock: tests on the same machine compare it with their own moments.
    record["receivedAtMs"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    Json headers = Json::object();
    for (const auto& [k, v] : req.headers) headers[lower(k)] = v;
    record["headers"] = headers;
    Json parts = Json::array();
    std::string body;
    std::uint64_t size = 0;
    std::string sha;
    if (reader) {
      if (req.is_multipart_form_data()) {
        // contents grows in step with parts, one entry for each part header, so contents[i] is the
        // data of parts[i]. Data arrives in chunks and belongs to the part begun last.
        std::vector<std::string> contents;
        (*reader)(
            [&](const httplib::MultipartFormData& f) {
              parts.push_back(Json{
                  {"name", f.name}, {"filename", f.filename}, {"contentType", f.content_type}});
              contents.emplace_back();
              return true;
            },
            [&](const char* data, std::size_t n) {
              if (!contents.empty()) contents.back().append(data, n);
              size += n;
              return true;
            });
        for (std::size_t i = 0; i < contents.size(); ++i) {
          parts[i]["size"] = contents[i].size();
          parts[i]["sha256"] = sha256_hex(contents[i]);
        }
      } else {
        (*reader)([&](const char* data, std::size_t n) {
          body.append(data, n);
          return true;
        });
      }
    } else {
      body = req.body;
    }
    // For a multipart request with parts, bodySize is the sum of the part contents without the
    // delimiters (3 and 5 bytes give 8), bodySha256 stays empty and each part carries its own
    // hash.
    if (parts.empty()) {
      size = body.size();
      sha = sha256_hex(body);
    }
    record["bodySize"] = size;
    record["bodySha256"] = sha;
    record["parts"] = parts;
    const Json json = Json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (!json.is_discarded()) record["json"] = json;

    local_cloud::Reply reply;
    {
      std::unique_lock lock(impl_->mutex);
      const bool control = req.method == "POST" && (req.path == "/__local-cloud/hold" ||
                                                    req.path == "/__local-cloud/release");
      // Reading the log and holding or releasing a path are not recorded themselves, so a test's
      // own control calls do not show up among the program's requests.
      if (req.method == "GET" && req.path == "/__local-cloud/requests") {
        reply = local_cloud::json_reply(200, Json(impl_->requests));
      } else if (control) {
        const std::string path = local_cloud::text_of(json, "path");
        if (req.path == "/__local-cloud/hold") {
          impl_->held_paths.insert(path);
        } else {
          impl_->held_paths.erase(path);
          impl_->released.notify_all();
        }
        reply = local_cloud::json_reply(200, Json{{"path", path}});
      } else {
        // Recorded before the wait, so a test can see that a held request has arrived. The wait
        // rechecks the path because releasing one path wakes the waiters of others too. Once it
        // ends, the lock is held again through route(), so the service handlers run one at a time
        // and can change the state without locking it themselves.
        impl_->requests.push_back(record);
        // A held request waits without the lock; the bound frees the server's thread when a
        // test never releases it.
        impl_->released.wait_for(lock, std::chrono::seconds(120),
                                 [&] { return !impl_->held_paths.contains(req.path); });
        // Handlers get null in place of a discarded value when the body is empty or not JSON.
        const Json sent = json.is_discarded() ? Json() : json;
        reply = local_cloud::route(
            *impl_, {.req = req, .body = sent, .parts = parts, .body_size = size, .body_sha = sha});
      }
    }
    cors(req, res);
    res.status = reply.status;
    res.set_content(reply.body, reply.content_type);
  };
  server_->Get(
      ".*", [handle](const httplib::Request& q, httplib::Response& s) { handle(q, s, nullptr); });
  auto with_reader = [handle](const httplib::Request& q, httplib::Response& s,
                              const httplib::ContentReader& r) { handle(q, s, &r); };
  server_->Post(".*", with_reader);
  server_->Put(".*", with_reader);
  server_->Patch(".*", with_reader);
  server_->Delete(".*", with_reader);

  const std::string& host = impl_->options.host;
  if (impl_->options.port > 0) {
    if (!server_->bind_to_port(host.c_str(), impl_->options.port)) {
      throw std::runtime_error("port " + std::to_string(impl_->options.port) + " on " + host +
                               " is taken");
    }
    port_ = impl_->options.port;
  } else {
    port_ = server_->bind_to_any_port(host.c_str());
    if (port_ <= 0) throw std::runtime_error("no free port on " + host);
  }
  // origin() reads port_ and tls_, so this has to follow the bind.
  impl_->origin = origin();
  impl_->seed();
}

LocalCloud::~LocalCloud() {
  stop();
}

std::string LocalCloud::origin() const {
  return std::string(tls_ ? "https://" : "http://") + impl_->options.host + ":" +
         std::to_string(port_);
}

void LocalCloud::run() {
  server_->listen_after_bind();
}

// Ends run() but joins no thread: a caller that runs the server on its own thread has to wait for
// run() to return before destroying the object, since run() works on server_.
void LocalCloud::stop() {
  if (server_) server_->stop();
}

void LocalCloud::set_update_feed(std::string version, std::string machine, std::string file_bytes,
                                 std::string signature) {
  // Takes the lock and replaces the whole feed, so it can be called while the server is running.
  std::lock_guard lock(impl_->mutex);
  impl_->update = Impl::UpdateFeed{std::move(version), std::move(machine), std::move(file_bytes),
                                   std::move(signature)};
}

Json LocalCloud::demo_token_file() {
  std::lock_guard lock(impl_->mutex);
  // Goes through the same issue_tokens as a sign-in, so the service knows the pair it hands out.
  const Json tokens = impl_->issue_tokens(impl_->options.demo_email);
  return Json{{"access_token", tokens["accessToken"]},
              {"refresh_token", tokens["refreshToken"]},
              {"auth_api_base_url", origin() + "/auth-api/api/v1"}};
}

Json LocalCloud::recorded() const {
  std::lock_guard lock(impl_->mutex);
  return Json(impl_->requests);
}

std::string test_authority_dir() {
  // The static runs the script once per process, and concurrent first callers wait for it. If the
  // lambda throws, the static stays unset and the next call tries again. An empty environment
  // variable counts as unset, and the process id in the folder name keeps test programs running
  // side by side apart.
  static const std::string dir = [] {
    if (const char* set = std::getenv("QUORVEL_TEST_AUTHORITY_DIR"); set && *set) {
      return std::string(set);
    }
    const auto made = std::filesystem::temp_directory_path() /
                      ("quorvel-test-authority-" + std::to_string(::getpid()));
    ChildProcess script(
        {"bash", std::string(QUORVEL_SOURCE_DIR) + "/scripts/test_authority.sh", made.string()});
    if (script.wait_for(std::chrono::seconds(60)) != 0) {
      throw std::runtime_error("scripts/test_authority.sh failed");
    }
    return made.string();
  }();
  return dir;
}

}  // namespace quorvel::test
