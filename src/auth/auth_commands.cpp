/*
 * Lets the front end set, query, refresh and clear the sign-in through named commands. Each
 * handler works on the one SharedAuthState of the invocation: readers take a copy, while writers
 * hold its lock across both the change in memory and the change to the token file. Sealing and
 * network refreshes come before that lock is taken, so a slow keyring or service does not hold up
 * the readers.
 */
#include "auth/auth_commands.hpp"

#include <mutex>
#include <shared_mutex>

#include "auth/auth_client.hpp"
#include "auth/auth_state.hpp"

namespace quorvel::auth {
using namespace quorvel::base;
namespace {

Json header_map(const std::string& access_token) {
  return Json{{"Content-Type", "application/json"}, {"Authorization", "Bearer " + access_token}};
}

// All three arguments are read before anything changes, so one of the wrong type leaves the
// sign-in as it was.
[[nodiscard]] CommandOutcome update_auth_tokens(Invocation& inv) {
  auto auth = inv.state<SharedAuthState>();
  auto reader = inv.reader();
  QV_TRY(auto access_token, reader.optional<std::string>("accessToken"));
  QV_TRY(auto refresh_token, reader.optional<std::string>("refreshToken"));
  QV_TRY(auto base_url, reader.optional<std::string>("authApiBaseUrl"));
  // Sealing may wait on the keyring: done before the lock, so readers never wait on it.
  std::optional<std::expected<SealedAuth, std::string>> sealed;
  if (access_token) sealed = seal_persisted_auth(*access_token, refresh_token, base_url);
  // Whatever was learnt about the previous sign-in's refresh tokens says nothing about these.
  forget_finished_refreshes();
  std::unique_lock guard(auth->lock);
  // The three values are replaced together: an argument that was left out empties its value and
  // does not keep the old one.
  auth->state.set_tokens(access_token, refresh_token, base_url);
  // Without an access token the file is left as it is: neither saved nor deleted.
  if (sealed) {
    // The new tokens are already in memory by now. A failed save is reported but not rolled back,
    // so the session works until the process ends.
    if (!*sealed) return std::unexpected("Persist failed: " + sealed->error());
    if (auto saved = write_sealed_auth(**sealed); !saved) {
      return std::unexpected("Persist failed: " + saved.error());
    }
  }
  return json_null();
}

// True means only that an access token is held; its expiry is not looked at.
[[nodiscard]] CommandOutcome get_auth_status(Invocation& inv) {
  auto auth = inv.state<SharedAuthState>();
  return to_json_text(Json(auth->copy().access_token.has_value()));
}

[[nodiscard]] CommandOutcome get_auth_headers(Invocation& inv) {
  auto auth = inv.state<SharedAuthState>();
  const auto state = auth->copy();
  if (!state.access_token) return json_null();
  return to_json_text(header_map(*state.access_token));
}

// The answer leaves out the refresh token. A missing base address is given as null, so its key is
// present whenever there is a token.
[[nodiscard]] CommandOutcome get_auth_tokens_command(Invocation& inv) {
  auto auth = inv.state<SharedAuthState>();
  const auto state = auth->copy();
  if (!state.access_token) return json_null();
  OrderedJson out = OrderedJson::object();
  out["accessToken"] = *state.access_token;
  out["authApiBaseUrl"] =
      state.auth_api_base_url ? OrderedJson(*state.auth_api_base_url) : OrderedJson(nullptr);
  return to_json_text(out);
}

[[nodiscard]] CommandOutcome refresh_auth_and_get_headers(Invocation& inv) {
  auto auth = inv.state<SharedAuthState>();
  const auto state = auth->copy();
  if (!state.auth_api_base_url) return std::unexpected(std::string("No auth API URL"));
  if (!state.refresh_token) return std::unexpected(std::string("No refresh token"));
  const std::string base_url = *state.auth_api_base_url;

  // No refused token is named, so this joins a refresh in flight or starts one, and is not
  // answered from a remembered outcome.
  auto refreshed = refresh_tokens_shared(base_url, *state.refresh_token);
  if (refreshed) {
    auto sealed = seal_persisted_auth(refreshed->accessToken, refreshed->refreshToken, base_url);
    std::unique_lock guard(auth->lock);
    auth->state.set_tokens(refreshed->accessToken, refreshed->refreshToken, base_url);
    if (!sealed) return std::unexpected("Persist failed: " + sealed.error());
    if (auto saved = write_sealed_auth(*sealed); !saved) {
      return std::unexpected("Persist failed: " + saved.error());
    }
    return to_json_text(header_map(refreshed->accessToken));
  }
  // Only a refresh token judged invalid signs the user out, in memory and on disk. After any other
  // failure both stay, and the command can be tried again.
  if (refreshed.error().kind == RefreshError::Kind::Invalid) {
    std::unique_lock guard(auth->lock);
    auth->state.clear();
    clear_persisted_auth();
  }
  return std::unexpected(refreshed.error().message);
}

[[nodiscard]] CommandOutcome clear_auth_tokens(Invocation& inv) {
  auto auth = inv.state<SharedAuthState>();
  // The file is removed under the same lock that the saving commands hold while they write, so a
  // save cannot slip in between the two steps.
  std::unique_lock guard(auth->lock);
  auth->state.clear();
  clear_persisted_auth();
  return json_null();
}

constexpr CommandEntry kCommands[] = {
    {"update_auth_tokens", update_auth_tokens},
    {"get_auth_status", get_auth_status},
    {"get_auth_headers", get_auth_headers},
    {"get_auth_tokens_command", get_auth_tokens_command},
    {"refresh_auth_and_get_headers", refresh_auth_and_get_headers},
    {"clear_auth_tokens", clear_auth_tokens},
};

}  // namespace

CommandTable auth_commands() noexcept {
  return kCommands;
}

}  // namespace quorvel::auth
