#pragma once
// The one place libcurl is set up: its process-wide initialisation, the easy handle with what
// it owns, the transfer policy each caller asks for, and the texts of failed transfers.
#include <curl/curl.h>

#include <optional>
#include <string>

namespace quorvel::net {

// curl_global_init, once per process; every EasyHandle runs it before its first transfer.
void curl_global_init_once();

// One easy handle with its error buffer, header list and multipart body, freed together.
// Signals are never used (transfers run on worker threads).
class EasyHandle {
 public:
  EasyHandle();
  ~EasyHandle();
  EasyHandle(const EasyHandle&) = delete;
  EasyHandle& operator=(const EasyHandle&) = delete;

  CURL* get() const { return curl_; }
  explicit operator bool() const { return curl_ != nullptr; }

  // Adds one request header line ("Name: value", or "Name;" for an empty value).
  void add_header(const std::string& line);
  // The handle's multipart body, made on first use; the caller sets it once its parts are added.
  curl_mime* mime();

  // The text of a failed transfer: libcurl's detail when it gave one, else the code's text.
  std::string failure_text(CURLcode code) const;

 private:
  CURL* curl_ = nullptr;
  curl_slist* headers_ = nullptr;
  curl_mime* mime_ = nullptr;
  char error_[CURL_ERROR_SIZE] = {};
};

// What a caller lets its transfers do. Peers and host names are always verified.
struct TransferPolicy {
  // The schemes a transfer may use ("https", "http,https"); nothing: libcurl's own list.
  const char* protocols = nullptr;
  // Redirects are followed only to `protocols`; a negative limit keeps libcurl's default.
  bool follow_redirects = false;
  long max_redirects = -1;
  // A PEM bundle trusted instead of the system's certificate store.
  std::optional<std::string> authority_file;
};

void apply_policy(CURL* curl, const TransferPolicy& policy);

// libcurl's text for a result code.
std::string curl_code_text(CURLcode code);

}  // namespace quorvel::net
