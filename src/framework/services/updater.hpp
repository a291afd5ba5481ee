#pragma once
// Updates of the program file: the release manifest, the version rule (strictly newer than the
// running version), the download with its progress, and the atomic replacement of the program.
//
// Release manifest (the Linux feed; one JSON object):
//   {
//     "version": "2.0.1",                       semantic version of the release
//     "date": "2025-06-01T12:00:00Z",           optional, RFC 3339
//     "notes": "What changed",                  optional
//     "files": {
//       "x86_64": {                             machine name as uname(2) reports it
//         "url": "https://…/quorvel-ai",        the new program file itself (https only)
//         "signature": "…"                      the minisign signature file of it, Base64
//       }
//     }
//   }
// An answer 204 No Content means no release is offered.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::framework::services {

struct SemVer {
  std::uint64_t major = 0, minor = 0, patch = 0;
  std::vector<std::string> pre;  // dot-separated pre-release identifiers
};

std::optional<SemVer> parse_semver(std::string_view text);
// Negative, zero or positive as a < b, a == b, a > b (build metadata is ignored).
int compare_semver(const SemVer& a, const SemVer& b);

struct ReleaseInfo {
  std::string version;
  std::optional<std::string> date;
  std::string notes;
  std::string url;
  std::string signature;
};

// The release the manifest offers to a program of `current_version` on `arch`: nothing when it
// is not strictly newer.
[[nodiscard]] std::expected<std::optional<ReleaseInfo>, std::string> read_release_manifest(
    std::string_view manifest, std::string_view current_version, std::string_view arch);

// The machine name the manifest is keyed by ("x86_64", "aarch64").
std::string machine_arch();

// Fetches the manifest from the first endpoint that answers; nothing when none offers a
// newer release.
[[nodiscard]] std::expected<std::optional<ReleaseInfo>, std::string> fetch_release(
    const std::vector<std::string>& endpoints, std::string_view current_version,
    std::string_view arch);

struct DownloadProgress {
  // Once, when the answer's headers are in: its length when it gave one.
  std::function<void(std::optional<std::uint64_t> content_length)> started;
  // For every run of bytes received; the lengths add up to the body's size.
  std::function<void(std::uint64_t chunk_length)> progress;
};

[[nodiscard]] std::expected<std::vector<std::uint8_t>, std::string> download_release(
    const std::string& url, const DownloadProgress& events);

// The program file of this process.
[[nodiscard]] std::expected<std::filesystem::path, std::string> running_program_file();

// Writes `bytes` beside `target` and renames them over it in one step, keeping its mode, so
// that the program file is always either the old or the new one.
[[nodiscard]] std::expected<void, std::string> replace_program_file(
    const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

}  // namespace quorvel::framework::services
