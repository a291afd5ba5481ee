#pragma once
// Sends envelopes to the ingestion endpoint from a thread of its own, so that reporting never
// waits on the network. The queue is bounded; what does not fit is dropped.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "telemetry/dsn.hpp"

namespace quorvel::telemetry {

class Transport {
 public:
  virtual ~Transport() = default;
  // Queues one envelope; never blocks.
  virtual void send(std::string envelope) = 0;
  // Waits until everything queued before the call went out, at most `timeout`.
  virtual bool flush(std::chrono::milliseconds timeout) = 0;
};

class HttpTransport final : public Transport {
 public:
  static constexpr std::size_t kQueueEnvelopes = 64;

  explicit HttpTransport(Dsn dsn);
  ~HttpTransport() override;  // sends what is queued for at most two seconds, then stops
  HttpTransport(const HttpTransport&) = delete;
  HttpTransport& operator=(const HttpTransport&) = delete;

  void send(std::string envelope) override;
  bool flush(std::chrono::milliseconds timeout) override;

 private:
  // Shared with the sending thread, which may outlive the transport by one request.
  struct State {
    std::mutex m;
    std::condition_variable wake;
    std::condition_variable done_cv;
    std::deque<std::string> queue;
    std::uint64_t queued = 0;
    std::uint64_t done = 0;
    bool stop = false;
  };
  static void run(std::shared_ptr<State> state, std::string url, std::string auth);
  static void post(const std::string& url, const std::string& auth, const std::string& envelope);

  std::shared_ptr<State> state_;
};

}  // namespace quorvel::telemetry
