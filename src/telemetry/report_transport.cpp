/*
 * Hands envelopes to a detached thread that posts them one at a time in the order they were
 * queued. The transport and the thread share one state object, whose mutex guards the queue, the
 * counters and the stop flag. Both counters only grow, and a flush compares them to learn when the
 * envelopes accepted before it have been dealt with.
 */
#include "telemetry/report_transport.hpp"

#include "base/panic.hpp"
#include "base/version.hpp"
#include "net/http_client.hpp"

namespace quorvel::telemetry {
using namespace quorvel::base;
namespace {

const std::string& client_name() {
  static const std::string name = "quorvel-ai/" + std::string(kVersion);
  return name;
}

}  // namespace

HttpTransport::HttpTransport(Dsn dsn) : state_(std::make_shared<State>()) {
  net::http::prepare_client();
  // The thread gets its own share of the state and its own strings, never the transport, because
  // it can still be posting after the destructor has returned.
  std::thread(&HttpTransport::run, state_, dsn.envelope_url(), dsn.auth_header_value(client_name()))
      .detach();
}

HttpTransport::~HttpTransport() {
  // This has to come before stop is set, since the thread leaves on stop without looking at the
  // queue.
  flush(std::chrono::seconds(2));
  {
    std::lock_guard lock(state_->m);
    state_->stop = true;
    state_->queue.clear();
  }
  state_->wake.notify_all();
}

void HttpTransport::send(std::string envelope) {
  {
    std::lock_guard lock(state_->m);
    // A dropped envelope is not counted as queued; otherwise a later flush would wait for a done
    // count that never comes.
    if (state_->stop || state_->queue.size() >= kQueueEnvelopes) return;
    state_->queue.push_back(std::move(envelope));
    ++state_->queued;
  }
  state_->wake.notify_one();
}

bool HttpTransport::flush(std::chrono::milliseconds timeout) {
  std::unique_lock lock(state_->m);
  // With 5 queued and 3 done, the wait ends once done reaches 5; envelopes added meanwhile do not
  // extend it.
  const auto target = state_->queued;
  return state_->done_cv.wait_for(lock, timeout, [&] { return state_->done >= target; });
}

void HttpTransport::run(std::shared_ptr<State> state, std::string url, std::string auth) {
  set_thread_name("error-reporting");
  std::unique_lock lock(state->m);
  while (true) {
    state->wake.wait(lock, [&] { return state->stop || !state->queue.empty(); });
    if (state->stop) return;
    std::string envelope = std::move(state->queue.front());
    state->queue.pop_front();
    // The lock is released during the request so that callers of send do not wait on the network.
    lock.unlock();
    post(url, auth, envelope);
    lock.lock();
    // Counted whether or not the request succeeded, so a flush that returns true means attempted,
    // not delivered.
    ++state->done;
    state->done_cv.notify_all();
  }
}

void HttpTransport::post(const std::string& url, const std::string& auth,
                         const std::string& envelope) {
  net::http::Request request{
      .method = "POST",
      .url = url,
      .headers = {{"Content-Type", "application/x-sentry-envelope"}, {"X-Sentry-Auth", auth}},
      .body = envelope};
  request.transfer = {.protocols = std::nullopt,
                      .process_authority = false,
                      .process_timeouts = false,
                      .connect_timeout = std::chrono::seconds(10),
                      .total_timeout = std::chrono::seconds(30),
                      .user_agent = client_name()};
  // A failed send is dropped: the client says nothing about itself.
  (void)net::http::stream(request, {});
}

}  // namespace quorvel::telemetry
