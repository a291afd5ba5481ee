#pragma once
// Where the media work finds FFmpeg and writes its files, and the rules for the names the page
// hands in.
#include <chrono>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::video {

inline constexpr std::string_view kAppFolder = "QuorvelAI";
inline constexpr std::string_view kRecordingsFolder = "Recordings";
// The development tree under the working directory of a source checkout.
inline constexpr std::string_view kDevelopmentFolder = "src";

// One bundled FFmpeg location: its base folder's label and the line printed when it is taken.
struct FfmpegCandidate {
  std::string label;
  std::string found_line;  // "{}" stands for the path
};

// The five bundled locations in the order they are tested: development, app directory, parent
// directory, target, project root.
const std::vector<FfmpegCandidate>& ffmpeg_candidates();

enum class PathStyle { windows, posix };

// The bundled program under one base folder: "binaries\windows\ffmpeg.exe" on Windows,
// "binaries/linux/ffmpeg" here. Pure text work, so the Windows form is testable anywhere.
std::string bundled_ffmpeg_path(PathStyle style, std::string_view base);

// The FFmpeg program for combine and mix: the bundled candidates, then the search path.
[[nodiscard]] std::expected<std::filesystem::path, std::string> find_ffmpeg_binary();

// ffprobe beside the FFmpeg in use, else from the search path.
std::optional<std::filesystem::path> find_ffprobe_binary(const std::filesystem::path& ffmpeg);

// Downloads/QuorvelAI/Recordings, created when missing; refused when its links lead outside the
// user's folders.
[[nodiscard]] std::expected<std::filesystem::path, std::string> media_recordings_dir();

// A name from the page must be one plain file name: no folder part, not "." or "..", not empty.
[[nodiscard]] std::expected<void, std::string> check_plain_file_name(std::string_view name);

// A name from outside made fit to propose as one file name: "/" (no folder part) and control
// characters become "_", white space at both ends goes, and at most 200 bytes of whole UTF-8
// characters stay; a name left empty, "." or ".." becomes `fallback`.
std::string safe_file_name(std::string_view name, std::string_view fallback);

// A hidden name beside `target` that no other write picks: ".{name}.{tag}.part", the tag 16
// random hex digits.
std::filesystem::path temporary_beside(const std::filesystem::path& target);
// Where the tags come from; tests put in one that answers a known tag. Nothing: random.
void set_temporary_tag_source(std::function<std::string()> source);

// A file about to be replaced by a rename: refused (platform::link_refused_text) when its name
// is a link or a regular file with a second hard link, as a write through it would be.
[[nodiscard]] std::expected<void, std::string> check_replaceable(const std::filesystem::path& path);

// `folder`/`name`, with `default_extension` added when the name has none (a leading dot does
// not count as one). Refuses names that are not plain file names.
[[nodiscard]] std::expected<std::filesystem::path, std::string> file_in_folder(
    const std::filesystem::path& folder, std::string_view name, std::string_view default_extension);

// "mixed-%Y-%m-%d_%H-%M-%S.wav" for the local time `at`.
std::string mix_file_name(std::chrono::system_clock::time_point at);

// Creates an empty, new mix file in `folder` and answers its path: the plain time-stamped name,
// or the same with "-2", "-3", ... when a mix of the same second already holds that name.
[[nodiscard]] std::expected<std::filesystem::path, std::string> reserve_mix_file(
    const std::filesystem::path& folder, std::chrono::system_clock::time_point at);

// An input path as FFmpeg must receive it to read it as a local file: a relative path gets
// "./" in front, so that neither a leading "-" (an option) nor "name:" (a protocol) applies.
std::string as_local_input(std::string_view path);

// True when `file` is a regular file whose real location lies inside `folder`.
bool lies_inside(const std::filesystem::path& file, const std::filesystem::path& folder);

// True when both name the same existing file, however spelled.
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b);

// The path as text for answers and messages.
std::string path_text(const std::filesystem::path& p);

// The system's text for an errno value.
std::string system_error_text(int err);

}  // namespace quorvel::video
