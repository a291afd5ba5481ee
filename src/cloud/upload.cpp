#include "cloud/upload.hpp"

#include <sys/stat.h>

#include "auth/auth_client.hpp"
#include "base/args.hpp"
#include "base/console.hpp"
#include "base/helpers.hpp"
#include "base/json.hpp"
#include "base/text.hpp"
#include "net/records.hpp"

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
constexpr RecordShape kUploadLinkData{"UploadLinkData", kUploadLinkDataFields};
constexpr FieldShape kUploadLinkResponseFields[] = {
    {"data", FieldKind::Record, &kUploadLinkData},
};
constexpr RecordShape kUploadLinkResponse{"UploadLinkResponse", kUploadLinkResponseFields};

}  // namespace

std::expected<UploadLinkResponse, std::string> parse_upload_link_response(std::string_view body) {
  auto value = net::records::read_record(body, kUploadLinkResponse);
  if (!value) return std::unexpected(value.error());
  const Json& data = (*value)["data"];
  return UploadLinkResponse{
      UploadLinkData{data["link"].get<std::string>(), data["fileName"].get<std::string>()}};
}

std::string remote_name_for(std::string_view local_path,
                            const std::optional<std::string>& requested) {
  if (requested && !base::is_blank(*requested)) return *requested;
  return base::upload_file_name(local_path);
}

UploadLinkRequest new_upload_link_request(std::string_view url, std::string_view file_name,
                                          std::string_view access_token) {
  return UploadLinkRequest{std::string(url), std::string(file_name), std::string(access_token)};
}

std::expected<net::http::Response, std::string> request_upload_link(
    const UploadLinkRequest& attempt) {
  net::http::Request request;
  request.method = "POST";
  request.url = attempt.url;
  request.headers.push_back({"Authorization", "Bearer " + attempt.access_token});
  request.headers.push_back({"Content-Type", "application/json"});
  request.body = to_json_text(Json{{"fileName", attempt.file_name}}).text;
  return net::http::send(request);
}

std::expected<std::string, std::string> upload_to_storage(
    std::string_view storage_api_base_url, const std::string& local_path,
    const std::optional<std::string>& remote_file_name, SharedAuthState& auth) {
  QV_TRY(const TokenSnapshot snapshot, get_access_token(auth));

  struct stat st {};
  if (::stat(local_path.c_str(), &st) != 0) {
    return std::unexpected("Recorded file does not exist: " + base::lossy_utf8(local_path));
  }
  const std::string remote_name = remote_name_for(local_path, remote_file_name);
  const std::string link_url =
      base::strip_trailing_slashes(storage_api_base_url) + "/storage/upload-link";
  base::say("Requesting signed upload link from: " + link_url + " for fileName=" + remote_name);

  auto response = send_with_refresh(auth, snapshot, [&](const std::string& access_token) {
    return request_upload_link(new_upload_link_request(link_url, remote_name, access_token));
  });
  if (!response) return std::unexpected("Failed to request upload link: " + response.error());
  if (!response->success()) {
    return std::unexpected("Upload link request failed (" +
                           net::http::status_text(response->status) + "): " + response->text());
  }
  auto answer = parse_upload_link_response(response->body);
  if (!answer) {
    return std::unexpected(
        std::string("Failed to parse upload link response: error decoding response body"));
  }
  const std::string& link = answer->data.link;
  base::say("Received File name: " + answer->data.fileName);

  // The file goes out in pieces straight from the disk: a long recording is several GB.
  auto file = base::OpenFile::open(local_path);
  if (!file) return std::unexpected("Failed to read local file for upload: " + file.error());
  base::say("Read " + std::to_string(file->size()) + " bytes from " + base::lossy_utf8(local_path));

  net::http::Request put;
  put.method = "PUT";
  put.url = link;
  put.headers.push_back({"content-type", "application/octet-stream"});
  put.file = net::http::FileBody{file->fd(), file->size()};
  auto uploaded = net::http::send(put);
  if (!uploaded) {
    // The client already keeps the link's credentials out of its text.
    return std::unexpected("Failed to upload to signed URL: " + uploaded.error());
  }
  if (!uploaded->success()) {
    // The service may echo the signature back in its error page.
    return std::unexpected(net::http::scrub_url_secrets(
        "Upload to signed URL failed (" + net::http::status_text(uploaded->status) +
            "): " + uploaded->text(),
        link));
  }
  base::say("Upload completed successfully for " + base::lossy_utf8(local_path));
  return answer->data.fileName;
}

}  // namespace quorvel::cloud
