#pragma once
// The error-reporting service address: {scheme}://{public_key}[:{secret}]@{host}[:{port}]
// [/{path}]/{project_id}, and what the ingestion endpoint derived from it expects.
#include <expected>
#include <string>
#include <string_view>

namespace quorvel::telemetry {

struct Dsn {
  std::string scheme;  // "http" or "https"
  std::string public_key;
  std::string secret_key;
  std::string host;  // as written, brackets included for IPv6
  std::string port;  // empty: the scheme's default
  std::string path;  // prefix before the project, "" or "/prefix"
  std::string project_id;

  // {scheme}://{host}[:{port}]{path}/api/{project_id}/envelope/
  std::string envelope_url() const;
  // The address as the envelope header carries it (without any secret).
  std::string public_text() const;
  // The value of the authentication header.
  std::string auth_header_value(std::string_view client) const;
};

[[nodiscard]] std::expected<Dsn, std::string> parse_dsn(std::string_view text);

}  // namespace quorvel::telemetry
