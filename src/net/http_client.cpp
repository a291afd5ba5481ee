/*
 * Runs HTTP requests over libcurl in three ways: send_request collects the whole answer in memory,
 * stream hands it to callbacks on the calling thread, and stream_async queues it for one shared
 * background thread. All three go through prepare for address, limits, headers and method; both
 * streaming forms share attach_stream and stream_outcome. The process-wide timeouts and authority
 * file are read when a request is prepared, so a change affects later requests only. The rest
 * decides which addresses may carry a token and removes credentials from URLs and error texts.
 */
#include "net/http_client.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "base/helpers.hpp"
#include "base/panic.hpp"
#include "base/test_overrides.hpp"
#include "base/text.hpp"
#include "net/curl.hpp"
#include "net/http_status.hpp"
#include "platform/files.hpp"
#include "platform/text_encoding.hpp"

namespace quorvel::net::http {
using namespace quorvel::base;
namespace {

// Process-wide default for requests that set process_timeouts; atomic, since set_timeouts may run
// while other threads send. This one is in milliseconds, the stall time below in seconds.
std::atomic<std::int64_t> g_connect_ms{30'000};
// Guards g_authority_file, a string that must not be read while another thread replaces it.
std::mutex g_authority_mutex;
std::optional<std::string> g_authority_file;
std::atomic<std::int64_t> g_stall_s{120};

std::size_t collect_body(char* data, std::size_t size, std::size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

struct FileReader {
  int fd = -1;
  std::uint64_t remaining = 0;
  std::string error;  // set when the file itself failed
};

// Feeds an upload from the file, never asking for more than `remaining`, even if the file has
// grown. With 10 bytes left and a 16-byte buffer it asks for 10; once nothing remains it returns
// 0, which libcurl takes as the end.
std::size_t read_file_body(char* buffer, std::size_t size, std::size_t count, void* raw) {
  auto* reader = static_cast<FileReader*>(raw);
  const std::size_t want =
      static_cast<std::size_t>(std::min<std::uint64_t>(reader->remaining, size * count));
  if (want == 0) return 0;
  const auto got = platform::read_some(reader->fd, {buffer, want});
  if (!got) {
    reader->error = "reading the file failed: " + base::os_error_text(got.error());
    return CURL_READFUNC_ABORT;
  }
  if (*got == 0) {
    // Returning 0 here would look like a normal end, although the server was told to expect more
    // bytes.
    reader->error = "the file ended before all of its bytes were sent";
    return CURL_READFUNC_ABORT;
  }
  reader->remaining -= *got;
  return *got;
}

// One multipart part's view of its file: positioned reads, so parts and attempts can share
// one descriptor and curl may rewind.
struct PartReader {
  int fd = -1;
  std::uint64_t size = 0;
  std::uint64_t offset = 0;
};

std::size_t read_part(char* buffer, std::size_t size, std::size_t count, void* raw) {
  auto* part = static_cast<PartReader*>(raw);
  // The subtraction cannot wrap: seek_part refuses offsets beyond `size`, and each read asks for
  // no more than what is left.
  const std::size_t want =
      static_cast<std::size_t>(std::min<std::uint64_t>(part->size - part->offset, size * count));
  if (want == 0) return 0;
  const auto got = platform::read_some_at(part->fd, {buffer, want}, part->offset);
  if (!got || *got == 0) return CURL_READFUNC_ABORT;
  part->offset += *got;
  return *got;
}

// Lets libcurl rewind a part to send it again. Only positions counted from the start are taken; an
// offset equal to `size` is allowed and means nothing is left to read.
int seek_part(void* raw, curl_off_t offset, int origin) {
  auto* part = static_cast<PartReader*>(raw);
  if (origin != SEEK_SET || offset < 0 || static_cast<std::uint64_t>(offset) > part->size) {
    return CURL_SEEKFUNC_CANTSEEK;
  }
  part->offset = static_cast<std::uint64_t>(offset);
  return CURL_SEEKFUNC_OK;
}

// libcurl calls this when the multipart body is freed, ending its ownership of the PartReader
// allocated in send_request.
void free_part(void* raw) {
  delete static_cast<PartReader*>(raw);
}

std::string lower_ascii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

// Walks the parameters after each semicolon and returns the charset in lower case without its
// quotes, or an empty string if there is none: text/html; charset="ISO-8859-1" gives iso-8859-1.
std::string charset_of(std::string_view content_type) {
  std::size_t at = 0;
  while ((at = content_type.find(';', at)) != std::string_view::npos) {
    ++at;
    std::size_t end = content_type.find(';', at);
    std::string param =
        trim(content_type.substr(at, end == std::string_view::npos ? end : end - at));
    auto eq = param.find('=');
    if (eq != std::string::npos && lower_ascii(trim(param.substr(0, eq))) == "charset") {
      std::string value = trim(param.substr(eq + 1));
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
      }
      return lower_ascii(value);
    }
  }
  return {};
}

std::string decode_charset(const std::string& bytes, const std::string& charset) {
  if (charset.empty() || charset == "utf-8" || charset == "utf8") {
    return base::lossy_utf8(bytes);
  }
  // A character set the system does not know is read as UTF-8.
  if (auto converted = platform::convert_to_utf8(bytes, charset)) return std::move(*converted);
  return base::lossy_utf8(bytes);
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes as for a query string: "a%2Bb+c" becomes "a+b c". A percent sign without two hex digits
// after it is kept as it stands.
std::string percent_decode(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && hex_value(s[i + 1]) >= 0 && hex_value(s[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hex_value(s[i + 1]) * 16 + hex_value(s[i + 2])));
      i += 2;
    } else if (s[i] == '+') {
      out.push_back(' ');
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

// Views into the caller's URL, valid only while that text lives. A fragment appears in none of
// them.
struct UrlParts {
  std::string_view before_userinfo;  // "scheme://"
  std::string_view userinfo;         // without "@"
  std::string_view rest;             // host, port, path
  std::string_view query;            // without "?"
  bool has_query = false;
};

// Cuts off the fragment, then the query, before looking for the host, so marks inside those cannot
// be mistaken for it. "u:p@h/a?k=v#f" splits into userinfo "u:p", rest "h/a" and query "k=v".
UrlParts split_url(std::string_view url) {
  UrlParts p;
  std::string_view work = url;
  if (auto hash = work.find('#'); hash != std::string_view::npos) work = work.substr(0, hash);
  if (auto q = work.find('?'); q != std::string_view::npos) {
    p.query = work.substr(q + 1);
    p.has_query = true;
    work = work.substr(0, q);
  }
  std::size_t authority = 0;
  if (auto scheme = work.find("://"); scheme != std::string_view::npos) authority = scheme + 3;
  p.before_userinfo = work.substr(0, authority);
  std::string_view after = work.substr(authority);
  const std::size_t host_end = std::min(after.find('/'), after.size());
  // The last @ before the first slash ends the user info, so an @ inside a password stays on the
  // secret side and one in the path is ignored.
  const auto at = after.substr(0, host_end).rfind('@');
  if (at != std::string_view::npos) {
    p.userinfo = after.substr(0, at);
    p.rest = after.substr(at + 1);
  } else {
    p.rest = after;
  }
  return p;
}

void replace_all(std::string& text, std::string_view needle, std::string_view with) {
  // An empty needle is found at every position, so the loop would insert text without end.
  if (needle.empty()) return;
  std::size_t at = 0;
  while ((at = text.find(needle, at)) != std::string::npos) {
    text.replace(at, needle.size(), with);
    at += with.size();
  }
}

// The failures of a connection that was made and then lost: sending or receiving broke off
// (a reset), the peer closed before a whole answer, or nothing moved for too long.
bool connection_cut(CURLcode rc) {
  switch (rc) {
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_OPERATION_TIMEDOUT:
      return true;
    default:
      return false;
  }
}

// A dotted IPv4 address of 127.0.0.0/8, as the URL parser writes it.
bool ipv4_loopback(std::string_view host) {
  int parts = 0;
  int first = -1;
  while (true) {
    unsigned value = 0;
    auto [end, ec] = std::from_chars(host.data(), host.data() + host.size(), value);
    if (ec != std::errc() || end == host.data() || value > 255) return false;
    if (parts == 0) first = static_cast<int>(value);
    ++parts;
    host.remove_prefix(static_cast<std::size_t>(end - host.data()));
    if (host.empty()) break;
    if (host.front() != '.' || parts == 4) return false;
    host.remove_prefix(1);
  }
  return parts == 4 && first == 127;
}

bool loopback_host(std::string_view host) {
  return lower_ascii(host) == "localhost" || host == "[::1]" || ipv4_loopback(host);
}

// The scheme and host of `url` as libcurl itself would read them; nothing when it cannot.
struct SchemeAndHost {
  std::string scheme;
  std::string host;
};
std::optional<SchemeAndHost> scheme_and_host(std::string_view url) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), curl_url_cleanup);
  if (!handle) return std::nullopt;
  const std::string text(url);
  // With no flags set, the parser refuses a URL that has no scheme instead of guessing one.
  if (curl_url_set(handle.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return std::nullopt;
  auto part = [&](CURLUPart which) -> std::optional<std::string> {
    char* value = nullptr;
    if (curl_url_get(handle.get(), which, &value, 0) != CURLUE_OK || !value) return std::nullopt;
    std::string out(value);
    curl_free(value);
    return out;
  };
  auto scheme = part(CURLUPART_SCHEME);
  auto host = part(CURLUPART_HOST);
  if (!scheme || !host) return std::nullopt;
  return SchemeAndHost{lower_ascii(*scheme), *host};
}

std::string_view trim_space(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The absolute address a Location value points to, seen from the handle's current address.
std::string absolute_location(CURL* curl, std::string_view location) {
  char* effective = nullptr;
  curl_easy_getinfo(curl, CURLINFO_EFFECTIVE_URL, &effective);
  CURLU* url = curl_url();
  std::string out(location);
  if (effective && curl_url_set(url, CURLUPART_URL, effective, 0) == CURLUE_OK) {
    const std::string target(location);
    // Setting a relative value on a handle that already holds a URL resolves it against that URL.
    // The flag admits schemes libcurl cannot fetch, which a refused redirect may well name.
    if (curl_url_set(url, CURLUPART_URL, target.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
      char* joined = nullptr;
      if (curl_url_get(url, CURLUPART_URL, &joined, 0) == CURLUE_OK) {
        out = joined;
        curl_free(joined);
      }
    }
  }
  curl_url_cleanup(url);
  return out;
}

// What every request sets alike: its address, its transfer rules, its headers and its method;
// an in-memory body too. The caller sets any streamed body and where the answer goes.
void prepare(EasyHandle& h, const Request& request) {
  CURL* c = h.get();
  const Transfer& t = request.transfer;
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  if (t.process_timeouts) {
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(g_connect_ms.load()));
    // Together with the next line, this ends a transfer that stays below 1 byte a second for the
    // stall time, 120 seconds by default.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(g_stall_s.load()));
  } else if (t.connect_timeout) {
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(t.connect_timeout->count()));
  }
  if (t.total_timeout) {
    curl_easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(t.total_timeout->count()));
  }
  TransferPolicy policy{.protocols = t.protocols ? t.protocols->c_str() : nullptr,
                        .follow_redirects = t.follow_redirects,
                        .max_redirects = t.max_redirects,
                        .authority_file = t.authority_file};
  // The process-wide setting replaces the request's own authority file, even when the process has
  // none set.
  if (t.process_authority) {
    std::lock_guard lock(g_authority_mutex);
    policy.authority_file = g_authority_file;
  }
  apply_policy(c, policy);
  if (!t.user_agent.empty()) curl_easy_setopt(c, CURLOPT_USERAGENT, t.user_agent.c_str());
  if (t.decode_content) curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");

  for (const auto& header : request.headers) {
    // libcurl does not send a header that has nothing after its colon; the form with a semicolon
    // sends it empty.
    h.add_header(t.send_empty_headers && header.value.empty() ? header.name + ";"
                                                              : header.name + ": " + header.value);
  }
  if (request.body && request.parts.empty() && !request.file) {
    // libcurl keeps this pointer without copying the bytes, unlike its string options, so the
    // request must outlive the transfer.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body->data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
  }
  // Returns before the custom method is set: CURLOPT_NOBODY is what tells libcurl that no body
  // follows a HEAD answer.
  if (request.method == "HEAD") {
    curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    return;
  }
  // True where libcurl arrives at the method by itself from the options set. Naming it anyway
  // would force the same method on redirected requests, such as a POST that a 303 turns into a
  // GET. A DELETE, or a POST without a body, has to be named.
  const bool natural =
      (request.method == "POST" && (request.body || !request.parts.empty())) ||
      (request.method == "PUT" && request.file) ||
      (request.method == "GET" && !request.body && !request.file && request.parts.empty());
  if (!natural) curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
}

// The state of one streamed transfer, seen by libcurl's callbacks.
struct Streaming {
  CURL* curl = nullptr;
  const StreamHandlers* handlers = nullptr;
  std::string location;  // the last Location header seen
  // Set when a handler asks to end, since libcurl's result code alone does not tell that from a
  // failure.
  bool stopped = false;
  std::chrono::steady_clock::time_point received_at{};  // when bytes of an answer last came
};

// Gets one header line per call, status lines included, for each answer in a redirect chain.
// Returning 0 makes libcurl abort.
std::size_t stream_header(char* data, std::size_t size, std::size_t count, void* raw) {
  auto* s = static_cast<Streaming*>(raw);
  s->received_at = std::chrono::steady_clock::now();
  const std::string_view text(data, size * count);
  if (auto location = location_header(text)) s->location = *location;
  if (!s->handlers->header) return size * count;
  HeaderLine line{text, {}, std::nullopt};
  char* effective = nullptr;
  curl_easy_getinfo(s->curl, CURLINFO_EFFECTIVE_URL, &effective);
  if (effective) line.url = effective;
  curl_off_t length = -1;
  curl_easy_getinfo(s->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  if (length >= 0) line.content_length = static_cast<std::uint64_t>(length);
  if (s->handlers->header(line)) return size * count;
  s->stopped = true;
  return 0;
}

std::size_t stream_body(char* data, std::size_t size, std::size_t count, void* raw) {
  auto* s = static_cast<Streaming*>(raw);
  s->received_at = std::chrono::steady_clock::now();
  if (!s->handlers->body || s->handlers->body(std::string_view(data, size * count))) {
    return size * count;
  }
  s->stopped = true;
  return 0;
}

// Installed by `stream` only when keep_going is set, which is why it is called without a check. A
// nonzero result aborts the transfer.
int stream_progress(void* raw, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* s = static_cast<Streaming*>(raw);
  if (s->handlers->keep_going()) return 0;
  s->stopped = true;
  return 1;
}

// Hands the answer of the prepared handle `h` to `state`'s handlers as it arrives.
void attach_stream(EasyHandle& h, Streaming& state) {
  CURL* c = h.get();
  state.curl = c;
  // Starts the stall clock before any answer, so the stall limit also covers connecting and
  // sending.
  state.received_at = std::chrono::steady_clock::now();
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, stream_header);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &state);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, stream_body);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &state);
}

[[nodiscard]] std::expected<void, StreamFailure> stream_outcome(CURLcode rc, EasyHandle& h,
                                                                const Streaming& state) {
  if (rc == CURLE_OK) return {};
  using Kind = StreamFailure::Kind;
  // Checked first: a stop reaches this point as a libcurl write or callback error and would
  // otherwise be reported as a failure.
  if (state.stopped) return std::unexpected(StreamFailure{Kind::stopped, h.failure_text(rc)});
  // A redirect to a scheme outside the policy ends with this code. The stored location tells it
  // from a first address with an unsupported scheme, where no answer came.
  if (rc == CURLE_UNSUPPORTED_PROTOCOL && !state.location.empty()) {
    return std::unexpected(
        StreamFailure{Kind::refused_redirect, absolute_location(h.get(), state.location)});
  }
  return std::unexpected(StreamFailure{Kind::failed, h.failure_text(rc)});
}

// One transfer of stream_async, from its start to its end.
struct AsyncStream {
  // The job is owned by one unique_ptr at a time. libcurl holds pointers into it (request body,
  // error buffer, state), so it must stay at one heap address until its handle has left the multi
  // handle.
  Request request;
  StreamHandlers handlers;
  StreamLimits limits;
  StreamDone done;
  EasyHandle handle;
  Streaming state;
  std::chrono::steady_clock::time_point started;
};

// The client's own thread: one libcurl multi handle that carries every transfer of
// stream_async and keeps their limits.
class StreamLoop {
 public:
  static StreamLoop& get() {
    // Never destroyed: transfers may still run when the process exits directly.
    static auto* loop = new StreamLoop();
    return *loop;
  }

  // Runs on the caller's thread. Without a multi handle there is no loop thread either, so `done`
  // is called right here with no_client.
  void add(std::unique_ptr<AsyncStream> job) {
    if (!multi_) {
      return call_done(*job, std::unexpected(StreamFailure{StreamFailure::Kind::no_client, {}}));
    }
    {
      std::lock_guard lock(m_);
      incoming_.push_back(std::move(job));
    }
    // Ends the loop's current poll, or the next one if it is not waiting yet, so a new job does
    // not sit out the wait.
    curl_multi_wakeup(multi_);
  }

 private:
  using Clock = std::chrono::steady_clock;
  using Active = std::map<CURL*, std::unique_ptr<AsyncStream>>;

  StreamLoop() {
    curl_global_init_once();
    multi_ = curl_multi_init();
    if (multi_) std::thread([this] { run(); }).detach();
  }

  // Each round starts the queued jobs, moves data, finishes completed transfers, enforces limits,
  // then sleeps until something may have changed.
  void run() {
    base::set_thread_name("net");
    for (;;) {
      std::vector<std::unique_ptr<AsyncStream>> fresh;
      {
        std::lock_guard lock(m_);
        // Only the swap happens under the lock. Starting a job may call its `done`, which may call
        // stream_async and take m_ again.
        fresh.swap(incoming_);
      }
      for (auto& job : fresh) start(std::move(job));
      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // Copied now, because finish removes the handle and that invalidates the message.
        const CURLcode rc = msg->data.result;
        auto it = active_.find(msg->easy_handle);
        if (it == active_.end()) continue;
        AsyncStream& job = *it->second;
        finish(it, stream_outcome(rc, job.handle, job.state));
      }
      const auto wait = sweep();
      curl_multi_poll(multi_, nullptr, 0, static_cast<int>(wait.count()), nullptr);
    }
  }

  void start(std::unique_ptr<AsyncStream> job) {
    using Kind = StreamFailure::Kind;
    if (!job->handle) {
      return call_done(*job, std::unexpected(StreamFailure{Kind::no_client, {}}));
    }
    prepare(job->handle, job->request);
    // One connection per request, as with every client here: none is left open in the loop's
    // cache once its transfer has ended.
    curl_easy_setopt(job->handle.get(), CURLOPT_FORBID_REUSE, 1L);
    job->state.handlers = &job->handlers;
    attach_stream(job->handle, job->state);
    job->started = Clock::now();
    if (CURLMcode rc = curl_multi_add_handle(multi_, job->handle.get()); rc != CURLM_OK) {
      return call_done(*job, std::unexpected(StreamFailure{Kind::failed, curl_multi_strerror(rc)}));
    }
    CURL* key = job->handle.get();
    active_.emplace(key, std::move(job));
  }

  // Ends the transfers past their limits or stopped by their caller; how long to wait before
  // the next look.
  std::chrono::milliseconds sweep() {
    using std::chrono::milliseconds;
    using Kind = StreamFailure::Kind;
    const auto now = Clock::now();
    // While transfers run, keep_going is asked about once a second or sooner. When idle, the
    // wakeup in `add` cuts the minute short.
    milliseconds wait = active_.empty() ? milliseconds(60'000) : milliseconds(1'000);
    const auto until = [&](Clock::time_point at) {
      // Rounds up so that the poll does not wake just short of a limit: with 250.4 ms left it
      // waits 251 ms.
      wait = std::min(wait, std::chrono::ceil<milliseconds>(at - now));
    };
    for (auto it = active_.begin(); it != active_.end();) {
      AsyncStream& job = *it->second;
      std::optional<Kind> ended;
      // The total limit is tested before the stall, so a job past both is reported as timed_out.
      if (job.limits.total && now - job.started >= *job.limits.total) {
        ended = Kind::timed_out;
      } else if (job.limits.stall && now - job.state.received_at >= *job.limits.stall) {
        ended = Kind::stalled;
      } else if (job.handlers.keep_going && !asked_to_go_on(job)) {
        ended = Kind::stopped;
      }
      if (ended) {
        it = finish(it, std::unexpected(StreamFailure{*ended, {}}));
        continue;
      }
      if (job.limits.total) until(job.started + *job.limits.total);
      if (job.limits.stall) until(job.state.received_at + *job.limits.stall);
      ++it;
    }
    return std::max(wait, milliseconds(1));
  }

  static bool asked_to_go_on(AsyncStream& job) {
    try {
      return job.handlers.keep_going();
    } catch (...) {
      base::run_panic_hook(base::panic_info_from(std::current_exception()));
      return false;
    }
  }

  // Takes the job out of the map and the multi handle before calling `done`, then returns the
  // following entry so that sweep can go on. A `done` that calls stream_async only adds to
  // incoming_, so that iterator stays valid.
  Active::iterator finish(Active::iterator it, std::expected<void, StreamFailure> outcome) {
    std::unique_ptr<AsyncStream> job = std::move(it->second);
    it = active_.erase(it);
    curl_multi_remove_handle(multi_, job->handle.get());
    call_done(*job, std::move(outcome));
    return it;
  }

  static void call_done(AsyncStream& job, std::expected<void, StreamFailure> outcome) {
    // An exception must not leave the loop's thread, where it would end the process and the other
    // transfers with it.
    try {
      job.done(std::move(outcome));
    } catch (...) {
      base::run_panic_hook(base::panic_info_from(std::current_exception()));
    }
  }

  std::mutex m_;
  // Shared with callers and guarded by m_; active_ is used by the loop's thread alone and needs no
  // lock.
  std::vector<std::unique_ptr<AsyncStream>> incoming_;
  CURLM* multi_ = nullptr;
  Active active_;
};

}  // namespace

// Blocks until the transfer ends, so the handlers and the local `state` that libcurl points to
// live long enough. StreamLimits play no part here; the request's own timeouts apply.
std::expected<void, StreamFailure> stream(const Request& request, const StreamHandlers& handlers) {
  EasyHandle h;
  if (!h) return std::unexpected(StreamFailure{StreamFailure::Kind::no_client, {}});
  Streaming state;
  state.handlers = &handlers;
  CURL* c = h.get();
  prepare(h, request);
  attach_stream(h, state);
  if (handlers.keep_going) {
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, stream_progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &state);
  }
  return stream_outcome(curl_easy_perform(c), h, state);
}

void stream_async(Request request, StreamHandlers handlers, StreamLimits limits, StreamDone done) {
  auto job = std::make_unique<AsyncStream>();
  job->request = std::move(request);
  job->handlers = std::move(handlers);
  job->limits = limits;
  job->done = std::move(done);
  StreamLoop::get().add(std::move(job));
}

// Matches the name in any letter case and returns the trimmed value: "LOCATION: /next" gives
// "/next". A Location without a value gives an empty string, not nullopt.
std::optional<std::string> location_header(std::string_view line) {
  constexpr std::string_view name = "location:";
  if (line.size() < name.size()) return std::nullopt;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(line[i])) != name[i]) return std::nullopt;
  }
  return std::string(trim_space(line.substr(name.size())));
}

// "HTTP/1.1 404 Not Found" gives 404 and "Not Found"; "HTTP/2 200" gives 200 and an empty reason.
// The number must follow the first space directly, as from_chars skips no blanks.
std::optional<StatusLine> parse_status_line(std::string_view line) {
  line = trim_space(line);
  if (!line.starts_with("HTTP/")) return std::nullopt;
  const auto space = line.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  std::string_view rest = line.substr(space + 1);
  StatusLine out;
  auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), out.status);
  if (ec != std::errc()) return std::nullopt;
  out.reason = std::string(trim_space(std::string_view(ptr, rest.data() + rest.size() - ptr)));
  return out;
}

std::string Response::text() const {
  return decode_charset(body, charset_of(content_type));
}

void prepare_client() {
  curl_global_init_once();
}

void set_trusted_authority_file(std::optional<std::string> pem_file) {
  std::lock_guard lock(g_authority_mutex);
  g_authority_file = std::move(pem_file);
}

void set_timeouts(Timeouts t) {
  // The two values are stored separately, so a request prepared at the same moment can pair a new
  // one with an old one.
  g_connect_ms = t.connect.count();
  g_stall_s = t.stall.count();
}

Timeouts timeouts() {
  return Timeouts{std::chrono::milliseconds(g_connect_ms.load()),
                  std::chrono::seconds(g_stall_s.load())};
}

std::expected<Response, std::string> send(const Request& request) {
  return text_only(send_request(request));
}

std::expected<Response, std::string> text_only(std::expected<Response, SendFailure> sent) {
  if (!sent) return std::unexpected(std::move(sent.error().text));
  return std::move(*sent);
}

// Blocks until the answer is complete. An HTTP status such as 404 or 500 still comes back as a
// Response; SendFailure means the transfer itself did not succeed.
std::expected<Response, SendFailure> send_request(const Request& request) {
  EasyHandle h;
  if (!h) return std::unexpected(SendFailure{"could not create an HTTP client"});
  CURL* c = h.get();
  Response response;
  FileReader reader;

  prepare(h, request);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect_body);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &response.body);

  if (!request.parts.empty()) {
    curl_mime* mime = h.mime();
    for (const auto& part : request.parts) {
      curl_mimepart* p = curl_mime_addpart(mime);
      curl_mime_name(p, part.name.c_str());
      // Ownership passes to libcurl with the call below, which later frees it through free_part;
      // if that call fails it is deleted here.
      auto* reader_state = new PartReader{part.fd, part.size, 0};
      if (CURLcode rc = curl_mime_data_cb(p, static_cast<curl_off_t>(part.size), read_part,
                                          seek_part, free_part, reader_state);
          rc != CURLE_OK) {
        delete reader_state;
        return std::unexpected(SendFailure{curl_code_text(rc)});
      }
      curl_mime_filename(p, part.file_name.c_str());
      if (CURLcode rc = curl_mime_type(p, part.content_type.c_str()); rc != CURLE_OK) {
        return std::unexpected(SendFailure{curl_code_text(rc)});
      }
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime);
  } else if (request.file) {
    reader.fd = request.file->fd;
    reader.remaining = request.file->size;
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, read_file_body);
    curl_easy_setopt(c, CURLOPT_READDATA, &reader);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(request.file->size));
  }

  const CURLcode rc = curl_easy_perform(c);
  if (rc != CURLE_OK) {
    // libcurl sees a file error only as an aborted callback, so the reader's own text is
    // preferred, and it does not count as a cut connection.
    const bool file_failed = !reader.error.empty();
    std::string text = file_failed ? reader.error : h.failure_text(rc);
    return std::unexpected(SendFailure{scrub_url_secrets(std::move(text), request.url),
                                       !file_failed && connection_cut(rc)});
  }
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.status);
  char* content_type = nullptr;
  curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &content_type);
  if (content_type) response.content_type = content_type;
  return response;
}

// https passes for every host. Plain http passes only for a loopback host, and only while test
// overrides are allowed; a URL libcurl cannot parse is refused.
bool may_carry_token(std::string_view url) {
  const auto parts = scheme_and_host(url);
  if (!parts) return false;
  if (parts->scheme == "https") return true;
  return parts->scheme == "http" && base::test_overrides_allowed() && loopback_host(parts->host);
}

std::expected<void, std::string> check_token_address(std::string_view service,
                                                     std::string_view url) {
  if (may_carry_token(url)) return {};
  return std::unexpected(std::string(service) + " must use https: " + redact_url(url));
}

std::string status_text(long status) {
  const auto phrase = reason_phrase(status);
  return std::to_string(status) + " " +
         (phrase.empty() ? std::string("<unknown status code>") : std::string(phrase));
}

// Keeps the scheme, host and path: "u:p@h/a?k=v#f" becomes "[redacted]@h/a?[redacted]". The
// fragment is dropped, and a bare question mark is still marked as a query.
std::string redact_url(std::string_view url) {
  const UrlParts p = split_url(url);
  std::string out(p.before_userinfo);
  if (!p.userinfo.empty()) out += "[redacted]@";
  out += p.rest;
  if (p.has_query) out += "?[redacted]";
  return out;
}

std::string scrub_url_secrets(std::string text, std::string_view url) {
  constexpr std::string_view kRedacted = "[redacted]";
  const UrlParts p = split_url(url);
  // The whole URL goes first, so its host and path stay readable; once single pieces were replaced
  // it would no longer match.
  replace_all(text, url, redact_url(url));
  std::vector<std::string> secrets;
  if (!p.query.empty()) secrets.emplace_back(p.query);
  if (!p.userinfo.empty()) {
    secrets.emplace_back(p.userinfo);
    secrets.push_back(percent_decode(p.userinfo));
    const auto colon = p.userinfo.find(':');
    for (std::string_view piece :
         {p.userinfo.substr(0, colon),
          colon == std::string_view::npos ? std::string_view() : p.userinfo.substr(colon + 1)}) {
      // Shorter pieces are left out, as replacing them everywhere would garble ordinary words: for
      // "bob:secret1" only "secret1" is added on its own.
      if (piece.size() >= 4) {
        secrets.emplace_back(piece);
        secrets.push_back(percent_decode(piece));
      }
    }
  }
  // Each query value that is long enough to be a credential, as sent and as decoded.
  std::size_t start = 0;
  // Ends when `start` moves past the query's size: "k=12345678" has 10 characters, so `end` is 10
  // and `start` becomes 11. Its value has 8 characters, just enough to be added.
  while (start <= p.query.size() && p.has_query) {
    std::size_t end = p.query.find('&', start);
    if (end == std::string_view::npos) end = p.query.size();
    std::string_view pair = p.query.substr(start, end - start);
    const auto eq = pair.find('=');
    std::string_view value = eq == std::string_view::npos ? pair : pair.substr(eq + 1);
    if (value.size() >= 8) {
      secrets.emplace_back(value);
      secrets.push_back(percent_decode(value));
    }
    start = end + 1;
  }
  // Longest first: replacing "secret1" before "bob:secret1" would leave "bob:[redacted]", which
  // the longer entry no longer matches, and the user name would remain.
  std::sort(secrets.begin(), secrets.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const auto& secret : secrets) replace_all(text, secret, kRedacted);
  return text;
}

}  // namespace quorvel::net::http
