#pragma once
// A fake error-reporting ingestion endpoint on 127.0.0.1 (an ephemeral port): it accepts
// envelopes at /api/42/envelope/ and records every request, parsed, for assertions.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/json.hpp"

namespace httplib {
class Server;
}

namespace quorvel::test {

struct ReceivedEnvelope {
  std::string path;
  std::string auth;          // the authentication header
  std::string content_type;  // of the request
  std::string body;
  base::Json header;              // first line
  std::vector<base::Json> items;  // item headers
  std::vector<std::string> payloads;
  std::chrono::steady_clock::time_point received;

  // The payload of the first "event" item, parsed (null when there is none).
  base::Json event() const;
};

class IngestServer {
 public:
  static constexpr const char* kProjectId = "42";
  static constexpr const char* kPublicKey = "publickey";

  // Each answer waits `delay` after the envelope was recorded.
  explicit IngestServer(std::chrono::milliseconds delay = std::chrono::milliseconds(0));
  ~IngestServer();
  IngestServer(const IngestServer&) = delete;
  IngestServer& operator=(const IngestServer&) = delete;

  int port() const { return port_; }
  // http://publickey@127.0.0.1:{port}/42
  std::string dsn() const;

  std::vector<ReceivedEnvelope> envelopes() const;
  std::size_t count() const;
  bool wait_for(std::size_t count, std::chrono::milliseconds timeout) const;

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::chrono::milliseconds delay_;
  mutable std::mutex m_;
  mutable std::condition_variable cv_;
  std::vector<ReceivedEnvelope> envelopes_;
};

// Splits an envelope body into its header, item headers and payloads.
ReceivedEnvelope parse_envelope(std::string body);

}  // namespace quorvel::test
