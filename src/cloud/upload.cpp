/*
 * Sends a recording to storage in two steps and decides which failures deserve another go. One
 * private function makes a whole try, from access token to finished PUT, and returns either the
 * stored name or a text with a retry mark. The single-shot entry point drops that mark, while the
 * retrying one loops on it with a fixed table of waits. The only state shared between uploads here
 * is the replaceable wait function, which a mutex guards.
 */
#include "cloud/upload.hpp"

#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include "auth/auth_client.hpp"
#include "base/console.hpp"
#include "base/helpers.hpp"
#include "base/json.hpp"
#include "base/log.hpp"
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

constexpr FieldShape kUploadLinkDataFields[] = {
    {"link", FieldKind::Text},
    {"fileName", FieldKind::Text},
};
// The response shape below keeps the address of this one, so it has to be defined first and live
// as long as the program.
constexpr RecordShape kUploadLinkData{"UploadLinkData", kUploadLinkDataFields};
constexpr FieldShape kUploadLinkResponseFields[] = {
    {"data", FieldKind::Record, &kUploadLinkData},
};
constexpr RecordShape kUploadLinkResponse{"UploadLinkResponse", kUploadLinkResponseFields};

constexpr std::string_view kTarget = "meeting_core::cloud::upload";

// A failed try and whether trying again may help.
struct StorageFailure {
  std::string text;
  bool retry = false;
};

// Both ends are included: 500 and 599 may be tried again, while 404 or 499 is final.
bool server_fault(long status) {
  return status >= 500 && status <= 599;
}

std::mutex g_wait_mutex;
RetryWait g_wait;

// Copies the wait function under the lock and calls it after the lock is released. Holding the
// lock through an 8 s sleep would stall other uploads and the setter, and a custom wait that calls
// the setter would deadlock.
void retry_wait(std::chrono::milliseconds wait) {
  RetryWait custom;
  {
    std::lock_guard lock(g_wait_mutex);
    custom = g_wait;
  }
  if (custom) {
    custom(wait);
  } else {
    std::this_thread::sleep_for(wait);
  }
}

// Makes one complete try. Failures built with `final_failure` are never repeated; the others carry
// a flag worked out from the transport error or the status.
[[nodiscard]] std::expected<std::string, StorageFailure> try_upload_to_storage(
    std::string_view storage_api_base_url, const std::string& local_path,
    const std::optional<std::string>& remote_file_name, SharedAuthState& auth) {
  auto final_failure = [](std::string text) {
    return std::unexpected(StorageFailure{std::move(text), false});
  };
  // The token comes before the file check, so a failed sign-in is the error reported even when the
  // file is missing too.
  auto snapshot = get_access_token(auth);
  if (!snapshot) return final_failure(snapshot.error());

  if (std::error_code ec; !std::filesystem::exists(local_path, ec)) {
    return final_failure("Recorded file does not exist: " + base::lossy_utf8(local_path));
  }
  const std::string remote_name = remote_name_for(local_path, remote_file_name);
  // Slashes at the end of the base are dropped first, so a base ending in "/api/" gives
  // "/api/storage/upload-link" without a double slash.
  const std::string link_url =
      base::strip_trailing_slashes(storage_api_base_url) + "/storage/upload-link";
  base::say("Requesting signed upload link from: " + link_url + " for fileName=" + remote_name);

  // Whether the last link request of the step broke off on the way (the step keeps only text).
  bool link_cut = false;
  // The callback takes the token as an argument because it may run again with a newer one. It
  // assigns `link_cut` anew on each run, so an earlier broken connection followed by an answered
  // request leaves it false.
  auto response = send_with_refresh(auth, *snapshot, [&](const std::string& access_token) {
    auto sent = request_upload_link(new_upload_link_request(link_url, remote_name, access_token));
    link_cut = !sent && sent.error().transient;
    return net::http::text_only(std::move(sent));
  });
  // Without a broken link request `link_cut` keeps its false start value, so a failure of the
  // sign-in step itself ends the retries.
  if (!response) {
    return std::unexpected(
        StorageFailure{"Failed to request upload link: " + response.error(), link_cut});
  }
  if (!response->success()) {
    return std::unexpected(StorageFailure{"Upload link request failed (" +
                                              net::http::status_text(response->status) +
                                              "): " + response->text(),
                                          server_fault(response->status)});
  }
  // An answer that does not parse is final, and the parser's own message is replaced by a fixed
  // text.
  auto answer = parse_upload_link_response(response->body);
  if (!answer) {
    return final_failure("Failed to parse upload link response: error decoding response body");
  }
  // This refers into `answer`, which therefore has to stay unchanged until the PUT is done and its
  // error text is scrubbed.
  const std::string& link = answer->data.link;
  base::say("Received File name: " + answer->data.fileName);

  // The file goes out in pieces straight from the disk: a long recording is several GB.
  auto file = platform::ReadFile::open(local_path);
  if (!file) return final_failure("Failed to read local file for upload: " + file.error());
  base::say("Read " + std::to_string(file->size()) + " bytes from " + base::lossy_utf8(local_path));

  net::http::Request put;
  put.method = "PUT";
  put.url = link;
  put.headers.push_back({"content-type", "application/octet-stream"});
  // The request carries just the descriptor and the size read from `file`, so `file` must stay
  // alive until send_request returns.
  put.file = net::http::FileBody{file->fd(), file->size()};
  auto uploaded = net::http::send_request(put);
  if (!uploaded) {
    // The client already keeps the link's credentials out of its text.
    return std::unexpected(StorageFailure{
        "Failed to upload to signed URL: " + uploaded.error().text, uploaded.error().transient});
  }
  if (!uploaded->success()) {
    // The service may echo the signature back in its error page.
    return std::unexpected(
        StorageFailure{net::http::scrub_url_secrets("Upload to signed URL failed (" +
                                                        net::http::status_text(uploaded->status) +
                                                        "): " + uploaded->text(),
                                                    link),
                       server_fault(uploaded->status)});
  }
  base::say("Upload completed successfully for " + base::lossy_utf8(local_path));
  // The service's name is returned, not `remote_name`: the service may have stored the file under
  // another one.
  return answer->data.fileName;
}

}  // namespace

// The lookups after the first check test nothing themselves. They rest on read_record having
// matched the body against the shape, so a member added here must be added to the shape tables
// too.
std::expected<UploadLinkResponse, std::string> parse_upload_link_response(std::string_view body) {
  auto value = net::records::read_record(body, kUploadLinkResponse);
  if (!value) return std::unexpected(value.error());
  const Json& data = (*value)["data"];
  return UploadLinkResponse{
      UploadLinkData{data["link"].get<std::string>(), data["fileName"].get<std::string>()}};
}

std::string remote_name_for(std::string_view local_path,
                            const std::optional<std::string>& requested) {
  // A requested name of two spaces falls through to the local file's name, while " a.wav" is
  // returned with its leading space.
  if (requested && !base::is_blank(*requested)) return *requested;
  return base::upload_file_name(local_path);
}

UploadLinkRequest new_upload_link_request(std::string_view url, std::string_view file_name,
                                          std::string_view access_token) {
  return UploadLinkRequest{std::string(url), std::string(file_name), std::string(access_token)};
}

std::expected<net::http::Response, net::http::SendFailure> request_upload_link(
    const UploadLinkRequest& attempt) {
  // The address is checked before the Authorization header is built, so a refused address never
  // gets a request holding the token.
  if (auto allowed = net::http::check_token_address("The storage service address", attempt.url);
      !allowed) {
    return std::unexpected(net::http::SendFailure{allowed.error()});
  }
  net::http::Request request;
  request.method = "POST";
  request.url = attempt.url;
  request.headers.push_back({"Authorization", "Bearer " + attempt.access_token});
  request.headers.push_back({"Content-Type", "application/json"});
  // The body is written as JSON rather than joined from strings, so that quotes or backslashes in
  // a file name are escaped.
  request.body = to_json_text(Json{{"fileName", attempt.file_name}}).text;
  return net::http::send_request(request);
}

std::expected<std::string, std::string> upload_to_storage(
    std::string_view storage_api_base_url, const std::string& local_path,
    const std::optional<std::string>& remote_file_name, SharedAuthState& auth) {
  auto uploaded = try_upload_to_storage(storage_api_base_url, local_path, remote_file_name, auth);
  if (!uploaded) return std::unexpected(std::move(uploaded.error().text));
  return std::move(*uploaded);
}

std::expected<std::string, std::string> upload_to_storage_with_retry(
    std::string_view storage_api_base_url, const std::string& local_path,
    const std::optional<std::string>& remote_file_name, SharedAuthState& auth) {
  // `tried` counts the failed tries so far and also picks the wait. With two waits, failures at 0
  // and 1 sleep 2 s and 8 s, and a failure at 2 equals the table's size and returns. That test
  // stands before the lookup, which keeps the index in range.
  for (std::size_t tried = 0;; ++tried) {
    auto uploaded = try_upload_to_storage(storage_api_base_url, local_path, remote_file_name, auth);
    if (uploaded) return std::move(*uploaded);
    if (!uploaded.error().retry || tried == kStorageRetryWaits.size()) {
      return std::unexpected(std::move(uploaded.error().text));
    }
    const auto wait = kStorageRetryWaits[tried];
    logging::warn(kTarget, "storage upload failed, trying again",
                  {{"path", base::lossy_utf8(local_path)},
                   {"error", uploaded.error().text},
                   {"wait_ms", wait.count()}});
    retry_wait(wait);
  }
}

// An empty function brings back the plain sleep. A wait already under way has its own copy, so a
// change takes effect from the next wait.
void set_storage_retry_wait(RetryWait wait) {
  std::lock_guard lock(g_wait_mutex);
  g_wait = std::move(wait);
}

}  // namespace quorvel::cloud
