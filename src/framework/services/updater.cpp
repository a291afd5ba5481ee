#include "framework/services/updater.hpp"

#include <sys/utsname.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

#include "base/json.hpp"
#include "base/version.hpp"
#include "framework/services/https.hpp"
#include "platform/files.hpp"

namespace quorvel::framework::services {
using namespace quorvel::base;
namespace {

constexpr std::size_t kManifestLimit = 1 << 20;
constexpr std::uint64_t kProgressStep = 64 * 1024;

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
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-')) return false;
  }
  return true;
}

std::string system_error_text(int err) {
  return std::error_code(err, std::generic_category()).message();
}

struct Transfer {
  long status = 0;
  std::optional<std::uint64_t> content_length;
  bool headers_done = false;
  const DownloadProgress* events = nullptr;
  std::vector<std::uint8_t> body;
  std::size_t limit = 0;  // 0: none
  std::uint64_t pending = 0;
  bool too_large = false;

  void flush() {
    if (pending && events && events->progress) events->progress(pending);
    pending = 0;
  }

  bool on_header(const net::http::HeaderLine& header) {
    const std::string_view line = header.text;
    if (auto status_line = net::http::parse_status_line(line)) {
      status = status_line->status;
      content_length.reset();
      headers_done = false;
    } else if (line == "\r\n" || line == "\n") {
      const bool final_answer = status < 300 || status >= 400;
      if (final_answer && !headers_done) {
        headers_done = true;
        content_length = header.content_length;
        if (status >= 200 && status < 300 && events && events->started) {
          events->started(content_length);
        }
      }
    }
    return true;
  }

  bool on_body(std::string_view bytes) {
    const std::size_t n = bytes.size();
    if (limit && body.size() + n > limit) {
      too_large = true;
      return false;
    }
    body.insert(body.end(), bytes.begin(), bytes.end());
    if (status >= 200 && status < 300) {
      pending += n;
      if (pending >= kProgressStep) flush();
    }
    return true;
  }
};

// One GET under the https policy; the body when the answer is 2xx.
[[nodiscard]] std::expected<Transfer, std::string> get(const std::string& url,
                                                       const DownloadProgress* events,
                                                       std::size_t limit) {
  Transfer t;
  t.events = events;
  t.limit = limit;
  static const std::string agent = "QuorvelAI-updater/" + std::string(base::kVersion);
  net::http::Request request{.url = url};
  request.transfer = https_transfer();
  request.transfer.user_agent = agent;
  request.transfer.connect_timeout = std::chrono::seconds(30);
  const auto sent = net::http::stream(
      request, {.header = [&t](const net::http::HeaderLine& h) { return t.on_header(h); },
                .body = [&t](std::string_view bytes) { return t.on_body(bytes); }});
  t.flush();
  std::string failure;
  if (t.too_large) {
    failure = "the answer of " + url + " is too large";
  } else if (!sent) {
    failure = transfer_error(sent.error());
  }
  if (!failure.empty()) return std::unexpected(failure);
  return t;
}

}  // namespace

std::optional<SemVer> parse_semver(std::string_view text) {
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
  return cmp(a.pre.size(), b.pre.size());
}

std::expected<std::optional<ReleaseInfo>, std::string> read_release_manifest(
    std::string_view manifest, std::string_view current_version, std::string_view arch) {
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
  if (compare_semver(*candidate, *current) <= 0) return std::optional<ReleaseInfo>{};

  ReleaseInfo release;
  release.version = offered;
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
  if (uname(&u) != 0) return "unknown";
  return u.machine;
}

std::expected<std::optional<ReleaseInfo>, std::string> fetch_release(
    const std::vector<std::string>& endpoints, std::string_view current_version,
    std::string_view arch) {
  std::string last_error = "no update endpoint is configured";
  for (const auto& endpoint : endpoints) {
    auto answer = get(endpoint, nullptr, kManifestLimit);
    if (!answer) {
      last_error = answer.error();
      continue;
    }
    if (answer->status == 204) return std::optional<ReleaseInfo>{};
    if (answer->status < 200 || answer->status >= 300) {
      last_error = "the update feed answered " + std::to_string(answer->status);
      continue;
    }
    const std::string text(answer->body.begin(), answer->body.end());
    return read_release_manifest(text, current_version, arch);
  }
  return std::unexpected(last_error);
}

std::expected<std::vector<std::uint8_t>, std::string> download_release(
    const std::string& url, const DownloadProgress& events) {
  auto answer = get(url, &events, 0);
  if (!answer) return std::unexpected(answer.error());
  if (answer->status < 200 || answer->status >= 300) {
    return std::unexpected("Download request failed with status: " +
                           std::to_string(answer->status));
  }
  return std::move(answer->body);
}

std::expected<std::filesystem::path, std::string> running_program_file() {
  std::error_code ec;
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::unexpected("cannot tell the program file: " + ec.message());
  // After an earlier replacement in this run the kernel marks the old inode.
  std::string text = path.string();
  constexpr std::string_view deleted = " (deleted)";
  if (text.ends_with(deleted)) text.resize(text.size() - deleted.size());
  return std::filesystem::path(text);
}

std::expected<void, std::string> replace_program_file(const std::filesystem::path& target,
                                                      std::span<const std::uint8_t> bytes) {
  // Built by appending: g++ 12 at -O3 misreads `"." + std::string` as an overlapping copy.
  std::string hidden = ".";
  hidden += target.filename().string();
  hidden += ".update-";
  // The new program keeps the old one's mode.
  const auto facts = platform::file_facts(target);
  auto replaced =
      platform::replace_file_atomically(target, bytes, hidden, facts ? facts->mode : 0755u);
  if (replaced) return {};
  std::string_view step;
  switch (replaced.error().step) {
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
  return std::unexpected("failed to install the update: " + std::string(step) + ": " +
                         system_error_text(replaced.error().error.value()));
}

}  // namespace quorvel::framework::services
