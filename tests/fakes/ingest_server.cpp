/*
 * Runs an HTTP server on its own thread and keeps each POST under /api/ as a parsed envelope for a
 * test to read. The handler splits the body, appends the result to envelopes_ under m_ and
 * notifies cv_, which wakes a test blocked in wait_for once enough have arrived. Readers get
 * copies, so later requests do not change what a test holds.
 */
#include "fakes/ingest_server.hpp"

#include <httplib.h>

namespace quorvel::test {
using namespace quorvel::base;

// Relies on items[i] and payloads[i] belonging together. A payload that is not valid JSON comes
// back as a discarded value, not as null.
Json ReceivedEnvelope::event() const {
  for (std::size_t i = 0; i < items.size() && i < payloads.size(); ++i) {
    if (items[i].is_object() && items[i].value("type", "") == "event") {
      return Json::parse(payloads[i], nullptr, false);
    }
  }
  return Json();
}

ReceivedEnvelope parse_envelope(std::string body) {
  ReceivedEnvelope out;
  out.body = std::move(body);
  std::string_view rest = out.body;
  auto next_line = [&rest]() {
    const auto nl = rest.find('\n');
    auto line = rest.substr(0, nl);
    rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
    return line;
  };
  out.header = Json::parse(next_line(), nullptr, false);
  while (!rest.empty()) {
    auto item_line = next_line();
    if (item_line.empty()) continue;
    Json item = Json::parse(item_line, nullptr, false);
    std::string payload;
    // A stated length cuts the payload by bytes, so it may hold newlines: with length 3, the rest
    // "a\nb\n" gives "a\nb" and the newline behind it is dropped. A length past the end takes what
    // is left.
    if (item.is_object() && item.contains("length") && item["length"].is_number_unsigned()) {
      const auto length = item["length"].get<std::size_t>();
      payload = std::string(rest.substr(0, length));
      rest = rest.substr(std::min(length, rest.size()));
      if (rest.starts_with('\n')) rest.remove_prefix(1);
    } else {
      payload = std::string(next_line());
    }
    out.items.push_back(std::move(item));
    out.payloads.push_back(std::move(payload));
  }
  return out;
}

IngestServer::IngestServer(std::chrono::milliseconds delay)
    : server_(std::make_unique<httplib::Server>()), delay_(delay) {
  server_->Post(R"(/api/.*)", [this](const httplib::Request& req, httplib::Response& res) {
    auto envelope = parse_envelope(req.body);
    envelope.path = req.path;
    envelope.auth = req.get_header_value("X-Sentry-Auth");
    envelope.content_type = req.get_header_value("Content-Type");
    envelope.received = std::chrono::steady_clock::now();
    const bool known = req.path == std::string("/api/") + kProjectId + "/envelope/";
    {
      std::lock_guard lock(m_);
      envelopes_.push_back(std::move(envelope));
    }
    // Recorded before the delay, so a test can see the envelope while the client still waits for
    // its answer.
    cv_.notify_all();
    if (delay_.count() > 0) std::this_thread::sleep_for(delay_);
    res.status = known ? 200 : 404;
    res.set_content(known ? R"({"id":"ok"})" : "{}", "application/json");
  });
  port_ = server_->bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
}

IngestServer::~IngestServer() {
  // listen_after_bind blocks the thread until the server stops, so the join has to come second.
  server_->stop();
  thread_.join();
}

std::string IngestServer::dsn() const {
  return std::string("http://") + kPublicKey + "@127.0.0.1:" + std::to_string(port_) + "/" +
         kProjectId;
}

std::vector<ReceivedEnvelope> IngestServer::envelopes() const {
  std::lock_guard lock(m_);
  return envelopes_;
}

std::size_t IngestServer::count() const {
  std::lock_guard lock(m_);
  return envelopes_.size();
}

bool IngestServer::wait_for(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(m_);
  return cv_.wait_for(lock, timeout, [&] { return envelopes_.size() >= count; });
}

}  // namespace quorvel::test
