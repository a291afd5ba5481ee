#pragma once
// The one HTTP client (libcurl stays behind it): one new client (libcurl handle) per request.
// The uploads and the token refresh send with bodies streamed from disk, a connect time-out and
// an abort when a transfer stalls (no total time-out: uploads of long recordings take long);
// the framework's downloads and the error reports choose their own transfer rules, and a
// streamed transfer hands its answer over as it arrives, on the caller's thread or, without
// waiting, on the client's own.
#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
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

// How a request travels. The defaults are those of the uploads: http or https, no redirects,
// the process-wide time-outs and trusted authority. Peers and host names are always verified.
struct Transfer {
  // The schemes the request and its redirects may use; nothing: libcurl's own list.
  std::optional<std::string> protocols = "http,https";
  // Redirects are followed (only to `protocols`) up to `max_redirects`; < 0: libcurl's limit.
  bool follow_redirects = false;
  long max_redirects = -1;
  // The process-wide trusted authority (set_trusted_authority_file); when false,
  // `authority_file`, or the system's store without one.
  bool process_authority = true;
  std::optional<std::string> authority_file{};
  // The process-wide connect and stall time-outs (timeouts()); when false, `connect_timeout`
  // alone (nothing: libcurl's default) and no stall limit.
  bool process_timeouts = true;
  std::optional<std::chrono::milliseconds> connect_timeout{};
  // A limit on the whole transfer; nothing: none. For stream_async, StreamLimits::total is the
  // one to set (see there).
  std::optional<std::chrono::seconds> total_timeout{};
  std::string user_agent{};  // empty: none is sent
  // Asks for every content encoding the client can decode, and decodes the body.
  bool decode_content = false;
  // A header with an empty value is sent empty ("Name;") instead of being left out.
  bool send_empty_headers = false;
};

struct Request {
  std::string method = "GET";  // "HEAD" asks for no body
  std::string url;
  std::vector<Header> headers{};
  std::optional<std::string> body{};  // an in-memory body (small JSON bodies)
  std::optional<FileBody> file{};     // the whole body, streamed
  std::vector<FilePart> parts{};      // a multipart/form-data body, each part streamed
  Transfer transfer{};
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

// Sets up the client's process-wide state now (every transfer does it before its first use);
// for a caller that wants it done on the thread it is on.
void prepare_client();

// Process-wide; tests shorten them.
void set_timeouts(Timeouts timeouts);
Timeouts timeouts();

// Process-wide: a PEM bundle trusted instead of the system's certificates (test runs against
// the local stand-in of the cloud only; the shell decides when). Nothing: the system's store.
void set_trusted_authority_file(std::optional<std::string> pem_file);

// Sends one request with a new client. The error is the client's text, with the credentials
// of the request's address (user info and query) replaced by "[redacted]".
[[nodiscard]] std::expected<Response, std::string> send(const Request& request);

// Why a request got no answer. `transient`: the connection was cut (reset, or closed before the
// whole answer came) or it stalled past the time-outs, so the same request may pass later; a
// refused connection, an unknown host or a refused certificate is not.
struct SendFailure {
  std::string text;
  bool transient = false;
};
// As send, telling what kind of failure it was.
[[nodiscard]] std::expected<Response, SendFailure> send_request(const Request& request);
// The failure's text alone, for callers that keep no kind.
[[nodiscard]] std::expected<Response, std::string> text_only(
    std::expected<Response, SendFailure> sent);

// One header line of a streamed answer, as it was received ("HTTP/1.1 200 OK\r\n", a field,
// the blank line ending the block), with the address the transfer has reached (after the
// redirects followed so far) and the body's length when the answer announced one.
struct HeaderLine {
  std::string_view text;
  std::string url;
  std::optional<std::uint64_t> content_length;
};

// What a streamed transfer hands its caller while it runs; each answers false to stop it.
struct StreamHandlers {
  // Every header line of every answer, interim and redirect answers included.
  std::function<bool(const HeaderLine&)> header{};
  // Each run of body bytes as it arrives.
  std::function<bool(std::string_view bytes)> body{};
  // Asked now and then while the transfer runs, also while no byte moves.
  std::function<bool()> keep_going{};
};

struct StreamFailure {
  enum class Kind {
    no_client,         // no client could be made
    stopped,           // a handler stopped the transfer
    refused_redirect,  // a redirect pointed outside the transfer's schemes
    stalled,           // nothing arrived for StreamLimits::stall
    timed_out,         // it ran past StreamLimits::total
    failed,            // any other failure of the transfer
  };
  Kind kind = Kind::failed;
  // The client's text of the failure (its detail when it gave one); for a refused redirect,
  // the absolute address it pointed to. The address is not redacted.
  std::string text;
};

// Sends one request with a new client and hands the answer over through `handlers` as it
// arrives; nothing of it is kept.
[[nodiscard]] std::expected<void, StreamFailure> stream(const Request& request,
                                                        const StreamHandlers& handlers);

// The bounds stream_async keeps beside the transfer's own connect time-out.
struct StreamLimits {
  // The transfer ends once it has run this long, as Kind::timed_out. The request's own
  // Transfer::total_timeout holds beside it: set both and the shorter ends the transfer, the
  // request's as Kind::failed with the client's text.
  std::optional<std::chrono::milliseconds> total{};
  // The transfer ends once no byte of an answer has arrived for this long.
  std::optional<std::chrono::milliseconds> stall{};
};

using StreamDone = std::function<void(std::expected<void, StreamFailure>)>;

// As stream, without waiting: the transfer runs on the client's own thread, which carries every
// transfer started this way, so that no caller's thread waits on the network. The handlers and
// then `done`, once, run on that thread and must not block; `keep_going` is asked there at least
// once a second.
void stream_async(Request request, StreamHandlers handlers, StreamLimits limits, StreamDone done);

// A header line "Location: <value>" gives the value; nothing for any other line.
std::optional<std::string> location_header(std::string_view line);

// "HTTP/1.1 404 Not Found" → {404, "Not Found"}; nothing for any other header line.
struct StatusLine {
  long status = 0;
  std::string reason;
};
std::optional<StatusLine> parse_status_line(std::string_view line);

// Whether a request that carries a token (a bearer or a refresh token) may go to `url`: https,
// or plain http to a loopback address (127.0.0.0/8, [::1], localhost) while the test overrides
// count (base/test_overrides).
bool may_carry_token(std::string_view url);
// "{service} must use https: {url}" (the address redacted) when it may not.
[[nodiscard]] std::expected<void, std::string> check_token_address(std::string_view service,
                                                                   std::string_view url);

// "401 Unauthorized"; a status without a standard phrase shows "<unknown status code>".
std::string status_text(long status);

// The address without its credentials: user info and the query become "[redacted]".
std::string redact_url(std::string_view url);

// `text` with every credential of `url` (its whole query, each longer query value, raw and
// percent-decoded, and its user info) replaced by "[redacted]".
std::string scrub_url_secrets(std::string text, std::string_view url);

}  // namespace quorvel::net::http
