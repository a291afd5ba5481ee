/*
 * Uploads a recording to the summary service as a multipart form and turns the answer into a
 * summary record or an error text. upload_file_to_summarize_api gets a token, checks and opens the
 * file, prepares one request and gives send_with_refresh a callback that builds the form with the
 * token it is handed; summary_answer then reads the response. The prepared request only borrows
 * the file's descriptor, so the file has to stay open until the last attempt has returned. Part
 * types come from the file's name, never from its content.
 */
#include "cloud/summary.hpp"

#include <filesystem>
#include <system_error>

#include "auth/auth_client.hpp"
#include "base/args.hpp"
#include "base/console.hpp"
#include "base/helpers.hpp"
#include "base/text.hpp"
#include "net/records.hpp"
#include "platform/files.hpp"

namespace quorvel::cloud {
using namespace quorvel::base;
using namespace quorvel::auth;
namespace {

using net::records::FieldKind;
using net::records::FieldShape;
using net::records::RecordShape;

// The shapes are declared from the innermost record outwards, since each outer field points at the
// shape of the record it holds.
constexpr FieldShape kStatusConvertFields[] = {
    {"isConverting", FieldKind::Bool},
    {"trackingKey", FieldKind::Text},
};
constexpr RecordShape kStatusConvert{"StatusConvert", kStatusConvertFields};
constexpr FieldShape kSummaryDataFields[] = {
    {"statusConvert", FieldKind::Record, &kStatusConvert},
};
constexpr RecordShape kSummaryData{"SummaryData", kSummaryDataFields};
constexpr FieldShape kSummaryResponseFields[] = {
    {"data", FieldKind::Record, &kSummaryData},
};
constexpr RecordShape kSummaryResponse{"SummaryResponse", kSummaryResponseFields};

// The same data.statusConvert path as in a summary, but with both fields optional: one body may be
// tried against both shapes.
constexpr FieldShape kErrorStatusConvertFields[] = {
    {"message", FieldKind::OptionalText},
    {"failed", FieldKind::OptionalBool},
};
constexpr RecordShape kErrorStatusConvert{"ErrorStatusConvert", kErrorStatusConvertFields};
constexpr FieldShape kErrorDataFields[] = {
    {"statusConvert", FieldKind::Record, &kErrorStatusConvert},
};
constexpr RecordShape kErrorData{"ErrorData", kErrorDataFields};
constexpr FieldShape kErrorResponseFields[] = {
    {"data", FieldKind::Record, &kErrorData},
};
constexpr RecordShape kErrorResponse{"ErrorResponse", kErrorResponseFields};

// Shown when the service reports a failure without giving a message.
constexpr std::string_view kDefaultApiError = "An error occurred while processing your recording";

bool ends_with(std::string_view s, std::string_view suffix) {
  return s.ends_with(suffix);
}

// A type the form accepts: "type/subtype" of token characters.
bool acceptable_part_type(std::string_view type) {
  auto token_char = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("!#$&-^_.+").find(c) != std::string_view::npos;
  };
  const auto slash = type.find('/');
  // Both sides of the slash must be non-empty: "/mp4" and "video/" are refused.
  if (slash == std::string_view::npos || slash == 0 || slash + 1 == type.size()) return false;
  for (std::size_t i = 0; i < type.size(); ++i) {
    // Only the first slash is exempt, so a second one is refused, as are spaces and parameters
    // such as "; codecs=...".
    if (i != slash && !token_char(type[i])) return false;
  }
  return true;
}

}  // namespace

std::expected<SummaryResponse, std::string> parse_summary_response(std::string_view body) {
  auto value = net::records::read_record(body, kSummaryResponse);
  if (!value) return std::unexpected(value.error());
  // Both fields are read without a presence test, so this relies on read_record having refused a
  // body that lacks them.
  const Json& sc = (*value)["data"]["statusConvert"];
  return SummaryResponse{SummaryData{
      StatusConvert{sc["isConverting"].get<bool>(), sc["trackingKey"].get<std::string>()}}};
}

std::expected<ErrorResponse, std::string> parse_error_response(std::string_view body) {
  auto value = net::records::read_record(body, kErrorResponse);
  if (!value) return std::unexpected(value.error());
  const Json& sc = (*value)["data"]["statusConvert"];
  ErrorResponse out;
  // An absent field stays unset, which lets summary_answer tell "not failed" from "not said" and
  // fall back to its default message.
  if (sc.contains("message")) out.data.statusConvert.message = sc["message"].get<std::string>();
  if (sc.contains("failed")) out.data.statusConvert.failed = sc["failed"].get<bool>();
  return out;
}

// The nested objects are built from the inside out; an exception while building or dumping them
// becomes the error text instead of leaving the function.
std::expected<std::string, std::string> write_summary_response_json(const SummaryResponse& r) {
  try {
    OrderedJson status = OrderedJson::object();
    status["isConverting"] = r.data.statusConvert.isConverting;
    status["trackingKey"] = r.data.statusConvert.trackingKey;
    OrderedJson data = OrderedJson::object();
    data["statusConvert"] = std::move(status);
    OrderedJson out = OrderedJson::object();
    out["data"] = std::move(data);
    return out.dump();
  } catch (const std::exception& e) {
    return std::unexpected(std::string(e.what()));
  }
}

// Gives the content of "data" without that outer key, unlike write_summary_response_json.
Json summary_data_to_json(const SummaryData& data) {
  return Json{{"statusConvert",
               {{"isConverting", data.statusConvert.isConverting},
                {"trackingKey", data.statusConvert.trackingKey}}}};
}

// Decides by the lowered name's ending alone. "talk.webm" may hold either medium, so it is marked
// video, audio and ambiguous at once; "memo.mp3" is audio typed audio/mp4; a name with an unknown
// ending or none is treated as mp4 video.
SummaryClassification classify_for_summary(std::string_view file_name) {
  const std::string lower = base::lower_for_matching(file_name);
  SummaryClassification c;
  if (ends_with(lower, ".mp4") || ends_with(lower, ".mov") || ends_with(lower, ".mkv")) {
    c.file_type = "video/mp4", c.kind = "video", c.video = true;
  } else if (ends_with(lower, ".webm")) {
    c.file_type = "video/webm", c.kind = "ambiguous(webm)";
    c.video = c.audio = c.ambiguous = true;
  } else if (ends_with(lower, ".wav")) {
    c.file_type = "audio/wav", c.kind = "audio", c.audio = true;
  } else if (ends_with(lower, ".m4a") || ends_with(lower, ".aac") || ends_with(lower, ".mp3") ||
             ends_with(lower, ".opus")) {
    c.file_type = "audio/mp4", c.kind = "audio", c.audio = true;
  } else {
    c.file_type = "video/mp4", c.kind = "video", c.video = true;
  }
  // Both part types are filled in whatever the kind, so "clip.mov" also has the audio type
  // audio/mp4; the flags decide which parts are sent.
  c.video_type = ends_with(lower, ".webm") ? "video/webm" : "video/mp4";
  c.audio_type = ends_with(lower, ".wav")    ? "audio/wav"
                 : ends_with(lower, ".webm") ? "audio/webm"
                                             : "audio/mp4";
  return c;
}

// Only the listed codes have a text of their own: 500 is a server error here, while 502 gets the
// general "Request failed."
std::string summary_status_text(long status) {
  switch (status) {
    case 400:
      return "Bad request. Please verify the file and parameters.";
    case 401:
      return "Unauthorized. Your session may have expired. Please log in again.";
    case 403:
      return "Forbidden. Your account does not have access to this feature.";
    case 404:
      return "Endpoint not found. Please check the API URL configuration.";
    case 413:
      return "File too large. Please try a smaller file.";
    case 415:
      return "Unsupported media type. Please upload a supported audio/video format.";
    case 429:
      return "Too many requests. Please wait a moment and try again.";
    case 500:
      return "Server error. Please try again later.";
    default:
      return "Request failed.";
  }
}

// Pairs the unchanging upload with the token of one attempt, so a further attempt differs only in
// its token.
SummaryAttempt new_summary_request(const SummaryUploadRequest& request,
                                   std::string_view access_token) {
  return SummaryAttempt{request, std::string(access_token)};
}

std::expected<net::http::Response, std::string> build_summary_form(const SummaryAttempt& attempt) {
  const SummaryUploadRequest& r = attempt.request;
  // Tested before the bearer token is put into a request, so a refused address never receives it.
  if (auto allowed = net::http::check_token_address("The summary service address", r.url);
      !allowed) {
    return std::unexpected(allowed.error());
  }
  // Worked out again from the lowered name because the prepared request carries the file part's
  // type but not those of the video and audio parts.
  const SummaryClassification c = classify_for_summary(r.lower_file_name);
  net::http::Request request;
  request.method = "POST";
  request.url = r.url;
  request.headers.push_back({"Authorization", "Bearer " + attempt.access_token});
  // Every part names the same descriptor and size, so the content goes out once per part: a 10 MB
  // .wav sends "file" and "audio", about 20 MB, and a .webm of that size sends all three, about 30
  // MB.
  request.parts.push_back({"file", r.fd, r.file_size, r.file_name, r.file_type});
  if (r.video || r.ambiguous) {
    request.parts.push_back({"video", r.fd, r.file_size, r.file_name, c.video_type});
  }
  if (r.audio || r.ambiguous) {
    request.parts.push_back({"audio", r.fd, r.file_size, r.file_name, c.audio_type});
  }
  return net::http::send(request);
}

namespace {

// The request every attempt of one upload sends, its parts typed by the file's name; refused
// when a part's type could not be sent.
[[nodiscard]] std::expected<SummaryUploadRequest, std::string> summary_upload_request(
    const platform::ReadFile& file, const std::string& file_name, const std::string& url) {
  const std::uint64_t size = file.size();
  SummaryUploadRequest prepared;
  // Borrowed, not owned: the descriptor is valid only while the caller's ReadFile is open.
  prepared.fd = file.fd();
  prepared.file_size = size;
  prepared.file_name = file_name;
  prepared.lower_file_name = base::lower_for_matching(file_name);
  const SummaryClassification c = classify_for_summary(file_name);
  prepared.file_type = c.file_type;
  prepared.url = url;
  prepared.video = c.video;
  prepared.ambiguous = c.ambiguous;
  prepared.audio = c.audio;
  base::say("Uploading file with MIME type: " + c.file_type + ", filename: " + file_name +
            ", kind: " + c.kind);

  // The types are checked before any attempt is made, so a bad one is reported by part instead of
  // as a failed upload.
  if (!acceptable_part_type(c.file_type)) {
    return std::unexpected("Failed to set MIME type for file: invalid type " + c.file_type);
  }
  if (c.sends_video() && !acceptable_part_type(c.video_type)) {
    return std::unexpected("Failed to set MIME type for video: invalid type " + c.video_type);
  }
  if (c.sends_audio() && !acceptable_part_type(c.audio_type)) {
    return std::unexpected("Failed to set MIME type for audio: invalid type " + c.audio_type);
  }

  base::say("Sending POST request to: " + url);
  base::say("Request details:");
  base::say("  Method: POST");
  base::say("  Content-Type: multipart/form-data");
  base::say("  File size: " + std::to_string(size) + " bytes");
  base::say("  Filename: " + file_name);
  base::say("  MIME type: " + c.file_type);
  base::say("  Parts: file, video, audio (same content, typed)");
  return prepared;
}

// The service's answer to an upload: its summary record, or why there is none.
[[nodiscard]] std::expected<SummaryResponse, std::string> summary_answer(
    const net::http::Response& response, const std::string& shown_path) {
  base::say("Received response status: " + net::http::status_text(response.status));
  const std::string body = response.text();
  // The HTTP status is judged first; on a failure the body is not parsed and the error text comes
  // from the status alone.
  if (!response.success()) {
    return std::unexpected("Summarize API upload failed: " + summary_status_text(response.status));
  }

  // A 2xx answer can still report a failed conversion. This comes before the summary is parsed,
  // since a body could fit both shapes and would then pass as a success. An unset `failed` does
  // not equal true, so it does not count as a failure.
  if (auto error = parse_error_response(body); error && error->data.statusConvert.failed == true) {
    const std::string message =
        error->data.statusConvert.message.value_or(std::string(kDefaultApiError));
    base::say("\u26A0\uFE0F API returned error response: " + message);
    // The prefix sets the service's own message apart from the error texts made here.
    return std::unexpected("API_ERROR:" + message);
  }
  auto summary = parse_summary_response(body);
  if (summary) {
    const auto& sc = summary->data.statusConvert;
    base::say("\u2705 Upload completed successfully to summarize API for " + shown_path);
    base::say(std::string("\U0001F4CA Response - is_converting: ") +
              (sc.isConverting ? "true" : "false") + ", tracking_key: " + sc.trackingKey);
    return *summary;
  }
  base::say("\u26A0\uFE0F Failed to parse summarize API response as JSON: " + summary.error());
  base::say("\u26A0\uFE0F Response body was: " + body);
  // A second, looser look at the error shape: once the body has proved to be no summary, a message
  // alone is enough, even where `failed` is unset or false. Doing this earlier would turn a good
  // summary that also carries a message into an error.
  if (auto error = parse_error_response(body); error && error->data.statusConvert.message) {
    return std::unexpected("API_ERROR:" + *error->data.statusConvert.message);
  }
  return std::unexpected("Failed to decode summarize API response: " + summary.error() +
                         " (response was: " + body + ")");
}

}  // namespace

std::expected<SummaryResponse, std::string> upload_file_to_summarize_api(
    std::string_view summarize_api_base_url, const std::string& local_path, SharedAuthState& auth) {
  // Comes before the file is looked at, so without a token no file error is reported.
  QV_TRY(const TokenSnapshot snapshot, get_access_token(auth));
  // For messages only: a path may hold bytes that are not UTF-8, and the file itself is opened by
  // the unchanged path.
  const std::string shown_path = base::lossy_utf8(local_path);

  // stat(2) follows links, as the upload's own open does.
  if (std::error_code ec; !std::filesystem::exists(local_path, ec)) {
    // A lookup that fails for another reason, such as a directory that may not be searched, is
    // reported this way too.
    return std::unexpected("File does not exist: " + shown_path);
  }
  base::say("Uploading file to summarize API: " + shown_path);
  const std::string file_name = base::upload_file_name(local_path);
  const std::string url = base::strip_trailing_slashes(summarize_api_base_url) + "/summary";
  base::say("Uploading to: " + url);

  // Opened once and streamed by every part of every attempt: never held in memory.
  auto file = platform::ReadFile::open(local_path);
  if (!file) return std::unexpected("Failed to read file for upload: " + file.error());
  const std::uint64_t size = file->size();
  // Tested apart from the minimum below so that an empty file gets its own message; sizes 1 to 11
  // are then refused as too small, and 12 is the first to pass.
  if (size == 0) return std::unexpected("File is empty: " + shown_path);
  base::say("Read " + std::to_string(size) + " bytes from " + shown_path);
  if (size < 12) {
    return std::unexpected("File too small to be valid: " + std::to_string(size) + " bytes");
  }

  QV_TRY(const SummaryUploadRequest prepared, summary_upload_request(*file, file_name, url));
  // The callback captures `prepared` by reference and builds a fresh form on each call, so name,
  // size and types stay the same between attempts while the token may change. `file` lives to the
  // end of this function, which keeps the descriptor open throughout.
  auto response = send_with_refresh(auth, snapshot, [&](const std::string& access_token) {
    return build_summary_form(new_summary_request(prepared, access_token));
  });
  if (!response) {
    return std::unexpected("Failed to upload file to summarize API: " + response.error());
  }
  return summary_answer(*response, shown_path);
}

}  // namespace quorvel::cloud
