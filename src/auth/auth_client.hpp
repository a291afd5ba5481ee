#pragma once
// The authorised request of the uploads: a copy of the sign-in state, the token refresh with
// its one process-wide coordinator, and the send that refreshes and resends once on a 401.
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "auth/auth_state.hpp"
#include "net/http_client.hpp"

namespace quorvel::auth {

// A copy of the sign-in state taken before an upload sends anything.
struct TokenSnapshot {
  std::string access_token;
  std::optional<std::string> refresh_token;
  std::optional<std::string> auth_api_base_url;
};

struct RefreshError {
  enum class Kind { Invalid, Other };
  Kind kind = Kind::Other;
  std::string message;
  bool operator==(const RefreshError&) const = default;
};

struct RefreshTokenData {
  std::string accessToken;
  std::string refreshToken;
  std::uint64_t iat = 0;
  std::uint64_t exp = 0;
  bool operator==(const RefreshTokenData&) const = default;
};

struct AuthErrorResponse {
  std::optional<std::string> error;
  std::optional<std::string> code;
  std::optional<std::string> message;
};

using RefreshOutcome = std::expected<RefreshTokenData, RefreshError>;

[[nodiscard]] std::expected<RefreshTokenData, std::string> parse_refresh_token_response(
    std::string_view body);
[[nodiscard]] std::expected<AuthErrorResponse, std::string> parse_auth_error_response(
    std::string_view body);

// Whether a refresh answered with `status` and `body` means the refresh token is invalid.
bool refresh_token_rejected(long status, std::string_view body);

// "No access token available" when the state holds none.
[[nodiscard]] std::expected<TokenSnapshot, std::string> get_access_token(
    const SharedAuthState& auth);

// One refresh request to "{base}/auth/refresh-token". Only the coordinator calls it. An address
// that may not carry the refresh token (net::check_token_address) is refused as `Other`.
[[nodiscard]] RefreshOutcome request_token_refresh(std::string_view base_url,
                                                   std::string_view refresh_token);

// Every refresh of the process goes through here: callers that come while one is in flight
// share it and its outcome. A caller that names the access token the service just refused
// (an upload after its 401) is also given the outcome of the refresh that already replaced
// that token, so a 401 that arrives just after a shared refresh ended starts no second one.
[[nodiscard]] RefreshOutcome refresh_tokens_shared(
    std::string_view base_url, std::string_view refresh_token,
    std::optional<std::string_view> refused_access_token = {});

// How many calls wait for the refresh in flight (tests watch it).
std::size_t refresh_calls_waiting();
// Forgets every remembered refresh outcome, and lets later callers start their own refresh
// instead of joining one in flight: a new sign-in is judged by the service alone.
void forget_finished_refreshes();

// Builds and sends one attempt with the given access token.
using RequestMaker =
    std::function<std::expected<net::http::Response, std::string>(const std::string&)>;

// Sends with the snapshot's token; on a 401 refreshes once and resends once. New tokens (or
// the emptied state after an invalid refresh token) are written only while the state still
// holds the snapshot, and refreshed tokens are saved to the token file under the same lock.
[[nodiscard]] std::expected<net::http::Response, std::string> send_with_refresh(
    SharedAuthState& auth, const TokenSnapshot& snapshot, const RequestMaker& make_request);

}  // namespace quorvel::auth
