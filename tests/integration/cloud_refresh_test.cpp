// The token refresh and the authorised request against the fake cloud: the refresh outcomes
// and their classification, one shared refresh for every caller (the two background uploads
// included), the state and token file after each outcome, and the stall abort.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "auth/auth_client.hpp"
#include "cloud/summary.hpp"
#include "cloud/upload.hpp"
#include "cloud_fixture.hpp"

namespace quorvel::test {
using namespace quorvel::base;
using namespace quorvel::auth;
using namespace quorvel::cloud;
namespace {

using namespace std::chrono_literals;
using Kind = RefreshError::Kind;

// The tests share the fixture's auth_, which holds the sign-in in memory, and its fake cloud_,
// which counts and records what was sent. Most of them sign in, script or hold the cloud's
// answers, run send_with_refresh or a refresh call, then check the result, the recorded requests,
// and the state in memory and on disk.
class Refresh : public CloudTest {
 protected:
  // The protected resource of these tests: the storage service's link request.
  RequestMaker link_request() {
    // send_with_refresh calls this once for the first attempt and again after a refresh, so the
    // token has to come in as an argument; a request built once beforehand would resend the
    // refused token.
    return [this](const std::string& token) {
      return net::http::text_only(request_upload_link(
          new_upload_link_request(cloud_.base_url() + "/storage/upload-link", "a.wav", token)));
    };
  }
  // The result is dereferenced unchecked, so a sign-in has to come first.
  TokenSnapshot snapshot() { return *get_access_token(*auth_); }
  // A link request whose refresh the cloud holds until the test releases it.
  std::future<std::expected<net::http::Response, std::string>> upload_with_held_refresh() {
    // The hold is in place before the thread starts, so the refresh cannot slip through.
    sign_in_needing_refresh();
    cloud_.hold("POST", "/auth/refresh-token");
    // The snapshot is taken here on the calling thread, before the upload starts. Whatever the
    // test then does to the sign-in, the upload works from the tokens of the moment it was
    // launched.
    return std::async(std::launch::async, [this, snap = snapshot()] {
      return send_with_refresh(*auth_, snap, link_request());
    });
  }
};

TEST_F(Refresh, OutcomesOfTheRefreshRequest) {
  // A 401 is Invalid whatever its body. For other failures the body decides: the code "AUTH001"
  // counts in an object only in that exact case, while an object's "error" or "message", plain
  // text and array items are matched regardless of case. The status alone does not make it Other:
  // a 500 saying "Invalid refresh" is Invalid, a 503 saying "down" is not. Among the successes,
  // exp reaches the largest unsigned 64-bit value, while a negative exp or a missing iat fails the
  // parse.
  const struct {
    int status;
    std::string body;
    std::string content_type;
    // When set, the row expects success, and its kind and message are not compared.
    std::optional<RefreshTokenData> data;
    Kind kind;
    std::string message;
  } cases[] = {
      {200,
       R"({"data":{"accessToken":"a1","refreshToken":"r1","iat":0,"exp":18446744073709551615}})",
       "application/json", RefreshTokenData{"a1", "r1", 0, 18446744073709551615ull}, Kind::Other,
       ""},
      {201,
       R"({"success":true,"data":{"accessToken":"a","refreshToken":"r","iat":1,"exp":2,"x":[]}})",
       "application/json", RefreshTokenData{"a", "r", 1, 2}, Kind::Other, ""},
      {200,
       R"({"data":{"accessToken":"a","refreshToken":"r","exp":2}})",
       "application/json",
       {},
       Kind::Other,
       "Failed to parse refresh token response: error decoding response body"},
      {200,
       R"({"data":{"accessToken":"a","refreshToken":"r","iat":1,"exp":-2}})",
       "application/json",
       {},
       Kind::Other,
       "Failed to parse refresh token response: error decoding response body"},
      {401,
       "whatever",
       "text/plain",
       {},
       Kind::Invalid,
       "Token refresh failed (401 Unauthorized): whatever"},
      {400,
       R"({"code":"AUTH001"})",
       "application/json",
       {},
       Kind::Invalid,
       R"(Token refresh failed (400 Bad Request): {"code":"AUTH001"})"},
      {400,
       R"({"code":"auth001"})",
       "application/json",
       {},
       Kind::Other,
       R"(Token refresh failed (400 Bad Request): {"code":"auth001"})"},
      {400,
       R"({"code":"auth001","error":"INVALID grant"})",
       "application/json",
       {},
       Kind::Invalid,
       R"(Token refresh failed (400 Bad Request): {"code":"auth001","error":"INVALID grant"})"},
      {400,
       "Token Invalid for this user",
       "text/plain",
       {},
       Kind::Invalid,
       "Token refresh failed (400 Bad Request): Token Invalid for this user"},
      {403,
       "code=Auth001",
       "text/plain",
       {},
       Kind::Invalid,
       "Token refresh failed (403 Forbidden): code=Auth001"},
      // An object is never searched as text, whatever its other members hold.
      {400,
       R"({"detail":"token invalid"})",
       "application/json",
       {},
       Kind::Other,
       R"(Token refresh failed (400 Bad Request): {"detail":"token invalid"})"},
      {500,
       R"({"message":"Invalid refresh"})",
       "application/json",
       {},
       Kind::Invalid,
       R"(Token refresh failed (500 Internal Server Error): {"message":"Invalid refresh"})"},
      {400,
       R"(["x",null,"this is invalid"])",
       "application/json",
       {},
       Kind::Invalid,
       R"(Token refresh failed (400 Bad Request): ["x",null,"this is invalid"])"},
      {503,
       "down",
       "text/plain",
       {},
       Kind::Other,
       "Token refresh failed (503 Service Unavailable): down"},
      {599,
       "",
       "text/plain",
       {},
       Kind::Other,
       "Token refresh failed (599 <unknown status code>): "},
      {502,
       "caf\xE9",
       "text/plain; charset=ISO-8859-1",
       {},
       Kind::Other,
       "Token refresh failed (502 Bad Gateway): caf\u00E9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    // One answer is queued for the one request the row makes, so rows do not affect each other.
    cloud_.enqueue("POST", "/auth/refresh-token", CloudAnswer{c.status, c.body, c.content_type});
    auto outcome = request_token_refresh(cloud_.base_url(), "refresh-0");
    if (c.data) {
      ASSERT_TRUE(outcome) << outcome.error().message;
      EXPECT_EQ(*outcome, *c.data);
    } else {
      ASSERT_FALSE(outcome);
      // Kind and message are compared together, since callers act on the kind and show the
      // message.
      EXPECT_EQ(outcome.error(), (RefreshError{c.kind, c.message}));
    }
  }
}

TEST_F(Refresh, TheRequestPostsTheRefreshTokenToTheTrimmedAddressWithoutBearer) {
  // Three trailing slashes are added; untrimmed, the request target would be
  // "////auth/refresh-token" instead of the one expected below.
  auto outcome = request_token_refresh(cloud_.base_url() + "///", "refresh-0");
  ASSERT_TRUE(outcome);
  auto sent = cloud_.requests("POST", "/auth/refresh-token");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].target, "/auth/refresh-token");
  // The body is compared as exact text, so an added member or a space would fail here.
  EXPECT_EQ(sent[0].body, R"({"refreshToken":"refresh-0"})");
  EXPECT_EQ(sent[0].header("content-type"), "application/json");
  EXPECT_FALSE(sent[0].has_header("authorization"));
}

TEST_F(Refresh, AnEmptyRefreshTokenIsInvalidWithoutARequest) {
  auto outcome = request_token_refresh(cloud_.base_url(), "");
  ASSERT_FALSE(outcome);
  EXPECT_EQ(outcome.error(), (RefreshError{Kind::Invalid, "Refresh token is empty"}));
  // Requests to every route are counted, not just those to the refresh route.
  EXPECT_EQ(cloud_.requests().size(), 0u);
}

TEST_F(Refresh, AnUnreachableServiceIsAnotherFailure) {
  auto outcome = request_token_refresh(dead_base_url(), "refresh-0");
  ASSERT_FALSE(outcome);
  EXPECT_EQ(outcome.error().kind, Kind::Other);
  // Only the prefix is fixed; what follows is the transport's own description of the failure.
  EXPECT_TRUE(outcome.error().message.starts_with("Failed to refresh token: "))
      << outcome.error().message;
}

TEST_F(Refresh, CallersWhileARefreshIsInFlightShareItsOneRequest) {
  // Without the hold the first refresh could end before the later callers arrive, and they would
  // rightly start refreshes of their own.
  cloud_.hold("POST", "/auth/refresh-token");
  std::vector<std::future<RefreshOutcome>> callers;
  for (int i = 0; i < 6; ++i) {
    // The index is captured by value because the loop changes it while the threads run.
    callers.push_back(std::async(std::launch::async, [this, i] {
      // Each caller's own token is not used once it joins.
      return refresh_tokens_shared(cloud_.base_url(), "refresh-" + std::to_string(i));
    }));
  }
  // The release waits until all six are counted as waiting; a caller still on its way at that
  // point could miss the shared refresh and send a second request.
  ASSERT_TRUE(wait_until([] { return refresh_calls_waiting() == 6; }, 10s));
  cloud_.release("POST", "/auth/refresh-token");
  std::vector<RefreshOutcome> outcomes;
  for (auto& f : callers) outcomes.push_back(f.get());
  EXPECT_EQ(cloud_.count("POST", "/auth/refresh-token"), 1u);
  ASSERT_TRUE(outcomes[0]);
  // Outcomes are compared whole, so every caller must have received the same tokens, not merely a
  // success.
  for (const auto& o : outcomes) EXPECT_EQ(o, outcomes[0]);
  // A call after the shared refresh ended starts a new one.
  auto later = refresh_tokens_shared(cloud_.base_url(), "refresh-9");
  ASSERT_TRUE(later);
  // A differing access token shows that the finished outcome is not kept and handed out again.
  EXPECT_NE(later->accessToken, outcomes[0]->accessToken);
  EXPECT_EQ(cloud_.count("POST", "/auth/refresh-token"), 2u);
}

TEST_F(Refresh, SharedFailuresReachEveryCallerAlike) {
  cloud_.hold("POST", "/auth/refresh-token");
  // Just one 502 is queued, so both callers can report it only by sharing the request that drew
  // it.
  cloud_.enqueue("POST", "/auth/refresh-token", CloudAnswer{502, "gateway", "text/plain"});
  auto a = std::async(std::launch::async,
                      [this] { return refresh_tokens_shared(cloud_.base_url(), "refresh-a"); });
  auto b = std::async(std::launch::async,
                      [this] { return refresh_tokens_shared(cloud_.base_url(), "refresh-b"); });
  ASSERT_TRUE(wait_until([] { return refresh_calls_waiting() == 2; }, 10s));
  cloud_.release("POST", "/auth/refresh-token");
  // Spelled as a full RefreshOutcome, so the comparisons below also fail if a caller got tokens
  // instead of an error.
  const RefreshOutcome expected =
      std::unexpected(RefreshError{Kind::Other, "Token refresh failed (502 Bad Gateway): gateway"});
  EXPECT_EQ(a.get(), expected);
  EXPECT_EQ(b.get(), expected);
  EXPECT_EQ(cloud_.count("POST", "/auth/refresh-token"), 1u);
}

// What one run of the authorised request leaves behind, outcome by outcome.
TEST_F(Refresh, SendWithRefreshOutcomes) {
  // A sign-in that differs from every one held in memory below. Once it is saved to the file, a
  // file that was rewritten or deleted can be told from one left alone.
  const PersistedAuth older{"stored-access", std::string("stored-refresh"), std::string("u")};

  {
    SCOPED_TRACE("no refresh token: one request, the 401 handed back, nothing printed");
    sign_in("access-0", std::nullopt, cloud_.base_url());
    // With an empty set the service accepts no access token, so the link request gets a 401.
    cloud_.require_access_tokens({});
    auto r = send_with_refresh(*auth_, snapshot(), link_request());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 401);
    EXPECT_EQ(cloud_.count("POST", "/storage/upload-link"), 1u);
    EXPECT_EQ(cloud_.count("POST", "/auth/refresh-token"), 0u);
    cloud_.clear_requests();
  }
  {
    SCOPED_TRACE("refresh succeeds: resend with the new token; memory and file hold it");
    sign_in_needing_refresh();
    auto r = send_with_refresh(*auth_, snapshot(), link_request());
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(r->status, 200);
    const auto issued = cloud_.issued_tokens();
    // The block before made no refresh, so the one pair issued so far is this refresh's.
    ASSERT_EQ(issued.size(), 1u);
    const auto& [access, refresh] = issued[0];
    auto sent = cloud_.requests("POST", "/storage/upload-link");
    // The first request was refused with the old token, and the second is the resend.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].header("authorization"), "Bearer access-0");
    EXPECT_EQ(sent[1].header("authorization"), "Bearer " + access);
    EXPECT_EQ(state(), (AuthState{access, refresh, cloud_.base_url()}));
    // A rotated refresh token must survive a restart.
    EXPECT_EQ(load_persisted_auth(), (PersistedAuth{access, refresh, cloud_.base_url()}));
    cloud_.clear_requests();
  }
  {
    SCOPED_TRACE("the resend is refused too: the new tokens stay");
    // Two queued 401s answer both the first request and the resend, so even a freshly issued token
    // is refused.
    cloud_.enqueue("POST", "/storage/upload-link", CloudAnswer{401, "{}"});
    cloud_.enqueue("POST", "/storage/upload-link", CloudAnswer{401, "{}"});
    // The refresh itself has to succeed here, or the run would end before the resend.
    cloud_.require_refresh_tokens({"refresh-x"});
    sign_in_refreshable("access-x", "refresh-x");
    auto r = send_with_refresh(*auth_, snapshot(), link_request());
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "Request failed after token refresh: still unauthorized");
    // The call failed, yet the refresh did not: the newly issued token stays in memory instead of
    // the user being signed out.
    EXPECT_EQ(state().access_token, cloud_.issued_tokens().back().first);
    cloud_.clear_requests();
  }
  {
    SCOPED_TRACE("invalid refresh token: memory emptied, the file untouched");
    // The file gets other tokens than memory, so the two can be checked apart.
    ASSERT_TRUE(
        save_persisted_auth(older.access_token, older.refresh_token, older.auth_api_base_url));
    cloud_.require_access_tokens({});
    // No refresh token is accepted either, so the refresh is refused as invalid, not as a passing
    // failure.
    cloud_.require_refresh_tokens({});
    sign_in_refreshable("access-y", "refresh-y");
    auto r = send_with_refresh(*auth_, snapshot(), link_request());
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), "Session expired. Please log in again.");
    EXPECT_EQ(state(), AuthState{});
    EXPECT_EQ(load_persisted_auth(), older);
    cloud_.clear_requests();
  }
  {
    SCOPED_TRACE("another refresh failure: memory and file unchanged");
    // "boom" holds nothing that marks the token as invalid, so this 500 is classed as Other and
    // the user stays signed in.
    cloud_.enqueue("POST", "/auth/refresh-token", CloudAnswer{500, "boom", "text/plain"});
    sign_in_refreshable("access-z", "refresh-z");
    auto r = send_with_refresh(*auth_, snapshot(), link_request());
    ASSERT_FALSE(r);
    // The prefix appears twice: the inner text is the refresh request's own message, as in the
    // outcome table, and send_with_refresh puts its own in front.
    EXPECT_EQ(r.error(),
              "Token refresh failed: Token refresh failed (500 Internal Server Error): boom");
    EXPECT_EQ(state(), (AuthState{"access-z", "refresh-z", cloud_.base_url()}));
    // The file still holds what the block before saved; nothing since has written to it.
    EXPECT_EQ(load_persisted_auth(), older);
    cloud_.clear_requests();
  }
  {
    SCOPED_TRACE("the first request is not answered");
    sign_in_refreshable();
    const std::string dead = dead_base_url();
    auto r = send_with_refresh(*auth_, snapshot(), [&](const std::string& token) {
      return net::http::text_only(
          request_upload_link(new_upload_link_request(dead, "a.wav", token)));
    });
    ASSERT_FALSE(r);
    EXPECT_TRUE(r.error().starts_with("Request failed: ")) << r.error();
    // No answer means no 401, so there is no reason to refresh. The count starts from zero because
    // the block before cleared the requests.
    EXPECT_EQ(cloud_.count("POST", "/auth/refresh-token"), 0u);
  }
  {
    SCOPED_TRACE("the resend is not answered");
    cloud_.require_refresh_tokens({"refresh-w"});
    sign_in_refreshable("access-w", "refresh-w");
    // Counts the calls of the maker below: the first, at 0, goes to the cloud and gets its 401,
    // and the second, at 1, goes to the dead address.
    int attempt = 0;
    const std::string dead = dead_base_url();
    auto r = send_with_refresh(*auth_, snapshot(), [&](const std::string& token) {
      return net::http::text_only(request_upload_link(new_upload_link_request(
          (attempt++ == 0 ? cloud_.base_url() : dead) + "/storage/upload-link", "a.wav", token)));
    });
    ASSERT_FALSE(r);
    // This prefix differs from the "Request failed: " of a first attempt, so the message tells
    // which of the two went unanswered.
    EXPECT_TRUE(r.error().starts_with("Retry request failed: ")) << r.error();
  }
}

TEST_F(Refresh, ARefreshEndingAfterASignOutWritesNothingBack) {
  auto upload = upload_with_held_refresh();
  // The refresh must have reached the cloud before the sign-out, so that it is in flight when the
  // tokens disappear.
  ASSERT_TRUE(cloud_.wait_for("POST", "/auth/refresh-token", 1));
  {
    // The user signs out meanwhile, as clear_auth_tokens does.
    std::unique_lock guard(auth_->lock);
    // Memory and file are emptied under one hold of the lock. The block gives the lock back before
    // the refresh is released and the upload waited for; holding it through get() would risk a
    // deadlock.
    auth_->state.clear();
    clear_persisted_auth();
  }
  cloud_.release("POST", "/auth/refresh-token");
  auto r = upload.get();
  ASSERT_TRUE(r) << r.error();
  // The upload still completes with the new token; only storing that token is given up.
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(state(), AuthState{});
  EXPECT_FALSE(std::filesystem::exists(token_file()));
}

TEST_F(Refresh, ARefreshEndingAfterAnAccountSwitchKeepsTheNewAccount) {
  auto upload = upload_with_held_refresh();
  ASSERT_TRUE(cloud_.wait_for("POST", "/auth/refresh-token", 1));
  // All three values differ from the first account's, so a partial write-back would show as well.
  sign_in("other-access", "other-refresh", "https://auth.example.invalid");
  cloud_.release("POST", "/auth/refresh-token");
  ASSERT_TRUE(upload.get());
  EXPECT_EQ(state(), (AuthState{"other-access", "other-refresh", "https://auth.example.invalid"}));
  // A file here would hold the previous account's tokens and bring that account back at the next
  // start.
  EXPECT_FALSE(std::filesystem::exists(token_file()));
}

TEST_F(Refresh, TheTwoUploadsOfARecordingMeetingA401ShareOneRefresh) {
  sign_in_needing_refresh();
  const auto path = file("meeting.wav", pattern_bytes(4096));
  // The hold keeps the first refresh open until the other upload has met its own 401 and joined
  // it.
  cloud_.hold("POST", "/auth/refresh-token");
  auto storage = std::async(std::launch::async, [&] {
    return upload_to_storage(cloud_.base_url(), path.string(), std::nullopt, *auth_);
  });
  auto summary = std::async(std::launch::async, [&] {
    return upload_file_to_summarize_api(cloud_.base_url(), path.string(), *auth_);
  });
  ASSERT_TRUE(wait_until([] { return refresh_calls_waiting() == 2; }, 10s));
  cloud_.release("POST", "/auth/refresh-token");
  auto stored = storage.get();
  auto summarized = summary.get();
  ASSERT_TRUE(stored) << stored.error();
  ASSERT_TRUE(summarized) << summarized.error();
  EXPECT_EQ(cloud_.count("POST", "/auth/refresh-token"), 1u);
  const std::string bearer = "Bearer " + cloud_.issued_tokens().at(0).first;
  // The last request is the resend; the first one carried the refused token.
  EXPECT_EQ(cloud_.requests("POST", "/storage/upload-link").back().header("authorization"), bearer);
  EXPECT_EQ(cloud_.requests("POST", "/summary").back().header("authorization"), bearer);
}

TEST_F(Refresh, A401ArrivingAfterTheSharedRefreshEndedIsServedByIt) {
  // The service rotates refresh tokens: a second refresh with the old one would be refused and
  // sign the user out.
  sign_in_needing_refresh();
  const auto path = file("meeting.wav", pattern_bytes(4096));
  // Holding the summary's answer delays its 401 until the storage upload has refreshed and
  // finished.
  cloud_.hold("POST", "/summary");
  auto summary = std::async(std::launch::async, [&] {
    return upload_file_to_summarize_api(cloud_.base_url(), path.string(), *auth_);
  });
  // The summary request must have gone out with the old token before the refresh; started later,
  // it would pick up the new token and never meet a 401.
  ASSERT_TRUE(cloud_.wait_for("POST", "/summary", 1));
  // Runs to its end on this thread: a 401, the refresh and the resend are all done when it
  // returns.
  auto stored = upload_to_storage(cloud_.base_url(), path.string(), std::nullopt, *auth_);
  ASSERT_TRUE(stored) << stored.error();
  ASSERT_EQ(cloud_.count("POST", "/auth/refresh-token"), 1u);
  cloud_.release("POST", "/summary");
  auto summarized = summary.get();
  ASSERT_TRUE(summarized) << summarized.error();
  // Still one: the late 401 was answered by resending with the token already in memory.
  EXPECT_EQ(cloud_.count("POST", "/auth/refresh-token"), 1u);
  const auto [access, refresh] = cloud_.issued_tokens().at(0);
  EXPECT_EQ(cloud_.requests("POST", "/summary").back().header("authorization"), "Bearer " + access);
  EXPECT_EQ(state(), (AuthState{access, refresh, cloud_.base_url()}));
}

TEST_F(Refresh, AStalledAnswerIsAbandonedInsteadOfWaitedForForever) {
  net::http::set_timeouts(net::http::Timeouts{2s, 1s});
  // The delay is far beyond the 30 s allowed below, so waiting for the answer would fail the test,
  // while a slow machine still has ample room.
  cloud_.set_delay("POST", "/storage/upload-link", 60s);
  // Without a refresh token no refresh can follow, so the time measured is that of the stalled
  // request alone.
  sign_in("access-0", std::nullopt, std::nullopt);
  const auto started = std::chrono::steady_clock::now();
  auto r = send_with_refresh(*auth_, snapshot(), link_request());
  ASSERT_FALSE(r);
  EXPECT_LT(std::chrono::steady_clock::now() - started, 30s);
  // The text shows that the stall ended the request, not some other failure that also came
  // quickly.
  EXPECT_NE(r.error().find("Operation too slow"), std::string::npos) << r.error();
}

}  // namespace
}  // namespace quorvel::test
