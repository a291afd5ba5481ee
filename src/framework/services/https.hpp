#pragma once
// The transfer policy shared by the http service and the updater: https only, redirects
// followed only while they stay on https, the system's certificate store (or, for the test
// suites only, the bundle named by QUORVEL_TEST_CA_FILE).
#include "base/curl.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace quorvel::framework::services {

inline constexpr const char* kTestCaFileVariable = "QUORVEL_TEST_CA_FILE";

// The variable's value when the test overrides count (base/test_overrides) and it is set and
// not empty.
std::optional<std::string> test_override(const char* variable);

// Applies the policy to a fresh handle; `max_redirects` < 0 keeps curl's default limit.
void apply_https_policy(CURL* curl, long max_redirects = -1);

// The text of a failed transfer. A redirect that left https is refused like any address
// outside the scope, naming where it pointed (`location`: the last Location header seen).
std::string transfer_error(const base::EasyHandle& handle, CURLcode code,
                           std::string_view location);

// A header line "Location: <value>" gives the value; nothing for any other line.
std::optional<std::string> location_header(std::string_view line);

// "HTTP/1.1 404 Not Found" → {404, "Not Found"}; nothing for any other header line.
struct StatusLine {
  long status = 0;
  std::string reason;
};
std::optional<StatusLine> parse_status_line(std::string_view line);

}  // namespace quorvel::framework::services
