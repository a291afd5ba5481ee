/*
 * Splits an error-reporting address into its parts and builds from them the endpoint URL, the
 * address without its secret and the authentication header. parse_dsn works from the left, scheme,
 * then authority, then path, and returns the first error it meets. The builders check nothing
 * themselves and rely on parts that have passed it.
 */
#include "telemetry/dsn.hpp"

#include <algorithm>
#include <cctype>

namespace quorvel::telemetry {
namespace {

// Empty text does not count as digits, so a host followed by a bare ":" is refused as an invalid
// port. The cast matters because isdigit is undefined for negative char values.
bool all_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
}

// Empty text passes, so callers test for emptiness separately.
bool clean_part(std::string_view s) {
  return std::none_of(s.begin(), s.end(), [](char c) {
    return std::isspace(static_cast<unsigned char>(c)) || c == '?' || c == '#' || c == '@';
  });
}

}  // namespace

std::string Dsn::envelope_url() const {
  std::string url = scheme + "://" + host;
  if (!port.empty()) url += ":" + port;
  return url + path + "/api/" + project_id + "/envelope/";
}

std::string Dsn::public_text() const {
  std::string text = scheme + "://" + public_key + "@" + host;
  if (!port.empty()) text += ":" + port;
  return text + path + "/" + project_id;
}

std::string Dsn::auth_header_value(std::string_view client) const {
  std::string value = "Sentry sentry_version=7, sentry_client=" + std::string(client) +
                      ", sentry_key=" + public_key;
  if (!secret_key.empty()) value += ", sentry_secret=" + secret_key;
  return value;
}

std::expected<Dsn, std::string> parse_dsn(std::string_view text) {
  Dsn dsn;
  const auto sep = text.find("://");
  if (sep == text.npos) return std::unexpected(std::string("missing scheme"));
  dsn.scheme = std::string(text.substr(0, sep));
  if (dsn.scheme != "http" && dsn.scheme != "https") {
    return std::unexpected("unsupported scheme " + dsn.scheme);
  }
  auto rest = text.substr(sep + 3);
  const auto slash = rest.find('/');
  if (slash == rest.npos) return std::unexpected(std::string("missing project id"));
  auto authority = rest.substr(0, slash);
  auto path = rest.substr(slash);

  // Splitting at the last "@" leaves any earlier one in the user part: "a@b@host" gives "a@b",
  // which clean_part then refuses.
  const auto at = authority.rfind('@');
  if (at == authority.npos) return std::unexpected(std::string("missing public key"));
  auto userinfo = authority.substr(0, at);
  auto hostport = authority.substr(at + 1);
  const auto colon = userinfo.find(':');
  dsn.public_key = std::string(userinfo.substr(0, colon));
  if (colon != userinfo.npos) dsn.secret_key = std::string(userinfo.substr(colon + 1));
  if (dsn.public_key.empty() || !clean_part(userinfo)) {
    return std::unexpected(std::string("missing public key"));
  }

  std::string_view host = hostport;
  std::string_view port;
  bool has_port = false;
  // Brackets are handled first, since the colons of an IPv6 address would otherwise be taken for
  // the port separator. "[::1]:9000" gives host "[::1]" and port "9000".
  if (hostport.starts_with('[')) {
    const auto close = hostport.find(']');
    if (close == hostport.npos) return std::unexpected(std::string("invalid host"));
    host = hostport.substr(0, close + 1);
    const auto after = hostport.substr(close + 1);
    if (!after.empty()) {
      if (!after.starts_with(':')) return std::unexpected(std::string("invalid host"));
      port = after.substr(1);
      has_port = true;
    }
  } else if (const auto c = hostport.find(':'); c != hostport.npos) {
    host = hostport.substr(0, c);
    port = hostport.substr(c + 1);
    has_port = true;
  }
  if (host.empty() || host == "[]" || !clean_part(host)) {
    return std::unexpected(std::string("invalid host"));
  }
  // The length test comes before stoi, so at most five digits are converted and it cannot
  // overflow. "0" and "65536" are both refused.
  if (has_port && (!all_digits(port) || port.size() > 5 || std::stoi(std::string(port)) < 1 ||
                   std::stoi(std::string(port)) > 65535)) {
    return std::unexpected(std::string("invalid port"));
  }
  dsn.host = std::string(host);
  dsn.port = std::string(port);

  // "/prefix/42/" loses its final slash and splits into path "/prefix" and project "42"; "/42"
  // leaves the path empty. A lone "/" is kept and yields an empty project id, refused below.
  if (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
  const auto last = path.rfind('/');
  dsn.project_id = std::string(path.substr(last + 1));
  dsn.path = std::string(path.substr(0, last));
  if (dsn.project_id.empty() || !clean_part(path)) {
    return std::unexpected(std::string("missing project id"));
  }
  return dsn;
}

}  // namespace quorvel::telemetry
