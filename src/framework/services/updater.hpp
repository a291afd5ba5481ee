#pragma once
// Updates of the program file: the release manifest, the version rule (strictly newer than the
// running version), the download with its progress and its bounds (time and size), written to
// a file beside the program, and the atomic replacement of the program by that file.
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
#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config.hpp"
#include "platform/files.hpp"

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

// How long the updater waits on the feed, and how much it takes from it.
struct UpdateLimits {
  // A check ends within this time; a download ends once nothing has arrived for this long, and
  // once it has run for this plus the time its size takes at kMinimumDownloadRate.
  std::chrono::milliseconds wait{std::chrono::seconds(30)};
  // A download announced or received larger than this is refused.
  std::uint64_t max_download_bytes = kDefaultMaxDownloadBytes;
};

// The slowest download, in bytes per second, that is given time to finish.
inline constexpr std::uint64_t kMinimumDownloadRate = 64 * 1024;

// How long a download of `length` bytes (the cap while its length is unknown) may take.
std::chrono::milliseconds download_time_limit(std::optional<std::uint64_t> length,
                                              const UpdateLimits& limits);

// "30 s": a bound as the updater's texts name it, in whole seconds rounded up.
std::string seconds_text(std::chrono::milliseconds bound);

using ReleaseFound = std::function<void(std::expected<std::optional<ReleaseInfo>, std::string>)>;

// Fetches the manifest from the first endpoint that answers, all of them within `within`, on the
// network client's own thread; `done` runs there once, with nothing when none offers a newer
// release.
void fetch_release(std::vector<std::string> endpoints, std::string current_version,
                   std::string arch, std::chrono::milliseconds within, ReleaseFound done);

struct DownloadProgress {
  // Once, when the answer's headers are in: its length when it gave one.
  std::function<void(std::optional<std::uint64_t> content_length)> started;
  // For every run of bytes received; the lengths add up to the body's size.
  std::function<void(std::uint64_t chunk_length)> progress;
  // Takes the body's bytes in order as they arrive; a failure's text ends the download.
  std::function<std::expected<void, std::string>(std::span<const std::uint8_t>)> write;
};

using DownloadDone = std::function<void(std::expected<void, std::string>)>;

// Downloads `url` into `events.write` within `limits`, on the network client's own thread;
// `done` runs there once the body is complete or the download has failed.
void download_release(const std::string& url, const UpdateLimits& limits, DownloadProgress events,
                      DownloadDone done);

// The program file of this process.
[[nodiscard]] std::expected<std::filesystem::path, std::string> running_program_file();

// A private file beside `target` that a new program is written to before it replaces it.
[[nodiscard]] std::expected<platform::TemporaryFile, std::string> create_update_file(
    const std::filesystem::path& target);

// Appends `bytes` to the new program.
[[nodiscard]] std::expected<void, std::string> write_update_file(
    platform::TemporaryFile& file, std::span<const std::uint8_t> bytes);

// Renames the complete new program over `target` in one step, keeping its mode, so that the
// program file is always either the old or the new one.
[[nodiscard]] std::expected<void, std::string> replace_program_file(
    const std::filesystem::path& target, platform::TemporaryFile file);

}  // namespace quorvel::framework::services
