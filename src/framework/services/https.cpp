#include "framework/services/https.hpp"

#include <cctype>
#include <charconv>
#include <cstdlib>

#include "base/test_overrides.hpp"
#include "framework/services/scope.hpp"

namespace quorvel::framework::services {
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The absolute address a Location value points to, seen from the handle's current address.
std::string absolute_location(CURL* curl, std::string_view location) {
  char* effective = nullptr;
  curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective);
  CURLU* url = curl_url();
  std::string out(location);
  if (effective && curl_url_set(url, CURLUPART_URL, effective, 0) == CURLUE_OK) {
    const std::string target(location);
    if (curl_url_set(url, CURLUPART_URL, target.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
      char* joined = nullptr;
      if (curl_url_get(url, CURLUPART_URL, &joined, 0) == CURLUE_OK) {
        out = joined;
        curl_free(joined);
      }
    }
  }
  curl_url_cleanup(url);
  return out;
}

}  // namespace

std::optional<std::string> test_override(const char* variable) {
  if (!base::test_overrides_allowed()) return std::nullopt;
  const char* value = std::getenv(variable);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

void apply_https_policy(CURL* curl, long max_redirects) {
  base::apply_policy(curl, {.protocols = "https",
                            .follow_redirects = true,
                            .max_redirects = max_redirects,
                            .authority_file = test_override(kTestCaFileVariable)});
}

std::optional<std::string> location_header(std::string_view line) {
  constexpr std::string_view name = "location:";
  if (line.size() < name.size()) return std::nullopt;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(line[i])) != name[i]) return std::nullopt;
  }
  return std::string(trim(line.substr(name.size())));
}

std::string transfer_error(const base::EasyHandle& handle, CURLcode code,
                           std::string_view location) {
  if (code == CURLE_UNSUPPORTED_PROTOCOL && !location.empty()) {
    return check_fetch_url({"https://*"}, absolute_location(handle.get(), location)).error();
  }
  return "error sending request: " + handle.failure_text(code);
}

std::optional<StatusLine> parse_status_line(std::string_view line) {
  line = trim(line);
  if (!line.starts_with("HTTP/")) return std::nullopt;
  const auto space = line.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  std::string_view rest = line.substr(space + 1);
  StatusLine out;
  auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), out.status);
  if (ec != std::errc()) return std::nullopt;
  out.reason = std::string(trim(std::string_view(ptr, rest.data() + rest.size() - ptr)));
  return out;
}

}  // namespace quorvel::framework::services
