#pragma once
// The transfer rules shared by the http service and the updater: https only, redirects
// followed only while they stay on https, the system's certificate store (or, for the test
// suites only, the bundle named by QUORVEL_TEST_CA_FILE).
#include <optional>
#include <string>

#include "net/http_client.hpp"

namespace quorvel::framework::services {

inline constexpr const char* kTestCaFileVariable = "QUORVEL_TEST_CA_FILE";

// The variable's value when the test overrides count (base/test_overrides) and it is set and
// not empty.
std::optional<std::string> test_override(const char* variable);

// The rules for a fresh transfer; `max_redirects` < 0 keeps the client's default limit. No
// time-out is set.
net::http::Transfer https_transfer(long max_redirects = -1);

// The text of a failed transfer. A redirect that left https is refused like any address
// outside the scope, naming where it pointed.
std::string transfer_error(const net::http::StreamFailure& failure);

}  // namespace quorvel::framework::services
