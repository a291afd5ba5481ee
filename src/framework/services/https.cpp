/*
 * Builds the settings of an https transfer and turns its failures into the texts the page sees.
 * The test bundle's path passes through test_override, which yields nothing unless test overrides
 * are allowed.
 */
#include "framework/services/https.hpp"

#include <cstdlib>

#include "base/test_overrides.hpp"
#include "framework/services/scope.hpp"

namespace quorvel::framework::services {

std::optional<std::string> test_override(const char* variable) {
  if (!base::test_overrides_allowed()) return std::nullopt;
  const char* value = std::getenv(variable);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

net::http::Transfer https_transfer(long max_redirects) {
  return {.protocols = "https",
          .follow_redirects = true,
          .max_redirects = max_redirects,
          .process_authority = false,
          .authority_file = test_override(kTestCaFileVariable),
          .process_timeouts = false};
}

std::string transfer_error(const net::http::StreamFailure& failure) {
  using Kind = net::http::StreamFailure::Kind;
  if (failure.kind == Kind::refused_redirect) {
    return check_fetch_url({"https://*"}, failure.text).error();
  }
  if (failure.kind == Kind::no_client) return "error sending request: no transfer handle";
  return "error sending request: " + failure.text;
}

}  // namespace quorvel::framework::services
