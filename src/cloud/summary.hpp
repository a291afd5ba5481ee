#pragma once
// The summary upload: the whole recording as a multipart form (one, two or three parts, each
// streamed from the file), and the service's answers.
#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "auth/auth_state.hpp"
#include "base/json.hpp"
#include "net/http_client.hpp"

namespace quorvel::cloud {

struct StatusConvert {
  bool isConverting = false;
  std::string trackingKey;
};
struct SummaryData {
  StatusConvert statusConvert;
};
struct SummaryResponse {
  SummaryData data;
};

struct ErrorStatusConvert {
  std::optional<std::string> message;
  std::optional<bool> failed;
};
struct ErrorData {
  ErrorStatusConvert statusConvert;
};
struct ErrorResponse {
  ErrorData data;
};

[[nodiscard]] std::expected<SummaryResponse, std::string> parse_summary_response(
    std::string_view body);
[[nodiscard]] std::expected<ErrorResponse, std::string> parse_error_response(std::string_view body);

// {"data":{"statusConvert":{"isConverting":…,"trackingKey":…}}}, compact.
[[nodiscard]] std::expected<std::string, std::string> write_summary_response_json(
    const SummaryResponse& r);
// {"statusConvert":{"isConverting":…,"trackingKey":…}}: the data of a "SUMMARIZING" event.
base::Json summary_data_to_json(const SummaryData& data);

// How a file name travels: the type of the part "file", the printed kind and which of the
// parts "video" and "audio" go with it.
struct SummaryClassification {
  std::string file_type;
  std::string kind;
  bool video = false;
  bool audio = false;
  bool ambiguous = false;
  std::string video_type;  // of the part "video"
  std::string audio_type;  // of the part "audio"
  bool sends_video() const { return video || ambiguous; }
  bool sends_audio() const { return audio || ambiguous; }
};
SummaryClassification classify_for_summary(std::string_view file_name);

// The text of a status outside 200 to 299.
std::string summary_status_text(long status);

// What every attempt takes copies of. The bytes stay on disk: each attempt streams them from
// the one open file (`fd`, owned by the upload), once per part.
struct SummaryUploadRequest {
  int fd = -1;
  std::uint64_t file_size = 0;
  std::string file_name;
  std::string lower_file_name;
  std::string file_type;
  std::string url;
  bool video = false;
  bool ambiguous = false;
  bool audio = false;
};
struct SummaryAttempt {
  SummaryUploadRequest request;
  std::string access_token;
};
SummaryAttempt new_summary_request(const SummaryUploadRequest& request,
                                   std::string_view access_token);
// Refuses, sending nothing, an address that may not carry the bearer (net::check_token_address).
[[nodiscard]] std::expected<net::http::Response, std::string> build_summary_form(
    const SummaryAttempt& attempt);

[[nodiscard]] std::expected<SummaryResponse, std::string> upload_file_to_summarize_api(
    std::string_view summarize_api_base_url, const std::string& local_path,
    auth::SharedAuthState& auth);

}  // namespace quorvel::cloud
