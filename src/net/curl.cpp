/*
 * Wraps the set-up and cleanup of libcurl. An EasyHandle initialises the library, creates its
 * handle and owns the header list and multipart body that callers build through it; apply_policy
 * sets the schemes, redirects and certificate checks of a transfer. Creation can fail, so callers
 * test the handle before using it.
 */
#include "net/curl.hpp"

#include <mutex>

namespace quorvel::net {

void curl_global_init_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

EasyHandle::EasyHandle() {
  curl_global_init_once();
  curl_ = curl_easy_init();
  if (!curl_) return;
  curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, error_);
}

EasyHandle::~EasyHandle() {
  // The easy handle goes first because it still refers to the multipart body and the header list.
  if (curl_) curl_easy_cleanup(curl_);
  if (mime_) curl_mime_free(mime_);
  if (headers_) curl_slist_free_all(headers_);
}

void EasyHandle::add_header(const std::string& line) {
  // The first append turns the null list into a real head, so the option is set again after each
  // one.
  headers_ = curl_slist_append(headers_, line.c_str());
  curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers_);
}

curl_mime* EasyHandle::mime() {
  if (!mime_) mime_ = curl_mime_init(curl_);
  return mime_;
}

std::string EasyHandle::failure_text(CURLcode code) const {
  return error_[0] != '\0' ? std::string(error_) : curl_code_text(code);
}

void apply_policy(CURL* curl, const TransferPolicy& policy) {
  if (policy.protocols) curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, policy.protocols);
  if (policy.follow_redirects) {
    // Without this, redirects would follow libcurl's own scheme list instead of the policy's.
    if (policy.protocols) curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, policy.protocols);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    if (policy.max_redirects >= 0) curl_easy_setopt(curl, CURLOPT_MAXREDIRS, policy.max_redirects);
  }
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (policy.authority_file) curl_easy_setopt(curl, CURLOPT_CAINFO, policy.authority_file->c_str());
}

std::string curl_code_text(CURLcode code) {
  return curl_easy_strerror(code);
}

}  // namespace quorvel::net
