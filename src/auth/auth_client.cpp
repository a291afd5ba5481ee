/*
 * Sends authorised requests and replaces tokens that the service refuses. send_with_refresh makes
 * one attempt with the snapshot's token; a 401 takes it to the process-wide coordinator, which
 * runs request_token_refresh on a thread of its own and gives one outcome to every caller that
 * joined. The new tokens then go into the shared sign-in state, but only if it still equals the
 * snapshot. Two locks are involved: the coordinator's mutex guards its bookkeeping and the state's
 * lock guards the tokens, and neither is held while a request is on the network.
 */
#include "auth/auth_client.hpp"

#include <deque>
#include <future>
#include <mutex>

#include "base/console.hpp"
#include "base/helpers.hpp"
#include "base/json.hpp"
#include "base/log.hpp"
#include "base/runtime.hpp"
#include "net/records.hpp"

namespace quorvel::auth {
using namespace quorvel::base;
namespace {

using net::records::FieldKind;
using net::records::FieldShape;
using net::records::RecordShape;

constexpr std::string_view kTarget = "meeting_core::auth";

// The names and kinds here must stay in step with parse_refresh_token_response, which reads the
// same four keys without testing them again.
constexpr FieldShape kRefreshTokenDataFields[] = {
    {"accessToken", FieldKind::Text},
    {"refreshToken", FieldKind::Text},
    {"iat", FieldKind::U64},
    {"exp", FieldKind::U64},
};
constexpr RecordShape kRefreshTokenData{"RefreshTokenData", kRefreshTokenDataFields};
constexpr FieldShape kRefreshTokenResponseFields[] = {
    {"data", FieldKind::Record, &kRefreshTokenData},
};
constexpr RecordShape kRefreshTokenResponse{"RefreshTokenResponse", kRefreshTokenResponseFields};

constexpr FieldShape kAuthErrorResponseFields[] = {
    {"error", FieldKind::OptionalText},
    {"code", FieldKind::OptionalText},
    {"message", FieldKind::OptionalText},
};
constexpr RecordShape kAuthErrorResponse{"AuthErrorResponse", kAuthErrorResponseFields};

constexpr std::string_view kDecodeError = "error decoding response body";

// An absent key gives nothing. A present one is read as text without a type test, so the object
// must already have passed read_record.
std::optional<std::string> optional_text(const Json& object, const char* key) {
  if (!object.contains(key)) return std::nullopt;
  return object[key].get<std::string>();
}

// The one process-wide refresh coordinator.
class RefreshCoordinator {
 public:
  // Joining, reusing and starting are decided under one lock, so two callers cannot both start a
  // refresh. If three uploads get a 401 together, the first starts the request and the other two
  // copy its shared future.
  [[nodiscard]] RefreshOutcome refresh(std::string_view base_url, std::string_view refresh_token,
                                       std::optional<std::string_view> refused_access_token) {
    std::shared_future<RefreshOutcome> outcome;
    {
      std::lock_guard lock(mutex_);
      if (pending_) {
        outcome = *pending_;
      } else {
        // Only a caller that names a refused access token may be answered from memory. A call
        // without one asks for a real refresh, or joins the one in flight.
        if (refused_access_token) {
          if (auto done = replacement_for(refresh_token, *refused_access_token)) return *done;
        }
        outcome = start(std::string(base_url), std::string(refresh_token));
      }
      // Counted before the mutex is released, and the caller that started the refresh counts too.
      ++waiting_;
    }
    // The wait must happen outside the mutex: the refresh thread takes it to clear pending_ before
    // it delivers the value, so holding it here would block both for good.
    RefreshOutcome result = outcome.get();
    {
      std::lock_guard lock(mutex_);
      --waiting_;
    }
    return result;
  }

  std::size_t waiting() {
    std::lock_guard lock(mutex_);
    return waiting_;
  }

  void forget() {
    std::lock_guard lock(mutex_);
    finished_.clear();
    // A refresh still in flight runs on for those who joined it; nobody new joins it.
    pending_.reset();
    // The thread in flight carries the old number. If it started at 0 and this makes it 1, its
    // later comparison fails, so it neither clears a newer pending_ nor records an outcome that
    // was meant to be forgotten.
    ++generation_;
  }

 private:
  struct Finished {
    std::string refresh_token;
    RefreshOutcome outcome;
  };
  // Bounds both the history and the number of steps replacement_for takes through it.
  static constexpr std::size_t kRemembered = 16;

  // Call with mutex_ held: it reads generation_ and sets pending_. The promise is shared with the
  // thread, which keeps it alive after this call has returned.
  std::shared_future<RefreshOutcome> start(std::string base_url, std::string refresh_token) {
    auto promise = std::make_shared<std::promise<RefreshOutcome>>();
    pending_ = promise->get_future().share();
    // Its own thread: the callers block on it from the worker pool.
    runtime::spawn_detached([this, promise, generation = generation_,
                             base_url = std::move(base_url),
                             refresh_token = std::move(refresh_token)] {
      // Stays empty when the request throws. It is turned into an error of kind Other further
      // down, so the waiting callers still get an answer.
      std::optional<RefreshOutcome> outcome;
      try {
        outcome = request_token_refresh(base_url, refresh_token);
      } catch (...) {
        outcome.reset();
      }
      {
        std::lock_guard lock(mutex_);
        const bool current = generation == generation_;
        // Clearing pending_ and recording the outcome happen under one lock, so a caller with a
        // refused token finds either the refresh in flight or its remembered result, with no gap
        // between them.
        if (current) pending_.reset();
        // Only outcomes that settle the fate of the refresh token are remembered: new tokens, or
        // Invalid. After an Other error, such as a failed connection, the next caller tries again.
        if (current && outcome &&
            (outcome->has_value() || outcome->error().kind == RefreshError::Kind::Invalid)) {
          // The newest entry is at the back. The seventeenth pushes out the oldest.
          finished_.push_back({refresh_token, *outcome});
          if (finished_.size() > kRemembered) finished_.pop_front();
        }
      }
      if (!outcome) {
        outcome = std::unexpected(
            RefreshError{RefreshError::Kind::Other, "Refresh channel error: channel closed"});
      }
      // Delivered after the mutex is released, since the callers it wakes take that mutex to lower
      // waiting_.
      promise->set_value(std::move(*outcome));
    });
    return *pending_;
  }

  // Searches from the newest entry, because the same refresh token can appear more than once when
  // the service does not rotate it. The pointer is into finished_, so it is good only while mutex_
  // stays held and the deque is unchanged.
  const Finished* latest_for(std::string_view refresh_token) const {
    for (auto it = finished_.rbegin(); it != finished_.rend(); ++it) {
      if (it->refresh_token == refresh_token) return &*it;
    }
    return nullptr;
  }

  // The newest outcome that follows a finished refresh of `refresh_token`, unless that is the
  // very token the service just refused.
  std::optional<RefreshOutcome> replacement_for(std::string_view refresh_token,
                                                std::string_view refused) const {
    const Finished* done = latest_for(refresh_token);
    if (!done) return std::nullopt;
    // Follows rotations to their end. With A refreshed to B and B to C remembered, a caller still
    // holding A gets the outcome that carries C. A token that maps to itself ends the walk, and
    // the step limit ends a longer cycle such as A to B to A.
    for (std::size_t step = 0; step < kRemembered && done->outcome.has_value(); ++step) {
      const std::string& next = done->outcome->refreshToken;
      if (next == done->refresh_token) break;
      const Finished* later = latest_for(next);
      if (!later) break;
      done = later;
    }
    // Handing back the refused token would only earn another 401, so the caller goes on to a new
    // refresh. An Invalid outcome at the end of the walk is returned as it is, which spares a
    // request for a token known to be dead.
    if (done->outcome.has_value() && done->outcome->accessToken == refused) return std::nullopt;
    return done->outcome;
  }

  // Guards the four fields below; latest_for, replacement_for and start expect it to be held
  // already.
  std::mutex mutex_;
  std::optional<std::shared_future<RefreshOutcome>> pending_;
  std::deque<Finished> finished_;
  std::size_t waiting_ = 0;
  std::uint64_t generation_ = 0;  // bumped by forget()
};

RefreshCoordinator& coordinator() {
  // Never destroyed: a refresh thread may still finish while the process exits.
  static auto* c = new RefreshCoordinator();
  return *c;
}

// All three values must match, and two absent optionals count as equal. Call it with the state's
// lock held, or the answer may be out of date before it is used.
bool holds_snapshot(const AuthState& state, const TokenSnapshot& snapshot) {
  return state.access_token == snapshot.access_token &&
         state.refresh_token == snapshot.refresh_token &&
         state.auth_api_base_url == snapshot.auth_api_base_url;
}

// A refresh changes the state only while it still holds what the upload started from: a
// sign-out or another account in the meantime stays as it is.
void adopt_refreshed_tokens(SharedAuthState& auth, const TokenSnapshot& snapshot,
                            const RefreshTokenData& fresh) {
  // The service may have rotated the refresh token: the file must not keep the dead one.
  // Sealed before the lock is taken, since sealing may wait on the keyring.
  auto sealed =
      seal_persisted_auth(fresh.accessToken, fresh.refreshToken, snapshot.auth_api_base_url);
  // Held through the file write as well, so another change made under this lock cannot fall
  // between the update in memory and the one on disk.
  std::unique_lock guard(auth.lock);
  if (!holds_snapshot(auth.state, snapshot)) return;
  auth.state.set_tokens(fresh.accessToken, fresh.refreshToken, snapshot.auth_api_base_url);
  auto saved = sealed ? write_sealed_auth(*sealed)
                      : std::expected<void, std::string>(std::unexpected(sealed.error()));
  // A failed save is only logged: the tokens in memory are good, and the upload goes on with them.
  if (!saved) {
    logging::warn(kTarget, "refreshed tokens could not be saved to the token file",
                  {{"error", saved.error()}});
  }
}

void drop_refused_tokens(SharedAuthState& auth, const TokenSnapshot& snapshot) {
  std::unique_lock guard(auth.lock);
  if (holds_snapshot(auth.state, snapshot)) auth.state.clear();
}

}  // namespace

// Once read_record has accepted the body, the lookups below rely on its checks. The strings are
// copied out, since the parsed value ends with this function.
std::expected<RefreshTokenData, std::string> parse_refresh_token_response(std::string_view body) {
  auto value = net::records::read_record(body, kRefreshTokenResponse);
  if (!value) return std::unexpected(value.error());
  const Json& data = (*value)["data"];
  return RefreshTokenData{data["accessToken"].get<std::string>(),
                          data["refreshToken"].get<std::string>(), data["iat"].get<std::uint64_t>(),
                          data["exp"].get<std::uint64_t>()};
}

std::expected<AuthErrorResponse, std::string> parse_auth_error_response(std::string_view body) {
  auto value = net::records::read_record(body, kAuthErrorResponse);
  if (!value) return std::unexpected(value.error());
  return AuthErrorResponse{optional_text(*value, "error"), optional_text(*value, "code"),
                           optional_text(*value, "message")};
}

// A 401 is enough whatever the body says. Otherwise a 400 whose message is "Invalid refresh token"
// counts through the lowered search for "invalid", while the code has to equal AUTH001 exactly. A
// body that parses as the error record is judged by its fields alone.
bool refresh_token_rejected(long status, std::string_view body) {
  if (status == 401) return true;
  if (auto answer = parse_auth_error_response(body)) {
    auto mentions_invalid = [](const std::optional<std::string>& text) {
      return text && base::lower_for_matching(*text).find("invalid") != std::string::npos;
    };
    return answer->code == "AUTH001" || mentions_invalid(answer->error) ||
           mentions_invalid(answer->message);
  }
  // Reached only when the body is not the expected record. Plain text must contain "token invalid"
  // or "auth001"; the word "invalid" by itself is not enough here.
  const std::string lower = base::lower_for_matching(body);
  return lower.find("token invalid") != std::string::npos ||
         lower.find("auth001") != std::string::npos;
}

// All three values come from a single copy, so they belong to the same sign-in.
std::expected<TokenSnapshot, std::string> get_access_token(const SharedAuthState& auth) {
  const AuthState state = auth.copy();
  if (!state.access_token) return std::unexpected(std::string("No access token available"));
  return TokenSnapshot{*state.access_token, state.refresh_token, state.auth_api_base_url};
}

// The kind of error decides what callers do: Invalid makes them drop the sign-in, Other leaves it
// for a later try. The empty token is tested before the address, so it is Invalid even when the
// address would be refused. Trailing slashes are stripped to keep a doubled slash out of the path.
RefreshOutcome request_token_refresh(std::string_view base_url, std::string_view refresh_token) {
  const std::string url = base::strip_trailing_slashes(base_url) + "/auth/refresh-token";
  if (refresh_token.empty()) {
    return std::unexpected(RefreshError{RefreshError::Kind::Invalid, "Refresh token is empty"});
  }
  // Not Invalid: the tokens may well be good, only the address handed over is not.
  if (auto allowed = net::http::check_token_address("The authentication service address", url);
      !allowed) {
    return std::unexpected(RefreshError{RefreshError::Kind::Other, allowed.error()});
  }
  net::http::Request request;
  request.method = "POST";
  request.url = url;
  request.headers.push_back({"Content-Type", "application/json"});
  request.body = to_json_text(Json{{"refreshToken", std::string(refresh_token)}}).text;
  auto response = net::http::send(request);
  if (!response) {
    return std::unexpected(
        RefreshError{RefreshError::Kind::Other, "Failed to refresh token: " + response.error()});
  }
  if (response->success()) {
    auto data = parse_refresh_token_response(response->body);
    // The service said yes but the answer is unreadable, which proves nothing against the token,
    // hence Other. The message carries a fixed text in place of the parser's own.
    if (!data) {
      return std::unexpected(
          RefreshError{RefreshError::Kind::Other,
                       "Failed to parse refresh token response: " + std::string(kDecodeError)});
    }
    return *data;
  }
  const std::string text = response->text();
  const bool invalid = refresh_token_rejected(response->status, text);
  std::string message =
      "Token refresh failed (" + net::http::status_text(response->status) + "): " + text;
  if (invalid) {
    base::say("\u274C Refresh token is invalid or expired");
    return std::unexpected(RefreshError{RefreshError::Kind::Invalid, std::move(message)});
  }
  return std::unexpected(RefreshError{RefreshError::Kind::Other, std::move(message)});
}

RefreshOutcome refresh_tokens_shared(std::string_view base_url, std::string_view refresh_token,
                                     std::optional<std::string_view> refused_access_token) {
  return coordinator().refresh(base_url, refresh_token, refused_access_token);
}

std::size_t refresh_calls_waiting() {
  return coordinator().waiting();
}
void forget_finished_refreshes() {
  coordinator().forget();
}

// make_request may run twice, so each call has to build a complete request, body included. Without
// a refresh token or a base address there is a single attempt, and its result goes back untouched,
// even a 401.
std::expected<net::http::Response, std::string> send_with_refresh(
    SharedAuthState& auth, const TokenSnapshot& snapshot, const RequestMaker& make_request) {
  if (!snapshot.refresh_token || !snapshot.auth_api_base_url) {
    return make_request(snapshot.access_token);
  }
  auto first = make_request(snapshot.access_token);
  if (!first) return std::unexpected("Request failed: " + first.error());
  // Any other status, a 500 included, is returned as a response for the caller to judge, not as an
  // error.
  if (first->status != 401) return first;

  base::say("\u26A0\uFE0F Received 401 Unauthorized, attempting token refresh...");
  // Naming the refused token lets a late 401 reuse finished work. If two uploads were sent with T1
  // and the first has already obtained T2, the second is given T2 without another request.
  auto refreshed = refresh_tokens_shared(*snapshot.auth_api_base_url, *snapshot.refresh_token,
                                         snapshot.access_token);
  if (refreshed) {
    adopt_refreshed_tokens(auth, snapshot, *refreshed);
    // The retry uses the fresh token directly, even when the shared state has moved on and did not
    // adopt it.
    auto retry = make_request(refreshed->accessToken);
    if (!retry) return std::unexpected("Retry request failed: " + retry.error());
    // A second 401 ends the attempt, so a service that refuses its own new tokens cannot cause a
    // loop.
    if (retry->status == 401) {
      return std::unexpected(std::string("Request failed after token refresh: still unauthorized"));
    }
    return retry;
  }
  if (refreshed.error().kind == RefreshError::Kind::Invalid) {
    base::say("\u274C Refresh token is invalid or expired. Clearing auth state...");
    drop_refused_tokens(auth, snapshot);
    return std::unexpected(std::string("Session expired. Please log in again."));
  }
  return std::unexpected("Token refresh failed: " + refreshed.error().message);
}

}  // namespace quorvel::auth
