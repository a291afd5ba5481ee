// The fake speech service itself, as the page will meet it: the session request over https
// with the test authority, the preflight the page's headers cause, the session's wss socket on
// the same origin, scripted messages, refusals, cut links, and what it records of each.
#include <gtest/gtest.h>

#include "base/json.hpp"
#include "fakes/fake_speech.hpp"
#include "fakes/local_cloud.hpp"
#include "net/http_client.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

using namespace std::chrono_literals;

constexpr const char* kSessionTarget = "/v2/live?region=eu-west";

// Every test gets a fake service of its own, so its record of requests and sockets starts empty
// and indexes such as requests[0] can be relied on.
class FakeSpeechTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string dir = test_authority_dir();
    authority_ = dir + "/authority.pem";
    speech_ = std::make_unique<FakeSpeech>(FakeSpeechOptions{.cert_file = dir + "/local-cloud.crt",
                                                             .key_file = dir + "/local-cloud.key"});
    // A fatal failure here skips the test body, so no test talks to a service that did not start.
    // TearDown still runs.
    ASSERT_TRUE(speech_->running());
    net::http::set_trusted_authority_file(authority_);
  }
  // The trusted file is set through a free function and would outlive the fixture, so it is reset
  // for whatever test runs next.
  void TearDown() override { net::http::set_trusted_authority_file(std::nullopt); }

  // Only "POST" builds the session request with its key and JSON body; another method name gets
  // the preflight headers instead. The target is appended to the origin, so it must begin with a
  // slash.
  [[nodiscard]] std::expected<net::http::Response, std::string> session_request(
      const std::string& method = "POST", const std::string& target = kSessionTarget) {
    net::http::Request r;
    r.method = method;
    r.url = speech_->origin() + target;
    if (method == "POST") {
      r.headers = {{"Content-Type", "application/json"}, {"X-GLADIA-KEY", "test-speech-key"}};
      r.body = R"({"encoding":"wav/pcm","sample_rate":16000})";
    } else {
      r.headers = {{"Origin", "quorvel-app://localhost"},
                   {"Access-Control-Request-Method", "POST"},
                   {"Access-Control-Request-Headers", "content-type,x-gladia-key"}};
    }
    return net::http::send(r);
  }

  std::string open_session() {
    auto answer = session_request();
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string. A wrong status is therefore reported, yet the body is still
    // parsed below.
    EXPECT_TRUE(answer && answer->status == 200) << (answer ? answer->body : answer.error());
    if (!answer) return {};
    return Json::parse(answer->body, nullptr, false).value("url", "");
  }

  std::string authority_;
  std::unique_ptr<FakeSpeech> speech_;
};

TEST_F(FakeSpeechTest, ASessionRequestIsRecordedAndAnsweredWithItsSocketOnTheSameOrigin) {
  auto preflight = session_request("OPTIONS");
  ASSERT_TRUE(preflight) << preflight.error();
  EXPECT_EQ(preflight->status, 204);

  const std::string url = open_session();
  EXPECT_TRUE(url.starts_with(speech_->socket_origin() + "/v2/live?token=")) << url;

  const auto requests = speech_->requests();
  // The log is read before the request to the other path below, so it holds exactly the preflight
  // and then the session request.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "OPTIONS");
  // Headers were sent in mixed case but are looked up in lower case in the record.
  EXPECT_EQ(requests[0].headers.at("access-control-request-headers"), "content-type,x-gladia-key");
  EXPECT_EQ(requests[1].method, "POST");
  EXPECT_EQ(requests[1].target, kSessionTarget);
  EXPECT_EQ(requests[1].headers.at("x-gladia-key"), "test-speech-key");
  EXPECT_EQ(requests[1].headers.at("content-type"), "application/json");
  EXPECT_EQ(requests[1].body, R"({"encoding":"wav/pcm","sample_rate":16000})");

  auto elsewhere = session_request("POST", "/v1/other");
  ASSERT_TRUE(elsewhere);
  EXPECT_EQ(elsewhere->status, 404);
}

TEST_F(FakeSpeechTest, TheSocketRecordsFramesSendsTheScriptAndTheClientsClose) {
  const std::string transcript =
      R"({"type":"transcript","data":{"is_final":true,"utterance":{"text":"Hello there","channel":0}}})";
  // The script is set before the client connects, so it is in place when the first audio frame
  // arrives.
  speech_->script({transcript, R"({"type":"translation","data":{"translated_text":"Bonjour"}})"});
  SpeechClient client(open_session(), authority_);
  ASSERT_TRUE(client.wait_open(10s)) << client.error();
  // The script waits for the first audio frame.
  EXPECT_FALSE(client.wait_for_texts(1, 300ms));
  for (int i = 0; i < 3; ++i) client.send_binary(std::string(9600, static_cast<char>(i)));
  // Two texts are the whole script, one transcript and one translation. The text sent by hand
  // below makes the third.
  ASSERT_TRUE(client.wait_for_texts(2, 10s));
  EXPECT_EQ(client.texts().front(), transcript);
  // The result is the number of sockets reached: 1 while the client is connected, 0 at the end of
  // the test once it has closed.
  EXPECT_EQ(speech_->send_text(R"({"type":"audio_chunk"})"), 1u);
  ASSERT_TRUE(client.wait_for_texts(3, 10s));

  client.send_text(R"({"type":"stop_recording"})");
  client.close(1000, "Session ended by user");
  ASSERT_TRUE(client.wait_closed(10s));
  // The client seeing its close does not mean the fake has recorded it yet, so the test waits for
  // the fake's own record before reading it.
  ASSERT_TRUE(speech_->wait_for(
      [](const auto&, const auto& sockets) { return sockets.size() == 1 && !sockets[0].open; },
      10s));
  const SpeechSocket socket = speech_->sockets().front();
  EXPECT_TRUE(socket.target.starts_with("/v2/live?token=")) << socket.target;
  EXPECT_EQ(socket.frame_sizes, (std::vector<std::size_t>{9600, 9600, 9600}));
  // Three frames of 9600 bytes give 28800.
  EXPECT_EQ(socket.frame_bytes, 28800u);
  EXPECT_EQ(socket.texts, (std::vector<std::string>{R"({"type":"stop_recording"})"}));
  EXPECT_EQ(socket.close_code, 1000);
  EXPECT_EQ(socket.close_reason, "Session ended by user");
  EXPECT_EQ(speech_->send_text("{}"), 0u);
}

TEST_F(FakeSpeechTest, RefusedSessionsOpenNoSocketAndCutLinksCloseAbnormally) {
  const std::string first = open_session();
  SpeechClient client(first, authority_);
  ASSERT_TRUE(client.wait_open(10s)) << client.error();

  // A session's address opens one socket only; a made-up one none.
  SpeechClient again(first, authority_);
  EXPECT_FALSE(again.wait_open(10s));
  SpeechClient guessed(speech_->socket_origin() + "/v2/live?token=session-99", authority_);
  EXPECT_FALSE(guessed.wait_open(10s));

  // Refusal touches new session requests only; the first client's socket stays open until it is
  // dropped below.
  speech_->refuse_sessions(503);
  auto refused = session_request();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 503);

  speech_->drop_sockets();
  ASSERT_TRUE(client.wait_closed(10s));
  // 1006 is the WebSocket code for a connection that ended without a close frame. It is never sent
  // on the wire, so each side reports it for itself.
  EXPECT_EQ(client.close_code(), 1006);
  // A size of 1 also shows that the two refused clients left no socket in the record.
  ASSERT_TRUE(speech_->wait_for(
      [](const auto&, const auto& sockets) { return sockets.size() == 1 && !sockets[0].open; },
      10s));
  EXPECT_EQ(speech_->sockets().front().close_code, 1006);

  // Zero lifts the refusal, so the next session request is answered again, now with the given
  // address word for word, even a plain ws one.
  speech_->refuse_sessions(0);
  speech_->answer_url("ws://127.0.0.1:1/plain");
  auto answered = session_request();
  ASSERT_TRUE(answered);
  EXPECT_EQ(Json::parse(answered->body).at("url"), "ws://127.0.0.1:1/plain");
}

TEST_F(FakeSpeechTest, TheSocketIsRefusedWithoutTheTestAuthority) {
  // The system's authorities never issued the fake's certificate.
  SpeechClient client(open_session(), "/etc/ssl/certs/ca-certificates.crt");
  // The session itself was opened with the test authority and is valid, so only the certificate
  // check can stop this client. It fails before a socket exists, hence the empty record.
  EXPECT_FALSE(client.wait_open(10s));
  EXPECT_TRUE(speech_->sockets().empty());
}

}  // namespace
}  // namespace quorvel::test
