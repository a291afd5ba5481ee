#include "telemetry/report_transport.hpp"

#include "base/curl.hpp"
#include "base/panic.hpp"
#include "base/version.hpp"

namespace quorvel::telemetry {
using namespace quorvel::base;
namespace {

const std::string& client_name() {
  static const std::string name = "quorvel-ai/" + std::string(kVersion);
  return name;
}

std::size_t discard(char*, std::size_t size, std::size_t count, void*) {
  return size * count;
}

}  // namespace

HttpTransport::HttpTransport(Dsn dsn) : state_(std::make_shared<State>()) {
  base::curl_global_init_once();
  std::thread(&HttpTransport::run, state_, dsn.envelope_url(),
              "X-Sentry-Auth: " + dsn.auth_header_value(client_name()))
      .detach();
}

HttpTransport::~HttpTransport() {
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
    if (state_->stop || state_->queue.size() >= kQueueEnvelopes) return;
    state_->queue.push_back(std::move(envelope));
    ++state_->queued;
  }
  state_->wake.notify_one();
}

bool HttpTransport::flush(std::chrono::milliseconds timeout) {
  std::unique_lock lock(state_->m);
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
    lock.unlock();
    post(url, auth, envelope);
    lock.lock();
    ++state->done;
    state->done_cv.notify_all();
  }
}

void HttpTransport::post(const std::string& url, const std::string& auth,
                         const std::string& envelope) {
  base::EasyHandle handle;
  if (!handle) return;
  CURL* curl = handle.get();
  base::apply_policy(curl, {});
  handle.add_header("Content-Type: application/x-sentry-envelope");
  handle.add_header(auth);
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, envelope.data());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(envelope.size()));
  curl_easy_setopt(curl, CURLOPT_USERAGENT, client_name().c_str());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
  // A failed send is dropped: the client says nothing about itself.
  (void)curl_easy_perform(curl);
}

}  // namespace quorvel::telemetry
