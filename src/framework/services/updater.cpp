/*
 * Finds a newer release in a JSON manifest, downloads it and puts it in place of the program file.
 * A check walks the endpoints one after another under one shared deadline, then parses the
 * manifest and compares versions; the URL and signature it finds are handed on as text. A download
 * streams through callbacks that check status, size and time and pass the bytes to the caller's
 * writer, which can append them to the file made by create_update_file. Each run's state sits in a
 * shared_ptr captured by the network callbacks, so it lives until the last of them is gone.
 * Failures come back as text meant for display, not as exceptions.
 */
#include "framework/services/updater.hpp"

#include <sys/utsname.h>

#include <cctype>
#include <charconv>
#include <cstring>
#include <memory>
#include <system_error>

#include "base/json.hpp"
#include "base/version.hpp"
#include "framework/services/https.hpp"
#include "platform/files.hpp"

namespace quorvel::framework::services {
using namespace quorvel::base;
namespace {

// Bounds the manifest held in memory, since a check collects the whole body before it parses it: 1
// << 20 is 1 MiB.
constexpr std::size_t kManifestLimit = 1 << 20;
// Received bytes are gathered up to this amount before a progress event goes out, so small network
// chunks do not each cause one.
constexpr std::uint64_t kProgressStep = 64 * 1024;

// Reads a whole string as an unsigned decimal. "0" and "10" pass; "", "01", "-1", "12a" and values
// beyond 64 bits give nothing.
std::optional<std::uint64_t> numeric(std::string_view s) {
  if (s.empty() || (s.size() > 1 && s[0] == '0')) return std::nullopt;
  std::uint64_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

bool is_identifier(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    // The cast matters: isalnum is undefined for negative values, which bytes above 0x7F become
    // where char is signed.
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-')) return false;
  }
  return true;
}

using Clock = std::chrono::steady_clock;

// Where one GET of the updater stands: the status and announced length of its final answer, and
// why a handler stopped it.
struct Answer {
  // Stays 0 until a status line arrives, so success() is false before any answer.
  long status = 0;
  std::optional<std::uint64_t> content_length;
  bool headers_done = false;
  // Set by a handler just before it stops the transfer; when not empty it is reported in place of
  // the transfer's own error.
  std::string refusal;

  bool success() const { return status >= 200 && status < 300; }

  // Follows the header blocks of the answers; true at the end of the final answer's block.
  bool final_headers_end(const net::http::HeaderLine& header) {
    const std::string_view line = header.text;
    // A status line opens a new answer, for example after a redirect, so the length and the done
    // mark of the previous one must not carry over.
    if (auto status_line = net::http::parse_status_line(line)) {
      status = status_line->status;
      content_length.reset();
      headers_done = false;
    } else if (line == "\r\n" || line == "\n") {
      // A 3xx block is passed over because another answer may follow it. An interim 1xx block does
      // pass this test, but on_header ignores it as not successful, and the next status line
      // resets the state.
      const bool final_answer = status < 300 || status >= 400;
      // headers_done keeps a later blank line of the same answer, such as one after trailers, from
      // counting as a second end of headers.
      if (final_answer && !headers_done) {
        headers_done = true;
        content_length = header.content_length;
        return true;
      }
    }
    return false;
  }
};

// One GET under the https policy.
net::http::Request updater_request(const std::string& url) {
  static const std::string agent = "QuorvelAI-updater/" + std::string(base::kVersion);
  net::http::Request request{.url = url};
  request.transfer = https_transfer();
  request.transfer.user_agent = agent;
  request.transfer.connect_timeout = std::chrono::seconds(30);
  return request;
}

std::string check_timeout_text(std::chrono::milliseconds within) {
  return "the update check did not finish within " + seconds_text(within);
}

// A check from endpoint to endpoint until one answers or the time is up.
struct CheckRun {
  // Tried in order; next is the index of the one to ask after the current one.
  std::vector<std::string> endpoints;
  std::string current_version;
  std::string arch;
  std::chrono::milliseconds within{};
  Clock::time_point deadline;
  ReleaseFound done;
  std::size_t next = 0;
  // Reported as it stands when the list is empty; otherwise each endpoint that fails overwrites
  // it, so the last failure is the one the caller sees.
  std::string last_error = "no update endpoint is configured";
};

// Asks one endpoint and calls itself from the completion callback when that one fails. Each path
// ends either in one call of done or in the next endpoint, which keeps done to a single call per
// check.
void fetch_next(const std::shared_ptr<CheckRun>& run) {
  if (run->next >= run->endpoints.size()) return run->done(std::unexpected(run->last_error));
  // Rounded up so that a remainder of 0.4 ms counts as 1 ms and not as a deadline already reached.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(run->deadline - Clock::now());
  if (left.count() <= 0) return run->done(std::unexpected(check_timeout_text(run->within)));
  const std::string endpoint = run->endpoints[run->next++];
  auto answer = std::make_shared<Answer>();
  auto body = std::make_shared<std::string>();
  net::http::stream_async(
      updater_request(endpoint),
      {.header =
           [answer](const net::http::HeaderLine& h) {
             answer->final_headers_end(h);
             return true;
           },
       .body =
           [answer, body, endpoint](std::string_view bytes) {
             // Tested before appending, so the body never grows past the limit.
             if (body->size() + bytes.size() > kManifestLimit) {
               answer->refusal = "the answer of " + endpoint + " is too large";
               return false;
             }
             body->append(bytes);
             return true;
           }},
      {.total = left}, [run, answer, body](std::expected<void, net::http::StreamFailure> sent) {
        // The transfer was given all the time that was left, so a timeout ends the whole check
        // instead of moving to the next endpoint.
        if (!sent && sent.error().kind == net::http::StreamFailure::Kind::timed_out) {
          return run->done(std::unexpected(check_timeout_text(run->within)));
        }
        if (!sent) {
          run->last_error =
              answer->refusal.empty() ? transfer_error(sent.error()) : answer->refusal;
          return fetch_next(run);
        }
        // An empty optional is a success that means no release is offered; it ends the check
        // without asking the remaining endpoints.
        if (answer->status == 204) return run->done(std::optional<ReleaseInfo>{});
        if (!answer->success()) {
          run->last_error = "the update feed answered " + std::to_string(answer->status);
          return fetch_next(run);
        }
        // The first 2xx answer with a body decides the check: if its manifest cannot be read, that
        // error is the result and no further endpoint is asked.
        run->done(read_release_manifest(*body, run->current_version, run->arch));
      });
}

// A download as far as it has come.
struct DownloadRun {
  UpdateLimits limits;
  DownloadProgress events;
  // Set when the run is created, so connecting and redirects count towards the time limit too.
  Clock::time_point started = Clock::now();
  Answer answer;
  std::uint64_t received = 0;
  std::uint64_t pending = 0;  // received, not yet reported

  // Reports what has gathered since the last event. With nothing pending it is silent, so no
  // zero-length progress goes out.
  void flush() {
    if (pending && events.progress) events.progress(pending);
    pending = 0;
  }

  // Returning false stops the transfer. A length over the cap is refused here, before started is
  // called and before any byte is written; an answer without a length passes and is held to the
  // cap in on_body.
  bool on_header(const net::http::HeaderLine& header) {
    if (!answer.final_headers_end(header) || !answer.success()) return true;
    if (answer.content_length && *answer.content_length > limits.max_download_bytes) {
      answer.refusal = "the update is " + std::to_string(*answer.content_length) +
                       " bytes, more than the " + std::to_string(limits.max_download_bytes) +
                       " bytes allowed";
      return false;
    }
    if (events.started) events.started(answer.content_length);
    return true;
  }

  bool on_body(std::string_view bytes) {
    // The body of a failed answer is not the release.
    if (!answer.success()) return true;
    // Counts the bytes that really arrive, which also covers answers that announced no length. The
    // chunk that would cross the cap is not written.
    if (received + bytes.size() > limits.max_download_bytes) {
      answer.refusal = "the update is larger than the " +
                       std::to_string(limits.max_download_bytes) + " bytes allowed";
      return false;
    }
    if (events.write) {
      auto written =
          events.write({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
      if (!written) {
        answer.refusal = written.error();
        return false;
      }
    }
    // Counted only after the write succeeded, so progress never reports bytes the writer refused.
    received += bytes.size();
    pending += bytes.size();
    // With 16 KiB chunks, each fourth one brings pending to 64 KiB and sends an event; the rest
    // waits for the flush at the end of the download.
    if (pending >= kProgressStep) flush();
    return true;
  }

  bool in_time() {
    // Worked out anew on each call, because the limit changes once the headers give a length:
    // until then the size cap stands in for it.
    const auto limit = download_time_limit(answer.content_length, limits);
    if (Clock::now() - started < limit) return true;
    answer.refusal = "the download did not finish within " + seconds_text(limit);
    return false;
  }
};

}  // namespace

// Accepts exactly three numeric parts, an optional pre-release and optional build metadata, with
// no leading "v" or spaces. The metadata is checked and then dropped.
std::optional<SemVer> parse_semver(std::string_view text) {
  // The metadata is cut off first because it may contain a dash: in "1.2.3+a-b" a search for the
  // dash would otherwise take "b" for a pre-release.
  if (auto plus = text.find('+'); plus != std::string_view::npos) {
    for (std::string_view rest = text.substr(plus + 1);;) {
      auto dot = rest.find('.');
      if (!is_identifier(rest.substr(0, dot))) return std::nullopt;
      if (dot == std::string_view::npos) break;
      rest.remove_prefix(dot + 1);
    }
    text = text.substr(0, plus);
  }
  std::string_view pre;
  if (auto dash = text.find('-'); dash != std::string_view::npos) {
    pre = text.substr(dash + 1);
    text = text.substr(0, dash);
    if (pre.empty()) return std::nullopt;
  }
  SemVer v;
  std::uint64_t* parts[] = {&v.major, &v.minor, &v.patch};
  for (int i = 0; i < 3; ++i) {
    auto dot = text.find('.');
    if ((i < 2) == (dot == std::string_view::npos)) return std::nullopt;
    auto n = numeric(text.substr(0, dot));
    if (!n) return std::nullopt;
    *parts[i] = *n;
    text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  }
  while (!pre.empty()) {
    auto dot = pre.find('.');
    std::string_view id = pre.substr(0, dot);
    if (!is_identifier(id)) return std::nullopt;
    // Numeric identifiers carry no leading zero.
    if (id.find_first_not_of("0123456789") == std::string_view::npos && !numeric(id)) {
      return std::nullopt;
    }
    v.pre.emplace_back(id);
    if (dot == std::string_view::npos) break;
    pre.remove_prefix(dot + 1);
    // Catches a trailing dot as in "1.0.0-rc.", which would otherwise end the loop unnoticed.
    if (pre.empty()) return std::nullopt;
  }
  return v;
}

int compare_semver(const SemVer& a, const SemVer& b) {
  auto cmp = [](std::uint64_t x, std::uint64_t y) { return x < y ? -1 : (x > y ? 1 : 0); };
  if (int c = cmp(a.major, b.major)) return c;
  if (int c = cmp(a.minor, b.minor)) return c;
  if (int c = cmp(a.patch, b.patch)) return c;
  // A release outranks every pre-release of the same version.
  if (a.pre.empty() || b.pre.empty())
    return a.pre.empty() == b.pre.empty() ? 0 : (a.pre.empty() ? 1 : -1);
  // The first differing identifier decides. Numbers compare by value, so rc.2 ranks below rc.10,
  // which a text comparison would reverse.
  for (std::size_t i = 0; i < a.pre.size() && i < b.pre.size(); ++i) {
    auto na = numeric(a.pre[i]);
    auto nb = numeric(b.pre[i]);
    if (na && nb) {
      if (int c = cmp(*na, *nb)) return c;
    } else if (na || nb) {
      return na ? -1 : 1;  // numeric identifiers rank below alphanumeric ones
    } else if (int c = a.pre[i].compare(b.pre[i])) {
      return c < 0 ? -1 : 1;
    }
  }
  // When all shared identifiers are equal, the longer list ranks higher: 1.0.0-rc is below
  // 1.0.0-rc.1.
  return cmp(a.pre.size(), b.pre.size());
}

std::expected<std::optional<ReleaseInfo>, std::string> read_release_manifest(
    std::string_view manifest, std::string_view current_version, std::string_view arch) {
  // With exceptions turned off, malformed text yields a discarded value, which is not an object
  // and so fails the next test.
  const Json doc = Json::parse(manifest, nullptr, false);
  if (!doc.is_object())
    return std::unexpected(std::string("the release manifest is not a JSON object"));
  auto version = doc.find("version");
  if (version == doc.end() || !version->is_string()) {
    return std::unexpected(std::string("the release manifest has no version"));
  }
  const std::string offered = version->get<std::string>();
  auto candidate = parse_semver(offered);
  if (!candidate) {
    return std::unexpected("the release manifest's version " + offered + " is not a valid version");
  }
  auto current = parse_semver(current_version);
  if (!current)
    return std::unexpected("the running version " + std::string(current_version) +
                           " is not a valid version");
  // Decided before the files are looked at, so a manifest that is not newer gives nothing even if
  // it lacks a download for this machine.
  if (compare_semver(*candidate, *current) <= 0) return std::optional<ReleaseInfo>{};

  ReleaseInfo release;
  release.version = offered;
  // Date and notes are optional: a missing one or one of another type is left out without failing
  // the manifest.
  if (auto date = doc.find("date"); date != doc.end() && date->is_string()) {
    release.date = date->get<std::string>();
  }
  if (auto notes = doc.find("notes"); notes != doc.end() && notes->is_string()) {
    release.notes = notes->get<std::string>();
  }
  auto files = doc.find("files");
  if (files == doc.end() || !files->is_object() || !files->contains(arch)) {
    return std::unexpected("the release manifest has no download for " + std::string(arch));
  }
  const Json& file = (*files)[std::string(arch)];
  if (!file.is_object() || !file.contains("url") || !file["url"].is_string() ||
      !file.contains("signature") || !file["signature"].is_string()) {
    return std::unexpected("the release manifest's download for " + std::string(arch) +
                           " needs a url and a signature");
  }
  release.url = file["url"].get<std::string>();
  release.signature = file["signature"].get<std::string>();
  return std::optional<ReleaseInfo>(std::move(release));
}

std::string machine_arch() {
  struct utsname u {};
  // If the call fails, "unknown" is looked up like any other machine name, and a newer manifest
  // without such an entry gives the "no download" error.
  if (uname(&u) != 0) return "unknown";
  return u.machine;
}

// The fixed wait plus the time the size takes at the minimum rate. For 64 MiB and a wait of 30 s
// that is 67108864 * 1000 / 65536 = 1024000 ms, so 1054 s in all.
std::chrono::milliseconds download_time_limit(std::optional<std::uint64_t> length,
                                              const UpdateLimits& limits) {
  const std::uint64_t size = length.value_or(limits.max_download_bytes);
  return limits.wait + std::chrono::milliseconds(size * 1000 / kMinimumDownloadRate);
}

std::string seconds_text(std::chrono::milliseconds bound) {
  // Rounding up keeps a bound below one second from reading "0 s": 500 ms gives "1 s", 30001 ms
  // gives "31 s".
  return std::to_string(std::chrono::ceil<std::chrono::seconds>(bound).count()) + " s";
}

void fetch_release(std::vector<std::string> endpoints, std::string current_version,
                   std::string arch, std::chrono::milliseconds within, ReleaseFound done) {
  auto run = std::make_shared<CheckRun>();
  run->endpoints = std::move(endpoints);
  run->current_version = std::move(current_version);
  run->arch = std::move(arch);
  run->within = within;
  // Fixed once for all endpoints: with 30 s in total, a first endpoint that fails after 12 s
  // leaves 18 s for the others.
  run->deadline = Clock::now() + within;
  run->done = std::move(done);
  // With no endpoints or no time, done runs right here on the caller's thread, before this
  // function returns, so the caller must not hold a lock that done takes.
  fetch_next(run);
}

void download_release(const std::string& url, const UpdateLimits& limits, DownloadProgress events,
                      DownloadDone done) {
  auto run = std::make_shared<DownloadRun>();
  run->limits = limits;
  run->events = std::move(events);
  // Three bounds act together: stall ends a silent connection, keep_going ends one that trickles
  // too slowly, and the handlers enforce the size.
  net::http::stream_async(
      updater_request(url),
      {.header = [run](const net::http::HeaderLine& h) { return run->on_header(h); },
       .body = [run](std::string_view bytes) { return run->on_body(bytes); },
       .keep_going = [run] { return run->in_time(); }},
      {.stall = limits.wait},
      [run, done = std::move(done)](std::expected<void, net::http::StreamFailure> sent) {
        // Reports the last part below the 64 KiB step before done is called, on failure as well,
        // so the progress events add up to the bytes received.
        run->flush();
        // Comes first because a handler that stops the transfer leaves the precise reason here,
        // while the transfer's error would only tell that it was stopped.
        if (!run->answer.refusal.empty()) return done(std::unexpected(run->answer.refusal));
        if (!sent && sent.error().kind == net::http::StreamFailure::Kind::stalled) {
          return done(std::unexpected("the download stalled: nothing arrived for " +
                                      seconds_text(run->limits.wait)));
        }
        if (!sent) return done(std::unexpected(transfer_error(sent.error())));
        // A transfer can complete with an error status; on_body skipped that body, so nothing of
        // it reached the writer.
        if (!run->answer.success()) {
          return done(std::unexpected("Download request failed with status: " +
                                      std::to_string(run->answer.status)));
        }
        done({});
      });
}

std::expected<std::filesystem::path, std::string> running_program_file() {
  std::error_code ec;
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::unexpected("cannot tell the program file: " + ec.message());
  // After an earlier replacement in this run the kernel marks the old inode.
  std::string text = path.string();
  constexpr std::string_view deleted = " (deleted)";
  // Without the suffix the path names the file now standing at the program's place, so a second
  // update in the same run targets the right one.
  if (text.ends_with(deleted)) text.resize(text.size() - deleted.size());
  return std::filesystem::path(text);
}

namespace {

// Names the step that failed and adds the system's message, as in "failed to install the update:
// cannot write the new program: No space left on device".
std::string install_failure_text(const platform::ReplaceFailure& failure) {
  std::string_view step;
  switch (failure.step) {
    case platform::ReplaceStep::create:
      step = "cannot create a file beside the program";
      break;
    case platform::ReplaceStep::mode:
      step = "cannot set the program's mode";
      break;
    case platform::ReplaceStep::write:
      step = "cannot write the new program";
      break;
    case platform::ReplaceStep::flush:
      step = "cannot flush the new program";
      break;
    case platform::ReplaceStep::close:
      step = "cannot close the new program";
      break;
    case platform::ReplaceStep::rename:
      step = "cannot replace the program file";
      break;
  }
  return "failed to install the update: " + std::string(step) + ": " + failure.error.message();
}

}  // namespace

// The file goes beside the target because a rename replaces a file in one step only within one
// file system. For a target "app" the name starts with ".app.update-".
std::expected<platform::TemporaryFile, std::string> create_update_file(
    const std::filesystem::path& target) {
  // Built by appending: g++ 12 at -O3 misreads `"." + std::string` as an overlapping copy.
  std::string hidden = ".";
  hidden += target.filename().string();
  hidden += ".update-";
  auto file = platform::TemporaryFile::create_beside(target, hidden);
  if (!file) {
    return std::unexpected(install_failure_text({platform::ReplaceStep::create, file.error()}));
  }
  return std::move(*file);
}

// The error has the form DownloadProgress::write returns, so a writer can pass it on and on_body
// makes it the text that ends the download.
std::expected<void, std::string> write_update_file(platform::TemporaryFile& file,
                                                   std::span<const std::uint8_t> bytes) {
  if (auto written = file.write_all(bytes); !written) {
    return std::unexpected(install_failure_text({platform::ReplaceStep::write, written.error()}));
  }
  return {};
}

// Takes the file by value: the caller gives it up whether or not the replacement succeeds, and a
// new attempt needs a new file.
std::expected<void, std::string> replace_program_file(const std::filesystem::path& target,
                                                      platform::TemporaryFile file) {
  // The new program keeps the old one's mode.
  const auto facts = platform::file_facts(target);
  // If the old program's mode cannot be read, 0755 is used so that the new file can still be
  // executed.
  auto replaced = std::move(file).rename_over(target, facts ? facts->mode : 0755u);
  if (!replaced) return std::unexpected(install_failure_text(replaced.error()));
  return {};
}

}  // namespace quorvel::framework::services
