#pragma once
// A stand-in of the live speech service on 127.0.0.1 for the suites and the real window: the
// session request (POST "/v2/live?region=eu-west", answered with the session's wss address) and
// the session's WebSocket on the same origin, both over TLS with a certificate the test set-up
// issues; it answers the page's CORS preflight, sends scripted messages to the client and
// records every request (headers, body) and every socket (frames in, how it closed).
// Its source (speech/fake_speech.cpp) is built as C++17, which the WebSocket library needs; this
// header stays within it.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvel::test {

struct FakeSpeechOptions {
  std::string cert_file;  // PEM of a certificate for 127.0.0.1, and its key
  std::string key_file;
  int port = 0;  // 0: an ephemeral port
};

struct SpeechRequest {
  std::string method;
  std::string target;                          // path and query, as sent
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

struct SpeechSocket {
  std::string target;
  std::map<std::string, std::string> headers;  // of the upgrade request, names in lower case
  std::vector<std::size_t> frame_sizes;        // binary frames received, in order
  std::uint64_t frame_bytes = 0;
  std::vector<std::string> texts;  // text frames received, in order
  bool open = true;
  int close_code = 0;  // the client's close code once closed; 1006 when the link was cut
  std::string close_reason;
};

class FakeSpeech {
 public:
  explicit FakeSpeech(FakeSpeechOptions options);
  ~FakeSpeech();
  FakeSpeech(const FakeSpeech&) = delete;
  FakeSpeech& operator=(const FakeSpeech&) = delete;

  bool running() const;
  int port() const;
  std::string origin() const;         // "https://127.0.0.1:{port}"
  std::string socket_origin() const;  // "wss://127.0.0.1:{port}"

  // Session requests from now on are refused with `status` (0: answered again).
  void refuse_sessions(int status);
  // Session answers carry `url` in place of the session's own address (nothing: their own).
  void answer_url(std::optional<std::string> url);
  // Text messages every socket is sent, in order, once its first binary frame arrived.
  void script(std::vector<std::string> messages);
  // Sends one text message to every open socket; answers how many were sent it.
  std::size_t send_text(const std::string& message);
  // Cuts every open socket without a closing handshake (the client sees 1006).
  void drop_sockets();

  std::vector<SpeechRequest> requests() const;
  std::vector<SpeechSocket> sockets() const;
  // Waits until `ready` holds for what was recorded; false when `timeout` passed first.
  using Recorded =
      std::function<bool(const std::vector<SpeechRequest>&, const std::vector<SpeechSocket>&)>;
  bool wait_for(const Recorded& ready, std::chrono::milliseconds timeout) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A client of the fake's socket, for the fake's own tests: TLS checked against `ca_file` for
// the address 127.0.0.1. Connects at once; every wait answers false when its time ran out.
class SpeechClient {
 public:
  SpeechClient(const std::string& url, const std::string& ca_file);
  ~SpeechClient();
  SpeechClient(const SpeechClient&) = delete;
  SpeechClient& operator=(const SpeechClient&) = delete;

  // True once open; false when the connection failed (see `error`) or the time ran out.
  bool wait_open(std::chrono::milliseconds timeout);
  std::string error() const;
  void send_binary(const std::string& bytes);
  void send_text(const std::string& text);
  void close(int code, const std::string& reason);
  std::vector<std::string> texts() const;
  bool wait_for_texts(std::size_t count, std::chrono::milliseconds timeout);
  // The code this side saw the socket close with (1006 when the link was cut).
  bool wait_closed(std::chrono::milliseconds timeout);
  int close_code() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace quorvel::test
