#pragma once
// The HTTP client of the uploads and the token refresh: one new client (libcurl handle) per
// request, bodies streamed from disk, a connect time-out and an abort when a transfer stalls
// (there is no total time-out: uploads of long recordings take long).
#include <chrono>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::net::http {

struct Header {
  std::string name;
  std::string value;
};

// One part of a multipart form whose content is the first `size` bytes of an open file, read
// (from offset 0, without moving the descriptor) while the form is sent.
struct FilePart {
  std::string name;
  int fd = -1;
  std::uint64_t size = 0;
  std::string file_name;
  std::string content_type;
};

// A body streamed from an open file descriptor, from its current offset, `size` bytes.
struct FileBody {
  int fd = -1;
  std::uint64_t size = 0;
};

struct Request {
  std::string method = "GET";
  std::string url;
  std::vector<Header> headers;
  std::optional<std::string> body;  // an in-memory body (small JSON bodies)
  std::optional<FileBody> file;     // the whole body, streamed
  std::vector<FilePart> parts;      // a multipart/form-data body, each part streamed
};

struct Response {
  long status = 0;
  std::string content_type;  // as the server sent it, possibly empty
  std::string body;          // raw bytes

  // The body decoded by the charset the content type names (UTF-8 when none), invalid
  // sequences replaced by U+FFFD.
  std::string text() const;
  bool success() const { return status >= 200 && status <= 299; }
};

struct Timeouts {
  std::chrono::milliseconds connect{std::chrono::seconds(30)};
  // A transfer that moves no byte for this long is aborted.
  std::chrono::seconds stall{std::chrono::seconds(120)};
};

// Process-wide; tests shorten them.
void set_timeouts(Timeouts timeouts);
Timeouts timeouts();

// Process-wide: a PEM bundle trusted instead of the system's certificates (test runs against
// the local stand-in of the cloud only; the shell decides when). Nothing: the system's store.
void set_trusted_authority_file(std::optional<std::string> pem_file);

// Sends one request with a new client. The error is the client's text, with the credentials
// of the request's address (user info and query) replaced by "[redacted]".
std::expected<Response, std::string> send(const Request& request);

// Why a request got no answer. `transient`: the connection was cut (reset, or closed before the
// whole answer came) or it stalled past the time-outs, so the same request may pass later; a
// refused connection, an unknown host or a refused certificate is not.
struct SendFailure {
  std::string text;
  bool transient = false;
};
// As send, telling what kind of failure it was.
std::expected<Response, SendFailure> send_request(const Request& request);
// The failure's text alone, for callers that keep no kind.
std::expected<Response, std::string> text_only(std::expected<Response, SendFailure> sent);

// Whether a request that carries a token (a bearer or a refresh token) may go to `url`: https,
// or plain http to a loopback address (127.0.0.0/8, [::1], localhost) while the test overrides
// count (base/test_overrides).
bool may_carry_token(std::string_view url);
// "{service} must use https: {url}" (the address redacted) when it may not.
std::expected<void, std::string> check_token_address(std::string_view service,
                                                     std::string_view url);

// "401 Unauthorized"; a status without a standard phrase shows "<unknown status code>".
std::string status_text(long status);

// The address without its credentials: user info and the query become "[redacted]".
std::string redact_url(std::string_view url);

// `text` with every credential of `url` (its whole query, each longer query value, raw and
// percent-decoded, and its user info) replaced by "[redacted]".
std::string scrub_url_secrets(std::string text, std::string_view url);

}  // namespace quorvel::net::http
