#pragma once
// Where audio recordings go when the caller names no folder, the check that a folder can be
// written, and the file names of new recordings.
#include <chrono>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel::audio {

// Downloads (else Documents) / QuorvelAI / Recordings; "./recordings" when neither is known.
std::filesystem::path recordings_directory_from(
    const std::optional<std::filesystem::path>& downloads,
    const std::optional<std::filesystem::path>& documents);
// The same for the current user's folders. Creates nothing.
std::filesystem::path recordings_directory();

// Creates the folder when it cannot be read, then proves it writable with a probe file of a
// fresh name (platform::probe_writable_folder).
[[nodiscard]] std::expected<void, std::string> ensure_writable_directory(
    const std::filesystem::path& folder);

// Where a path from the page may lead: the resolved path, or the refusal's text.
using PathRule =
    std::function<std::expected<std::filesystem::path, std::string>(std::string_view path)>;

// An absolute path unchanged, a relative one joined onto the recordings folder; the result must
// pass the user-path rule (links resolved) before anything is created, then both the
// recordings folder (for a relative path) and the result's parent are checked. Refuses with
// "forbidden path: {path}".
[[nodiscard]] std::expected<std::filesystem::path, std::string> prepare_output_path(
    std::string_view path);
[[nodiscard]] std::expected<std::filesystem::path, std::string> prepare_output_path_in(
    std::string_view path, const std::filesystem::path& recordings, const PathRule& rule);

// The recordings folder (checked, created when missing) joined with a new file name. The
// current user's folder must lie inside the user's folders once its links are resolved.
[[nodiscard]] std::expected<std::filesystem::path, std::string> default_recording_path(
    std::string_view format);
[[nodiscard]] std::expected<std::filesystem::path, std::string> default_recording_path_in(
    std::string_view format, const std::filesystem::path& recordings);

// "recording_" + the UTC time as %Y-%m-%d_%H-%M-%S + "." + the format lower-cased.
std::string recording_file_name(std::string_view format);
std::string recording_file_name_at(std::string_view format,
                                   std::chrono::system_clock::time_point when);

}  // namespace quorvel::audio
