#pragma once
// The storage upload: an authorised request for a signed upload link, then the whole file
// streamed to that link without the bearer token.
#include <array>
#include <chrono>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "auth/auth_state.hpp"
#include "net/http_client.hpp"

namespace quorvel::cloud {

struct UploadLinkData {
  std::string link;
  std::string fileName;
};

struct UploadLinkResponse {
  UploadLinkData data;
};

[[nodiscard]] std::expected<UploadLinkResponse, std::string> parse_upload_link_response(
    std::string_view body);

// The name the storage service is asked to keep: `requested` when it holds a character that is
// not white space (used untrimmed), else the last component of `local_path` when it is UTF-8,
// else "recording.wav".
std::string remote_name_for(std::string_view local_path,
                            const std::optional<std::string>& requested);

// One link request attempt, from fresh copies of its texts.
struct UploadLinkRequest {
  std::string url;
  std::string file_name;
  std::string access_token;
};
UploadLinkRequest new_upload_link_request(std::string_view url, std::string_view file_name,
                                          std::string_view access_token);
// Refuses, sending nothing, an address that may not carry the bearer (net::check_token_address).
[[nodiscard]] std::expected<net::http::Response, net::http::SendFailure> request_upload_link(
    const UploadLinkRequest& attempt);

// Yields the name under which the storage service stored the file.
[[nodiscard]] std::expected<std::string, std::string> upload_to_storage(
    std::string_view storage_api_base_url, const std::string& local_path,
    const std::optional<std::string>& remote_file_name, auth::SharedAuthState& auth);

// The background uploads of a finished recording: up to three tries of upload_to_storage, each
// with a fresh upload link, after waits of 2 s and 8 s. Only a failure that may pass later is
// tried again: a 5xx answer, a connection cut or stalled. A 4xx, a refused sign-in or a local
// fault is final at once. The failure is the last try's text.
inline constexpr std::array<std::chrono::milliseconds, 2> kStorageRetryWaits = {
    std::chrono::seconds(2), std::chrono::seconds(8)};
[[nodiscard]] std::expected<std::string, std::string> upload_to_storage_with_retry(
    std::string_view storage_api_base_url, const std::string& local_path,
    const std::optional<std::string>& remote_file_name, auth::SharedAuthState& auth);

// How the retries wait; tests put in one that only notes the wait. Nothing: sleep it out.
using RetryWait = std::function<void(std::chrono::milliseconds)>;
void set_storage_retry_wait(RetryWait wait);

}  // namespace quorvel::cloud
