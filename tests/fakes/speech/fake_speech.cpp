// The fake speech service on websocketpp's TLS server: one origin for the session request and
// the session's socket, as the service has. Every handler runs on the server's own thread; the
// tests' calls cross to it through the io context.
#define ASIO_STANDALONE
#include "fakes/fake_speech.hpp"

#include <websocketpp/client.hpp>
#include <websocketpp/config/asio.hpp>
#include <websocketpp/config/asio_client.hpp>
#include <websocketpp/server.hpp>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <future>
#include <mutex>
#include <set>
#include <thread>

namespace quorvel::test {
namespace {

using Server = websocketpp::server<websocketpp::config::asio_tls>;
using Handle = websocketpp::connection_hdl;
using TlsContext = std::shared_ptr<asio::ssl::context>;

constexpr const char* kSessionPath = "/v2/live";

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string path_of(const std::string& target) {
  return target.substr(0, target.find('?'));
}

// Names are lower-cased so that a test can look up origin however the sender spelled it.
template <class Message>
std::map<std::string, std::string> headers_of(const Message& message) {
  std::map<std::string, std::string> out;
  for (const auto& [name, value] : message.get_headers()) out[lower(name)] = value;
  return out;
}

// State that a test waits on: every change under the lock, then the waiters told.
struct Watched {
  mutable std::mutex m;
  mutable std::condition_variable changed;

  // work runs with m held, so it must not lock m again, as the mutex is not recursive. Notifying
  // after the unlock spares a woken waiter from blocking on m.
  void change(const std::function<void()>& work) {
    {
      std::lock_guard lock(m);
      work();
    }
    changed.notify_all();
  }
  // ready is also evaluated under m, and its last result is returned, so false means the timeout
  // passed with the condition unmet.
  bool wait(std::chrono::milliseconds timeout, const std::function<bool()>& ready) const {
    std::unique_lock lock(m);
    return changed.wait_for(lock, timeout, ready);
  }
};

}  // namespace

// State shared by the server thread and the test's thread. requests and sockets only grow, so a
// position stored in index stays right after other sockets close, and the record of a closed
// socket can still be read.
struct FakeSpeech::Impl : Watched {
  Server server;
  std::thread thread;
  int port = 0;

  std::vector<SpeechRequest> requests;
  std::vector<SpeechSocket> sockets;
  // The sockets by connection, for sending and cutting (server thread only).
  std::map<Handle, std::size_t, std::owner_less<Handle>> index;
  std::set<std::string> tokens;
  int refuse_status = 0;
  std::optional<std::string> url_override;
  std::vector<std::string> scripted;
  int sessions = 0;

  // Runs `work` on the server's thread and waits for it.
  template <class Work>
  auto on_server(Work work) -> decltype(work()) {
    // get() blocks until the server thread has run the task and rethrows what work threw. The
    // thread must be running, and a handler must not call this, as it would wait for itself.
    std::packaged_task<decltype(work())()> task(std::move(work));
    auto done = task.get_future();
    asio::post(server.get_io_service(), [&task] { task(); });
    return done.get();
  }

  void answer_http(Handle hdl) {
    auto con = server.get_con_from_hdl(hdl);
    const auto& request = con->get_request();
    SpeechRequest seen{request.get_method(), request.get_uri(), headers_of(request),
                       request.get_body()};
    const std::string origin = request.get_header("Origin");
    con->append_header("Access-Control-Allow-Origin", origin.empty() ? "*" : origin);
    con->append_header("Vary", "Origin");
    int status = 200;
    std::string body;
    {
      // Settings, token and record are handled under one lock, so a request that a test sees
      // recorded has its token in place as well.
      std::lock_guard lock(m);
      // Preflights are answered first, whatever the path and even while sessions are refused.
      if (seen.method == "OPTIONS") {
        status = 204;
        con->append_header("Access-Control-Allow-Methods", "POST");
        con->append_header("Access-Control-Allow-Headers", "Content-Type, X-GLADIA-KEY");
        con->append_header("Access-Control-Max-Age", "600");
      } else if (seen.method != "POST" || path_of(seen.target) != kSessionPath) {
        status = 404;
        body = R"({"message":"not found"})";
      } else if (refuse_status != 0) {
        status = refuse_status;
        body = R"({"message":"session refused"})";
      } else {
        // Refused requests do not advance the counter, so the first session granted is session-1
        // and its socket url ends in /v2/live?token=session-1. The token is issued even when
        // url_override replaces that url.
        const std::string id = "session-" + std::to_string(++sessions);
        tokens.insert(id);
        const std::string url = url_override.value_or("wss://127.0.0.1:" + std::to_string(port) +
                                                      kSessionPath + "?token=" + id);
        body = R"({"id":")" + id + R"(","url":")" + url + R"("})";
      }
      requests.push_back(std::move(seen));
    }
    changed.notify_all();
    con->set_status(static_cast<websocketpp::http::status_code::value>(status));
    if (!body.empty()) {
      con->append_header("Content-Type", "application/json");
      con->set_body(body);
    }
  }

  // A socket opens only for a session this fake answered, once.
  bool admit(Handle hdl) {
    auto con = server.get_con_from_hdl(hdl);
    const std::string target = con->get_request().get_uri();
    const std::string marker = "token=";
    const auto at = target.find(marker);
    std::lock_guard lock(m);
    if (path_of(target) != kSessionPath || at == std::string::npos) return false;
    const std::string token = target.substr(at + marker.size());
    // A query of token=session-1&x=2 yields session-1. erase() returns 1 only while the id is
    // unused, so it checks and spends the token in one step, and a second socket with the same url
    // is turned away.
    return tokens.erase(token.substr(0, token.find('&'))) == 1;
  }

  void opened(Handle hdl) {
    auto con = server.get_con_from_hdl(hdl);
    change([&] {
      SpeechSocket socket;
      socket.target = con->get_request().get_uri();
      socket.headers = headers_of(con->get_request());
      // The size before the push is the position of the new record, 0 for the first socket.
      index[hdl] = sockets.size();
      sockets.push_back(std::move(socket));
    });
  }

  void received(Handle hdl, const Server::message_ptr& message) {
    std::vector<std::string> to_send;
    change([&] {
      auto it = index.find(hdl);
      if (it == index.end()) return;
      SpeechSocket& socket = sockets[it->second];
      if (message->get_opcode() == websocketpp::frame::opcode::binary) {
        // No sizes yet means this is the first binary frame, the one that sets off the scripted
        // replies; text messages before it do not. They are copied here and sent once the lock is
        // released.
        if (socket.frame_sizes.empty()) to_send = scripted;
        socket.frame_sizes.push_back(message->get_payload().size());
        socket.frame_bytes += message->get_payload().size();
      } else {
        socket.texts.push_back(message->get_payload());
      }
    });
    for (const auto& text : to_send) {
      websocketpp::lib::error_code ec;
      server.send(hdl, text, websocketpp::frame::opcode::text, ec);
    }
  }

  void closed(Handle hdl) {
    auto con = server.get_con_from_hdl(hdl);
    change([&] {
      auto it = index.find(hdl);
      // A connection that failed before opening has no entry, so the fail handler can share this
      // method without leaving a record.
      if (it == index.end()) return;
      SpeechSocket& socket = sockets[it->second];
      socket.open = false;
      socket.close_code = con->get_remote_close_code();
      socket.close_reason = con->get_remote_close_reason();
      index.erase(it);
    });
  }
};

// Each early return leaves port at 0 and the thread unstarted; running() is then false and the
// destructor has nothing to stop.
FakeSpeech::FakeSpeech(FakeSpeechOptions options) : impl_(std::make_unique<Impl>()) {
  Impl& s = *impl_;
  s.server.clear_access_channels(websocketpp::log::alevel::all);
  s.server.clear_error_channels(websocketpp::log::elevel::all);
  s.server.init_asio();
  s.server.set_reuse_addr(true);
  // Runs per connection and reads the files again each time; options is captured by value because
  // the handler outlives the constructor's parameter.
  s.server.set_tls_init_handler([options](Handle) -> TlsContext {
    auto context = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_server);
    context->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                         asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                         asio::ssl::context::no_tlsv1_1);
    context->use_certificate_chain_file(options.cert_file);
    context->use_private_key_file(options.key_file, asio::ssl::context::pem);
    return context;
  });
  s.server.set_http_handler([&s](Handle hdl) { s.answer_http(hdl); });
  s.server.set_validate_handler([&s](Handle hdl) { return s.admit(hdl); });
  s.server.set_open_handler([&s](Handle hdl) { s.opened(hdl); });
  s.server.set_message_handler(
      [&s](Handle hdl, Server::message_ptr message) { s.received(hdl, message); });
  s.server.set_close_handler([&s](Handle hdl) { s.closed(hdl); });
  s.server.set_fail_handler([&s](Handle hdl) { s.closed(hdl); });

  websocketpp::lib::error_code ec;
  s.server.listen(asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"),
                                          static_cast<unsigned short>(options.port)),
                  ec);
  if (ec) return;
  s.server.start_accept(ec);
  if (ec) return;
  // With options.port at 0 the system picks a free port, so the real number is read back here.
  auto local = s.server.get_local_endpoint(ec);
  if (ec) return;
  s.port = local.port();
  s.thread = std::thread([&s] { s.server.run(); });
}

FakeSpeech::~FakeSpeech() {
  Impl& s = *impl_;
  if (s.thread.joinable()) {
    // stop() makes run() return without closing handshakes. The join must finish before impl_ is
    // destroyed, since the handlers refer to it.
    s.server.stop();
    s.thread.join();
  }
}

bool FakeSpeech::running() const {
  return impl_->port > 0;
}
int FakeSpeech::port() const {
  return impl_->port;
}
std::string FakeSpeech::origin() const {
  return "https://127.0.0.1:" + std::to_string(impl_->port);
}
std::string FakeSpeech::socket_origin() const {
  return "wss://127.0.0.1:" + std::to_string(impl_->port);
}

void FakeSpeech::refuse_sessions(int status) {
  std::lock_guard lock(impl_->m);
  impl_->refuse_status = status;
}

void FakeSpeech::answer_url(std::optional<std::string> url) {
  std::lock_guard lock(impl_->m);
  impl_->url_override = std::move(url);
}

// Applies to sockets whose first binary frame arrives after this call.
void FakeSpeech::script(std::vector<std::string> messages) {
  std::lock_guard lock(impl_->m);
  impl_->scripted = std::move(messages);
}

std::size_t FakeSpeech::send_text(const std::string& message) {
  Impl& s = *impl_;
  // index changes only on the server thread, so the list gathered here stays current until the
  // sends are done, and m need not be held for them.
  return s.on_server([&s, &message] {
    std::vector<Handle> open;
    {
      std::lock_guard lock(s.m);
      for (const auto& [hdl, at] : s.index) open.push_back(hdl);
    }
    std::size_t sent = 0;
    for (const auto& hdl : open) {
      websocketpp::lib::error_code ec;
      s.server.send(hdl, message, websocketpp::frame::opcode::text, ec);
      // Counts messages accepted for sending, which does not prove that the peer received them.
      if (!ec) ++sent;
    }
    return sent;
  });
}

void FakeSpeech::drop_sockets() {
  Impl& s = *impl_;
  s.on_server([&s] {
    std::vector<Handle> open;
    {
      std::lock_guard lock(s.m);
      for (const auto& [hdl, at] : s.index) open.push_back(hdl);
    }
    for (const auto& hdl : open) {
      websocketpp::lib::error_code ec;
      auto con = s.server.get_con_from_hdl(hdl, ec);
      if (ec) continue;
      asio::error_code ignored;
      // Closing TCP underneath TLS and WebSocket means no close frame is sent, so the peer sees a
      // broken connection. The records are not touched here; closed() updates them when the
      // library reports the end.
      con->get_socket().lowest_layer().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
      con->get_socket().lowest_layer().close(ignored);
    }
    return 0;
  });
}

std::vector<SpeechRequest> FakeSpeech::requests() const {
  std::lock_guard lock(impl_->m);
  return impl_->requests;
}

std::vector<SpeechSocket> FakeSpeech::sockets() const {
  std::lock_guard lock(impl_->m);
  return impl_->sockets;
}

bool FakeSpeech::wait_for(const Recorded& ready, std::chrono::milliseconds timeout) const {
  // ready sees the live vectors under m, so it must use its arguments and not call requests() or
  // sockets(), which would lock m a second time.
  return impl_->wait(timeout, [&] { return ready(impl_->requests, impl_->sockets); });
}

using Client = websocketpp::client<websocketpp::config::asio_tls_client>;

struct SpeechClient::Impl : Watched {
  Client client;
  std::thread thread;
  Handle hdl;
  // Moved on by the handlers; a failed connection does not become closed, since the library
  // reports a failure before opening and a close after it.
  enum class State { connecting, open, failed, closed } state = State::connecting;
  std::string error;
  std::vector<std::string> texts;
  int close_code = 0;
};

SpeechClient::SpeechClient(const std::string& url, const std::string& ca_file)
    : impl_(std::make_unique<Impl>()) {
  Impl& c = *impl_;
  c.client.clear_access_channels(websocketpp::log::alevel::all);
  c.client.clear_error_channels(websocketpp::log::elevel::all);
  c.client.init_asio();
  c.client.set_tls_init_handler([ca_file](Handle) -> TlsContext {
    auto context = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_client);
    context->set_verify_mode(asio::ssl::verify_peer);
    context->load_verify_file(ca_file);
    context->set_verify_callback(asio::ssl::host_name_verification("127.0.0.1"));
    return context;
  });
  c.client.set_open_handler([&c](Handle) { c.change([&] { c.state = Impl::State::open; }); });
  c.client.set_fail_handler([&c](Handle hdl) {
    auto con = c.client.get_con_from_hdl(hdl);
    c.change([&] {
      c.state = Impl::State::failed;
      c.error = con->get_ec().message();
    });
  });
  c.client.set_close_handler([&c](Handle hdl) {
    auto con = c.client.get_con_from_hdl(hdl);
    c.change([&] {
      c.state = Impl::State::closed;
      // What this side saw: the peer's code after a handshake, else the local one (1006).
      c.close_code = con->get_remote_close_code() != websocketpp::close::status::no_status
                         ? con->get_remote_close_code()
                         : con->get_local_close_code();
    });
  });
  c.client.set_message_handler([&c](Handle, Client::message_ptr message) {
    // Binary messages are dropped, so wait_for_texts() counts text alone.
    if (message->get_opcode() != websocketpp::frame::opcode::text) return;
    c.change([&] { c.texts.push_back(message->get_payload()); });
  });
  websocketpp::lib::error_code ec;
  auto con = c.client.get_connection(url, ec);
  if (ec) {
    c.state = Impl::State::failed;
    c.error = ec.message();
    return;
  }
  // The handle must be stored before the thread starts, because the send and close methods use it
  // without the lock.
  c.hdl = con->get_handle();
  c.client.connect(con);
  c.thread = std::thread([&c] { c.client.run(); });
}

SpeechClient::~SpeechClient() {
  Impl& c = *impl_;
  if (c.thread.joinable()) {
    c.client.stop();
    c.thread.join();
  }
}

bool SpeechClient::wait_open(std::chrono::milliseconds timeout) {
  Impl& c = *impl_;
  // Waits for connecting to end rather than for open, so a failed handshake ends the wait early.
  return c.wait(timeout, [&c] { return c.state != Impl::State::connecting; }) &&
         c.state == Impl::State::open;
}

std::string SpeechClient::error() const {
  std::lock_guard lock(impl_->m);
  return impl_->error;
}

void SpeechClient::send_binary(const std::string& bytes) {
  websocketpp::lib::error_code ec;
  // With an error code argument send() reports through ec instead of throwing; the code is
  // discarded, so a send before opening has no effect.
  impl_->client.send(impl_->hdl, bytes, websocketpp::frame::opcode::binary, ec);
}

void SpeechClient::send_text(const std::string& text) {
  websocketpp::lib::error_code ec;
  impl_->client.send(impl_->hdl, text, websocketpp::frame::opcode::text, ec);
}

void SpeechClient::close(int code, const std::string& reason) {
  websocketpp::lib::error_code ec;
  // Begins the closing handshake and returns; wait_closed() tells when it has ended.
  impl_->client.close(impl_->hdl, static_cast<websocketpp::close::status::value>(code), reason, ec);
}

std::vector<std::string> SpeechClient::texts() const {
  std::lock_guard lock(impl_->m);
  return impl_->texts;
}

bool SpeechClient::wait_for_texts(std::size_t count, std::chrono::milliseconds timeout) {
  Impl& c = *impl_;
  return c.wait(timeout, [&c, count] { return c.texts.size() >= count; });
}

bool SpeechClient::wait_closed(std::chrono::milliseconds timeout) {
  Impl& c = *impl_;
  // A connection that failed is not counted as closed, so waiting on one runs to the timeout and
  // gives false.
  return c.wait(timeout, [&c] { return c.state == Impl::State::closed; });
}

int SpeechClient::close_code() const {
  std::lock_guard lock(impl_->m);
  // 0 until the close handler has run.
  return impl_->close_code;
}

}  // namespace quorvel::test
