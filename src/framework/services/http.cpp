// The http service: requests of the page that run outside the web view (media downloads),
// https only, with the body handed over in bounded parts.
#include <condition_variable>
#include <deque>

#include "base/runtime.hpp"
#include "framework/services/https.hpp"
#include "framework/services/service_call.hpp"
#include "net/http_status.hpp"

namespace quorvel::framework::services {
using namespace quorvel::base;
namespace {

// Part size for a read that names no maxLength or names 0: 4 * 1024 * 1024 = 4194304 bytes.
constexpr std::size_t kDefaultReadLength = 4 * 1024 * 1024;

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// Accepts non-empty visible ASCII without separators: "X-Id" passes, "X Id" and "X:Id" do not.
// Both header names and the request method go through it. Reading the bytes as unsigned char puts
// those from 128 up in the `c >= 127` branch instead of making them negative.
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

// A line break would end the header early and let the rest of the value pass as another header, so
// CR, LF and NUL are refused. An empty value is accepted.
bool is_header_value(std::string_view s) {
  for (unsigned char c : s) {
    if (c == '\r' || c == '\n' || c == '\0') return false;
  }
  return true;
}

// Line ends are stripped only at the back, where a received header line carries them: "
// text/html\r\n" becomes "text/html". Text of nothing but blanks becomes empty.
std::string trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() &&
         (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return std::string(s);
}

// One request shared by the transfer's thread, which fills it, and the service calls, which wait
// on it. The public fields are read by run() without the lock, so they must be set before start()
// and left alone afterwards; the private state is guarded by `m_`, and `cv_` announces its
// changes.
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
      // Test and set happen under one lock, so of two simultaneous fetch_send calls only one
      // starts a transfer.
      if (started_) return false;
      started_ = true;
    }
    // The thread owns a reference of its own. Closing the table entry can therefore not destroy
    // the object while the callbacks in run(), which capture a bare `this`, are still in use.
    auto self = shared_from_this();
    runtime::spawn_detached([self] { self->run(); });
    return true;
  }

  // Waits for the final answer's headers.
  [[nodiscard]] std::expected<Json, std::string> wait_for_response() {
    std::unique_lock lock(m_);
    // `finished_` is part of the condition because a transfer can fail before any final headers
    // arrive; without it the caller would wait forever.
    cv_.wait(lock, [&] { return headers_ready_ || finished_; });
    // Tested before the error, because run() stores no error for a cancelled request and the
    // caller would otherwise get "no response".
    if (cancelled_) return std::unexpected(std::string("Request cancelled"));
    if (!headers_ready_) return std::unexpected(error_.empty() ? "no response" : error_);
    Json headers = Json::array();
    // Pairs in a list rather than an object keep repeated names, such as two Set-Cookie headers,
    // and their order.
    for (const auto& [k, v] : response_headers_) headers.push_back(Json::array({k, v}));
    return Json{{"status", status_},
                {"statusText", reason_},
                {"url", final_url_},
                {"headers", std::move(headers)}};
  }

  // The next part of the body: at most `max` bytes, waiting while none has arrived yet.
  [[nodiscard]] std::expected<std::pair<Bytes, bool>, std::string> read(std::size_t max) {
    std::unique_lock lock(m_);
    // An empty body never fills the buffer, so the end of the transfer must wake the reader too.
    cv_.wait(lock, [&] { return !buffer_.empty() || finished_; });
    if (cancelled_) return std::unexpected(std::string("Request cancelled"));
    // Bytes that arrived before a failure are handed out first; the error is returned once the
    // buffer is drained.
    if (buffer_.empty() && !error_.empty()) return std::unexpected(error_);
    const std::size_t n = std::min(max, buffer_.size());
    Bytes out(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(n));
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(n));
    // The flag marks the last part. With 10 MiB received, the transfer over and a `max` of 4 MiB,
    // the reads give 4, 4 and 2 MiB, and only the third says done. If the buffer runs empty before
    // the transfer ends, a later read may return an empty part with the flag set.
    return std::pair{std::move(out), finished_ && buffer_.empty() && error_.empty()};
  }

  void cancel() {
    {
      std::lock_guard lock(m_);
      cancelled_ = true;
      // Nothing refills the buffer after this, since on_body checks `cancelled_` under the same
      // lock before it appends.
      buffer_.clear();
      // Without a started transfer no run() will set `finished_`, so it is set here to release
      // anyone waiting.
      if (!started_) finished_ = true;
    }
    cv_.notify_all();
  }

  void close() override { cancel(); }

 private:
  // Collects a header block in the pending fields and decides at its blank line whether it is the
  // final answer. For a 301 with a Location followed by a 200, the first block is passed over, the
  // second status line clears it, and only the 200 block reaches wait_for_response().
  bool on_header(const net::http::HeaderLine& header) {
    const std::string_view line = header.text;
    std::lock_guard lock(m_);
    if (cancelled_) return false;
    // A status line opens a new block, so what an interim answer or a redirect left behind is
    // dropped here.
    if (auto status = net::http::parse_status_line(line)) {
      pending_status_ = status->status;
      pending_reason_ = status->reason;
      pending_headers_.clear();
      pending_has_location_ = false;
    } else if (line == "\r\n" || line == "\n") {
      const bool interim = pending_status_ >= 100 && pending_status_ < 200;
      // A 3xx without a Location, such as 304, has nowhere to lead and counts as the final answer.
      const bool followed =
          pending_status_ >= 300 && pending_status_ < 400 && pending_has_location_;
      // The first final block stays: once `headers_ready_` is set, a later blank line cannot
      // replace what a waiter may already have read.
      if (!interim && !followed && !headers_ready_) {
        status_ = pending_status_;
        reason_ =
            pending_reason_.empty() ? std::string(net::reason_phrase(status_)) : pending_reason_;
        response_headers_ = std::move(pending_headers_);
        final_url_ = header.url.empty() ? url : header.url;
        headers_ready_ = true;
        cv_.notify_all();
      }
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
      if (net::http::location_header(line)) pending_has_location_ = true;
      pending_headers_.emplace_back(trimmed(line.substr(0, colon)),
                                    trimmed(line.substr(colon + 1)));
    }
    return true;
  }

  bool on_body(std::string_view bytes) {
    {
      std::lock_guard lock(m_);
      if (cancelled_) return false;
      buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    }
    cv_.notify_all();
    return true;
  }

  // Lets the transfer learn of a cancel without a header or body part having to arrive first.
  bool keep_going() {
    std::lock_guard lock(m_);
    return !cancelled_;
  }

  // Runs the whole transfer on its own thread. `m_` must not be held around the stream call,
  // because the callbacks lock it themselves and a std::mutex cannot be locked twice by one
  // thread.
  void run() {
    net::http::Request request{.method = method, .url = url, .body = body};
    for (const auto& [k, v] : request_headers) request.headers.push_back({k, v});
    request.transfer = https_transfer(max_redirects.value_or(-1));
    request.transfer.decode_content = true;
    request.transfer.send_empty_headers = true;
    if (connect_timeout_ms) {
      request.transfer.connect_timeout = std::chrono::milliseconds(*connect_timeout_ms);
    }
    const auto sent = net::http::stream(
        request, {.header = [this](const net::http::HeaderLine& h) { return on_header(h); },
                  .body = [this](std::string_view bytes) { return on_body(bytes); },
                  .keep_going = [this] { return keep_going(); }});
    {
      std::lock_guard lock(m_);
      // The error is stored under the same lock as `finished_`, so a woken waiter sees both
      // together. After a cancel the failure is only its consequence and is not kept.
      if (!sent && !cancelled_) error_ = transfer_error(sent.error());
      finished_ = true;
    }
    cv_.notify_all();
  }

  std::mutex m_;
  std::condition_variable cv_;
  bool started_ = false, headers_ready_ = false, finished_ = false, cancelled_ = false;
  // The four pending fields hold the block being received and are used only by on_header; the
  // fields after them hold the published answer.
  long pending_status_ = 0;
  std::string pending_reason_;
  HeaderList pending_headers_;
  bool pending_has_location_ = false;
  long status_ = 0;
  std::string reason_;
  std::string final_url_;
  HeaderList response_headers_;
  // A deque, because on_body appends at the back while read() removes from the front, which would
  // shift the remaining bytes of a vector each time.
  std::deque<std::uint8_t> buffer_;
  std::string error_;
};

// Takes either an object, {"Accept": "text/html"}, or a list of pairs, [["Accept", "text/html"]];
// the list form can repeat a name. Without the argument the result is an empty list, and the first
// bad entry fails the whole call.
[[nodiscard]] std::expected<HeaderList, std::string> read_headers(const ArgReader& reader) {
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

// Only checks the arguments and registers the request; nothing is sent yet. The page then passes
// the returned rid to fetch_send once and to fetch_read_body until it reports done. Registration
// comes last, so a refused argument leaves no entry in the table.
[[nodiscard]] CommandOutcome fetch(ServiceCall& call) {
  auto reader = call.reader();
  QV_TRY(const std::string url, reader.required<std::string>("url"));
  if (auto in_scope = check_fetch_url(call.permission->scope, url); !in_scope) {
    return std::unexpected(in_scope.error());
  }
  auto request = std::make_shared<HttpRequest>();
  request->url = url;
  QV_TRY(auto method, reader.optional<std::string>("method"));
  if (method) {
    // std::toupper is undefined for negative values, hence the cast to unsigned char. "post" is
    // sent as "POST".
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
      // A body that is not a text is read as bytes; the std::string built from it serves only as a
      // byte container and may hold zeros.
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

// Returns a shared reference along with the rid, so the request stays valid for the caller even if
// another call closes the rid meanwhile.
[[nodiscard]] std::expected<std::pair<std::uint32_t, std::shared_ptr<HttpRequest>>, std::string>
request_of(ServiceCall& call) {
  QV_TRY(const auto rid, call.reader().required<std::uint32_t>("rid"));
  auto request = call.state->resources.get_as<HttpRequest>(rid);
  if (!request) return std::unexpected(std::string("invalid request id"));
  return std::pair{rid, request};
}

[[nodiscard]] CommandOutcome fetch_send(ServiceCall& call) {
  QV_TRY(auto found, request_of(call));
  auto& [rid, request] = found;
  if (!request->start()) return std::unexpected(std::string("the request was already sent"));
  auto response = request->wait_for_response();
  if (!response) {
    // A request that failed here has no body to read, so its rid is given up at once; the page
    // need not cancel it.
    call.state->resources.close(rid);
    return std::unexpected(response.error());
  }
  (*response)["rid"] = rid;
  return to_json_text(*response);
}

[[nodiscard]] CommandOutcome fetch_read_body(ServiceCall& call) {
  QV_TRY(auto found, request_of(call));
  auto& [rid, request] = found;
  QV_TRY(auto max, call.reader().optional<std::uint32_t>("maxLength"));
  // A length of 0 would return empty parts without ever draining the buffer, so it counts as not
  // given.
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

[[nodiscard]] CommandOutcome fetch_cancel(ServiceCall& call) {
  QV_TRY(auto found, request_of(call));
  // Closing the table entry calls HttpRequest::close(), which cancels the transfer and wakes its
  // waiters. The result is ignored: if another call closed the rid first, the aim is already met.
  call.state->resources.close(found.first);
  return json_null();
}

}  // namespace

// fetch and fetch_cancel do not wait for the network and answer on the calling thread. fetch_send
// and fetch_read_body can block for as long as the server takes, so they go to a worker.
void handle_http(ServiceCallPtr call) {
  const std::string op = call->op;
  if (op == "fetch") return call->answer(fetch(*call));
  if (op == "fetch_send") return run_on_worker(std::move(call), fetch_send);
  if (op == "fetch_read_body") return run_on_worker(std::move(call), fetch_read_body);
  if (op == "fetch_cancel" || op == "fetch_cancel_body") return call->answer(fetch_cancel(*call));
  call->reject(not_supported(call->call.name));
}

}  // namespace quorvel::framework::services
