/*
 * Streams the body of a media address into a caller's sink and folds the ways it can fail into one
 * error text. The header handler records the status before any body arrives, and the body handler
 * uses it to decide whether bytes may reach the sink. The handlers share their state with the
 * function through captured locals, which the streaming call must not outlive.
 */
#include "cloud/media_download.hpp"

#include "net/http_client.hpp"

namespace quorvel::cloud {
namespace {

constexpr std::string_view kFailedDownload = "Failed to download file: ";

bool success(long status) {
  return status >= 200 && status <= 299;
}

}  // namespace

std::expected<void, std::string> fetch_media(std::string_view url, const MediaSink& sink) {
  if (auto allowed = net::http::check_token_address("The media address", url); !allowed) {
    return std::unexpected(allowed.error());
  }
  net::http::Request request;
  request.url = std::string(url);
  // Plain http only where check_token_address lets it through (loopback in test runs).
  request.transfer.protocols = url.starts_with("https:") ? "https" : "http,https";
  request.transfer.follow_redirects = true;
  request.transfer.max_redirects = 10;

  // Stays 0 if no status line is ever read, which counts as a failure at the end.
  long status = 0;
  std::optional<std::uint64_t> length;
  std::optional<std::string> failure;
  net::http::StreamHandlers handlers;
  handlers.header = [&](const net::http::HeaderLine& line) {
    // Each answer of a redirect chain starts with its status line; the last one counts.
    if (auto parsed = net::http::parse_status_line(line.text)) {
      status = parsed->status;
      // A length from an earlier answer in the chain must not be passed on with this one's body.
      length.reset();
    } else {
      length = line.content_length;
    }
    return true;
  };
  handlers.body = [&](std::string_view bytes) {
    // An error page's bytes must not end up in the sink as if they were media, so the transfer
    // stops at the first run.
    if (!success(status)) {
      failure = std::string(kFailedDownload) + std::to_string(status);
      return false;
    }
    auto taken = sink(bytes, length);
    if (taken) return true;
    failure = std::move(taken).error();
    return false;
  };
  auto streamed = net::http::stream(request, handlers);
  // Checked before the transfer's own result, so the sink's text or the HTTP status wins over the
  // client's report of a stopped transfer.
  if (failure) return std::unexpected(std::move(*failure));
  if (!streamed) {
    using Kind = net::http::StreamFailure::Kind;
    const auto& error = streamed.error();
    if (error.kind == Kind::refused_redirect) {
      return std::unexpected(std::string(kFailedDownload) + "redirected to an address that is " +
                             "not https: " + net::http::redact_url(error.text));
    }
    return std::unexpected(std::string(kFailedDownload) +
                           net::http::scrub_url_secrets(error.text, url));
  }
  // A non-2xx answer with an empty body never reaches the body handler, so the status is tested
  // again here.
  if (!success(status))
    return std::unexpected(std::string(kFailedDownload) + std::to_string(status));
  return {};
}

}  // namespace quorvel::cloud
