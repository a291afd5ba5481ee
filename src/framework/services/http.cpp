// The http service: requests of the page that run outside the web view (media downloads),
// https only, with the body handed over in bounded parts.
#include <condition_variable>
#include <deque>

#include "base/http_status.hpp"
#include "base/runtime.hpp"
#include "framework/services/https.hpp"
#include "framework/services/service_call.hpp"

namespace quorvel::framework::services {
using namespace quorvel::base;
namespace {

constexpr std::size_t kDefaultReadLength = 4 * 1024 * 1024;

using HeaderList = std::vector<std::pair<std::string, std::string>>;

bool is_token(std::string_view s) {
  if (s.empty()) return false;
  for (unsigned char c : s) {
    if (c <= 32 || c >= 127 ||
        std::string_view("()<>@,;:\\\"/[]?={}").find(static_cast<char>(c)) !=
            std::string_view::npos) {
      return false;
    }
  }
  return true;
}

bool is_header_value(std::string_view s) {
  for (unsigned char c : s) {
    if (c == '\r' || c == '\n' || c == '\0') return false;
  }
  return true;
}

std::string trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() &&
         (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return std::string(s);
}

class HttpRequest final : public Resource, public std::enable_shared_from_this<HttpRequest> {
 public:
  std::string url;
  std::string method = "GET";
  HeaderList request_headers;
  std::optional<std::string> body;
  std::optional<long> connect_timeout_ms;
  std::optional<long> max_redirects;

  // Starts the transfer on a thread of its own; false when it was started before.
  bool start() {
    {
      std::lock_guard lock(m_);
      if (started_) return false;
      started_ = true;
    }
    auto self = shared_from_this();
    runtime::spawn_detached([self] { self->run(); });
    return true;
  }

  // Waits for the final answer's headers.
  std::expected<Json, std::string> wait_for_response() {
    std::unique_lock lock(m_);
    cv_.wait(lock, [&] { return headers_ready_ || finished_; });
    if (cancelled_) return std::unexpected(std::string("Request cancelled"));
    if (!headers_ready_) return std::unexpected(error_.empty() ? "no response" : error_);
    Json headers = Json::array();
    for (const auto& [k, v] : response_headers_) headers.push_back(Json::array({k, v}));
    return Json{{"status", status_},
                {"statusText", reason_},
                {"url", final_url_},
                {"headers", std::move(headers)}};
  }

  // The next part of the body: at most `max` bytes, waiting while none has arrived yet.
  std::expected<std::pair<Bytes, bool>, std::string> read(std::size_t max) {
    std::unique_lock lock(m_);
    cv_.wait(lock, [&] { return !buffer_.empty() || finished_; });
    if (cancelled_) return std::unexpected(std::string("Request cancelled"));
    if (buffer_.empty() && !error_.empty()) return std::unexpected(error_);
    const std::size_t n = std::min(max, buffer_.size());
    Bytes out(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(n));
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(n));
    return std::pair{std::move(out), finished_ && buffer_.empty() && error_.empty()};
  }

  void cancel() {
    {
      std::lock_guard lock(m_);
      cancelled_ = true;
      buffer_.clear();
      if (!started_) finished_ = true;
    }
    cv_.notify_all();
  }

  void close() override { cancel(); }

 private:
  static std::size_t on_header(char* data, std::size_t size, std::size_t count, void* raw) {
    auto* r = static_cast<HttpRequest*>(raw);
    const std::string_view line(data, size * count);
    std::lock_guard lock(r->m_);
    if (r->cancelled_) return 0;
    if (auto status = parse_status_line(line)) {
      r->pending_status_ = status->status;
      r->pending_reason_ = status->reason;
      r->pending_headers_.clear();
      r->pending_has_location_ = false;
    } else if (line == "\r\n" || line == "\n") {
      const bool interim = r->pending_status_ >= 100 && r->pending_status_ < 200;
      const bool followed =
          r->pending_status_ >= 300 && r->pending_status_ < 400 && r->pending_has_location_;
      if (!interim && !followed && !r->headers_ready_) {
        r->status_ = r->pending_status_;
        r->reason_ = r->pending_reason_.empty() ? std::string(base::reason_phrase(r->status_))
                                                : r->pending_reason_;
        r->response_headers_ = std::move(r->pending_headers_);
        char* effective = nullptr;
        curl_easy_getinfo(r->curl_, CURLINFO_EFFECTIVE_URL, &effective);
        r->final_url_ = effective ? effective : r->url;
        r->headers_ready_ = true;
        r->cv_.notify_all();
      }
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
      if (auto location = location_header(line)) {
        r->pending_has_location_ = true;
        r->last_location_ = *location;
      }
      r->pending_headers_.emplace_back(trimmed(line.substr(0, colon)),
                                       trimmed(line.substr(colon + 1)));
    }
    return size * count;
  }

  static std::size_t on_body(char* data, std::size_t size, std::size_t count, void* raw) {
    auto* r = static_cast<HttpRequest*>(raw);
    {
      std::lock_guard lock(r->m_);
      if (r->cancelled_) return 0;
      r->buffer_.insert(r->buffer_.end(), data, data + size * count);
    }
    r->cv_.notify_all();
    return size * count;
  }

  static int on_progress(void* raw, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* r = static_cast<HttpRequest*>(raw);
    std::lock_guard lock(r->m_);
    return r->cancelled_ ? 1 : 0;
  }

  void run() {
    base::EasyHandle handle;
    curl_ = handle.get();
    for (const auto& [k, v] : request_headers) handle.add_header(k + (v.empty() ? ";" : ": " + v));
    apply_https_policy(curl_, max_redirects.value_or(-1));
    curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl_, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl_, CURLOPT_HEADERFUNCTION, &HttpRequest::on_header);
    curl_easy_setopt(curl_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &HttpRequest::on_body);
    curl_easy_setopt(curl_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, &HttpRequest::on_progress);
    curl_easy_setopt(curl_, CURLOPT_XFERINFODATA, this);
    if (connect_timeout_ms) curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT_MS, *connect_timeout_ms);
    if (method == "HEAD") {
      curl_easy_setopt(curl_, CURLOPT_NOBODY, 1L);
    } else if (method != "GET") {
      curl_easy_setopt(curl_, CURLOPT_CUSTOMREQUEST, method.c_str());
    }
    if (body) {
      curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
      curl_easy_setopt(curl_, CURLOPT_COPYPOSTFIELDS, body->data());
      if (method == "GET") curl_easy_setopt(curl_, CURLOPT_CUSTOMREQUEST, "GET");
    }
    const CURLcode rc = curl_easy_perform(curl_);
    {
      std::lock_guard lock(m_);
      if (rc != CURLE_OK && !cancelled_) error_ = transfer_error(handle, rc, last_location_);
      finished_ = true;
    }
    cv_.notify_all();
    curl_ = nullptr;
  }

  CURL* curl_ = nullptr;
  std::mutex m_;
  std::condition_variable cv_;
  bool started_ = false, headers_ready_ = false, finished_ = false, cancelled_ = false;
  long pending_status_ = 0;
  std::string pending_reason_;
  HeaderList pending_headers_;
  bool pending_has_location_ = false;
  std::string last_location_;
  long status_ = 0;
  std::string reason_;
  std::string final_url_;
  HeaderList response_headers_;
  std::deque<std::uint8_t> buffer_;
  std::string error_;
};

std::expected<HeaderList, std::string> read_headers(const ArgReader& reader) {
  QV_TRY(auto given, reader.optional<Json>("headers"));
  HeaderList out;
  if (!given) return out;
  auto add = [&](const Json& k, const Json& v) -> std::expected<void, std::string> {
    if (!k.is_string() || !v.is_string()) {
      return std::unexpected(
          invalid_args_text(reader.command(), "headers", "header names and values are texts"));
    }
    auto name = k.get<std::string>();
    auto value = v.get<std::string>();
    if (!is_token(name) || !is_header_value(value)) {
      return std::unexpected(
          invalid_args_text(reader.command(), "headers", "invalid header " + name));
    }
    out.emplace_back(std::move(name), std::move(value));
    return {};
  };
  if (given->is_object()) {
    for (auto it = given->begin(); it != given->end(); ++it) {
      if (auto added = add(Json(it.key()), it.value()); !added) {
        return std::unexpected(added.error());
      }
    }
  } else if (given->is_array()) {
    for (const auto& pair : *given) {
      if (!pair.is_array() || pair.size() != 2) {
        return std::unexpected(
            invalid_args_text(reader.command(), "headers", "each header is [name, value]"));
      }
      if (auto added = add(pair[0], pair[1]); !added) return std::unexpected(added.error());
    }
  } else {
    return std::unexpected(
        invalid_args_text(reader.command(), "headers", invalid_type(*given, "a header list")));
  }
  return out;
}

CommandOutcome fetch(ServiceCall& call) {
  auto reader = call.reader();
  QV_TRY(const std::string url, reader.required<std::string>("url"));
  if (auto in_scope = check_fetch_url(call.permission->scope, url); !in_scope) {
    return std::unexpected(in_scope.error());
  }
  auto request = std::make_shared<HttpRequest>();
  request->url = url;
  QV_TRY(auto method, reader.optional<std::string>("method"));
  if (method) {
    for (auto& c : *method) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!is_token(*method))
      return std::unexpected(invalid_args_text(reader.command(), "method", "invalid method"));
    request->method = *method;
  }
  QV_TRY(request->request_headers, read_headers(reader));
  QV_TRY(auto body, reader.optional<Json>("body"));
  if (body) {
    if (body->is_string()) {
      request->body = body->get<std::string>();
    } else {
      auto bytes = ArgCodec<Bytes>::read(*body);
      if (!bytes)
        return std::unexpected(invalid_args_text(reader.command(), "body", bytes.error()));
      request->body = std::string(bytes->begin(), bytes->end());
    }
  }
  QV_TRY(request->connect_timeout_ms, reader.optional<long>("connectTimeout"));
  QV_TRY(request->max_redirects, reader.optional<long>("maxRedirections"));
  const auto rid = call.state->resources.add(request);
  return to_json_text(Json(rid));
}

std::expected<std::pair<std::uint32_t, std::shared_ptr<HttpRequest>>, std::string> request_of(
    ServiceCall& call) {
  QV_TRY(const auto rid, call.reader().required<std::uint32_t>("rid"));
  auto request = call.state->resources.get_as<HttpRequest>(rid);
  if (!request) return std::unexpected(std::string("invalid request id"));
  return std::pair{rid, request};
}

CommandOutcome fetch_send(ServiceCall& call) {
  QV_TRY(auto found, request_of(call));
  auto& [rid, request] = found;
  if (!request->start()) return std::unexpected(std::string("the request was already sent"));
  auto response = request->wait_for_response();
  if (!response) {
    call.state->resources.close(rid);
    return std::unexpected(response.error());
  }
  (*response)["rid"] = rid;
  return to_json_text(*response);
}

CommandOutcome fetch_read_body(ServiceCall& call) {
  QV_TRY(auto found, request_of(call));
  auto& [rid, request] = found;
  QV_TRY(auto max, call.reader().optional<std::uint32_t>("maxLength"));
  auto part = request->read(max && *max > 0 ? *max : kDefaultReadLength);
  if (!part) {
    call.state->resources.close(rid);
    return std::unexpected(part.error());
  }
  // The last part ends the request's life in the table.
  if (part->second) call.state->resources.close(rid);
  Json data(part->first);
  return to_json_text(Json{{"data", std::move(data)}, {"done", part->second}});
}

CommandOutcome fetch_cancel(ServiceCall& call) {
  QV_TRY(auto found, request_of(call));
  call.state->resources.close(found.first);
  return json_null();
}

}  // namespace

void handle_http(ServiceCallPtr call) {
  const std::string op = call->op;
  if (op == "fetch") return call->answer(fetch(*call));
  if (op == "fetch_send") return run_on_worker(std::move(call), fetch_send);
  if (op == "fetch_read_body") return run_on_worker(std::move(call), fetch_read_body);
  if (op == "fetch_cancel" || op == "fetch_cancel_body") return call->answer(fetch_cancel(*call));
  call->reject(not_supported(call->call.name));
}

}  // namespace quorvel::framework::services
