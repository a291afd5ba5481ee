#include "framework/services/https.hpp"

#include <atomic>
#include <cctype>
#include <charconv>
#include <cstdlib>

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

std::atomic<bool> g_test_overrides{false};

}  // namespace

void allow_test_overrides(bool allowed) {
  g_test_overrides = allowed;
}

bool test_overrides_allowed() {
  return g_test_overrides.load();
}

std::optional<std::string> test_override(const char* variable) {
  if (!test_overrides_allowed()) return std::nullopt;
  const char* value = std::getenv(variable);
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

void apply_https_policy(CURL* curl, long max_redirects) {
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  if (max_redirects >= 0) curl_easy_setopt(curl, CURLOPT_MAXREDIRS, max_redirects);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  if (auto ca = test_override(kTestCaFileVariable)) {
    curl_easy_setopt(curl, CURLOPT_CAINFO, ca->c_str());
  }
}

std::optional<std::string> location_header(std::string_view line) {
  constexpr std::string_view name = "location:";
  if (line.size() < name.size()) return std::nullopt;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(line[i])) != name[i]) return std::nullopt;
  }
  return std::string(trim(line.substr(name.size())));
}

std::string transfer_error(CURL* curl, CURLcode code, const char* error_buffer,
                           std::string_view location) {
  if (code == CURLE_UNSUPPORTED_PROTOCOL && !location.empty()) {
    return check_fetch_url({"https://*"}, absolute_location(curl, location)).error();
  }
  std::string detail = error_buffer && *error_buffer ? error_buffer : curl_easy_strerror(code);
  return "error sending request: " + detail;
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

std::string_view reason_phrase(long status) {
  switch (status) {
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 202:
      return "Accepted";
    case 204:
      return "No Content";
    case 206:
      return "Partial Content";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 303:
      return "See Other";
    case 304:
      return "Not Modified";
    case 307:
      return "Temporary Redirect";
    case 308:
      return "Permanent Redirect";
    case 400:
      return "Bad Request";
    case 401:
      return "Unauthorized";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 408:
      return "Request Timeout";
    case 409:
      return "Conflict";
    case 410:
      return "Gone";
    case 413:
      return "Payload Too Large";
    case 429:
      return "Too Many Requests";
    case 500:
      return "Internal Server Error";
    case 502:
      return "Bad Gateway";
    case 503:
      return "Service Unavailable";
    case 504:
      return "Gateway Timeout";
    default:
      return "";
  }
}

}  // namespace quorvel::framework::services
