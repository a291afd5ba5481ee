#pragma once
// The storage upload: an authorised request for a signed upload link, then the whole file
// streamed to that link without the bearer token.
#include <expected>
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

std::expected<UploadLinkResponse, std::string> parse_upload_link_response(std::string_view body);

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
std::expected<net::http::Response, std::string> request_upload_link(
    const UploadLinkRequest& attempt);

// Yields the name under which the storage service stored the file.
std::expected<std::string, std::string> upload_to_storage(
    std::string_view storage_api_base_url, const std::string& local_path,
    const std::optional<std::string>& remote_file_name, auth::SharedAuthState& auth);

}  // namespace quorvel::cloud
