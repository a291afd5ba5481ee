#pragma once
// The sign-in state: access token, refresh token and the authentication service's address.
#include <optional>
#include <string>

#include "lib/rwlock.hpp"

namespace quorvel {

struct AuthState {
  std::optional<std::string> access_token;
  std::optional<std::string> refresh_token;
  std::optional<std::string> auth_api_base_url;
};

// The registered sign-in state. The lock is held only while values are copied or changed.
struct SharedAuthState {
  mutable WriterPreferringSharedMutex lock;
  AuthState state;
};

}  // namespace quorvel
