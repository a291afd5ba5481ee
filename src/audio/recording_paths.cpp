/*
 * Chooses where recordings are stored, names them, and makes sure their folders exist and can be
 * written. The public functions without a suffix supply the current user's folders, the path rule
 * or the clock, and pass them to the "_from", "_in" and "_at" versions, which take these as
 * parameters. In both path functions the check against the user's folders comes before any folder
 * is created, so a refused path leaves nothing behind on disk.
 */
#include "audio/recording_paths.hpp"

#include <ctime>
#include <system_error>

#include "audio/error.hpp"
#include "audio/text.hpp"
#include "base/text.hpp"
#include "platform/files.hpp"
#include "platform/folders.hpp"
#include "platform/user_paths.hpp"

namespace quorvel::audio {
namespace {

using Kind = AudioRecorderErrorKind;

std::string text_of(const std::filesystem::path& p) {
  return base::lossy_utf8(p.native());
}

// The parent folder as the recorder reads paths: none for a root or an empty path.
std::optional<std::filesystem::path> parent_of(const std::filesystem::path& p) {
  // No value means there is no parent to check, while an empty path means the current folder: "/"
  // gives none, "take.wav" gives an empty path, "a/b/" gives "a".
  if (p.empty() || p == p.root_path()) return std::nullopt;
  std::filesystem::path trimmed = p;
  // "a/b/" names b: its parent is a.
  if (!trimmed.has_filename()) trimmed = trimmed.parent_path();
  if (trimmed.empty() || trimmed == trimmed.root_path()) return std::nullopt;
  return trimmed.parent_path();
}

}  // namespace

std::filesystem::path recordings_directory_from(
    const std::optional<std::filesystem::path>& downloads,
    const std::optional<std::filesystem::path>& documents) {
  // Documents is only a fallback; when both folders are known, Downloads wins.
  const auto& base = downloads ? downloads : documents;
  if (!base) return "./recordings";
  return *base / "QuorvelAI" / "Recordings";
}

std::filesystem::path recordings_directory() {
  return recordings_directory_from(platform::downloads_dir(), platform::documents_dir());
}

std::expected<void, std::string> ensure_writable_directory(const std::filesystem::path& folder) {
  std::error_code ec;
  const auto status = std::filesystem::status(folder, ec);
  // A status that cannot be read is treated like a missing folder: creation is tried, and its
  // error is the one reported. create_directories also makes missing parents.
  if (ec || !std::filesystem::exists(status)) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) {
      return std::unexpected(audio_error_text(
          Kind::DirectoryCreationFailed,
          "Failed to create directory " + text_of(folder) + ": " + made.message()));
    }
  } else if (!std::filesystem::is_directory(status)) {
    return std::unexpected(
        audio_error_text(Kind::InvalidPath, "Path is not a directory: " + text_of(folder)));
  }
  // Both branches meet here. The folder must be a directory by now, or the probe below would fail
  // with a less helpful text.
  if (!std::filesystem::is_directory(folder, ec)) {
    return std::unexpected(
        audio_error_text(Kind::InvalidPath, "Path is not a directory: " + text_of(folder)));
  }
  if (auto probed = platform::probe_writable_folder(folder); !probed) {
    return std::unexpected(
        audio_error_text(Kind::PathNotWritable,
                         "Directory is not writable: " + text_of(folder) + " - " + probed.error()));
  }
  return {};
}

std::expected<std::filesystem::path, std::string> prepare_output_path_in(
    std::string_view path, const std::filesystem::path& recordings, const PathRule& rule) {
  const std::filesystem::path given(path);
  // Joining comes before the rule, so "../x.wav" is judged by where it leads from the recordings
  // folder, not from the current one.
  const bool relative = !given.is_absolute();
  // Judged before any folder is made, on the path as the file system will follow it.
  auto checked = rule((relative ? recordings / given : given).native());
  // The rule's own reason is dropped; the caller sees only the path it gave.
  if (!checked) return std::unexpected(platform::forbidden_path(path));
  std::filesystem::path result = *checked;
  // For "a/take.wav" both the recordings folder and its subfolder "a" are checked, the outer one
  // first.
  if (relative) {
    if (auto ok = ensure_writable_directory(recordings); !ok) return std::unexpected(ok.error());
  }
  if (auto parent = parent_of(result)) {
    // Works on the parent of the resolved path. An empty parent is passed as ".", since an empty
    // path names no directory.
    if (auto ok = ensure_writable_directory(parent->empty() ? "." : *parent); !ok) {
      return std::unexpected(ok.error());
    }
  }
  return result;
}

std::expected<std::filesystem::path, std::string> prepare_output_path(std::string_view path) {
  return prepare_output_path_in(path, recordings_directory(), platform::check_user_path);
}

// Applies no user-folder rule of its own; the caller must have judged `recordings`, as
// default_recording_path does.
std::expected<std::filesystem::path, std::string> default_recording_path_in(
    std::string_view format, const std::filesystem::path& recordings) {
  if (auto ok = ensure_writable_directory(recordings); !ok) return std::unexpected(ok.error());
  return recordings / recording_file_name(format);
}

std::expected<std::filesystem::path, std::string> default_recording_path(std::string_view format) {
  const std::filesystem::path recordings = recordings_directory();
  // A link planted at Downloads/QuorvelAI must not carry recordings out of the user's folders.
  // The relative last resort has no user folder to be judged by.
  if (recordings.is_absolute()) {
    if (auto inside = platform::check_recordings_folder(recordings); !inside) {
      return std::unexpected(audio_error_text(Kind::InvalidPath, inside.error()));
    }
  }
  return default_recording_path_in(format, recordings);
}

std::string recording_file_name_at(std::string_view format,
                                   std::chrono::system_clock::time_point when) {
  // Names have a resolution of one second, so two calls within the same second give the same name.
  // With "WAV", the Unix epoch gives "recording_1970-01-01_00-00-00.wav".
  const std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  // The reentrant form fills a local struct, so threads naming files at the same time do not share
  // a buffer.
  gmtime_r(&t, &utc);
  char stamp[64];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &utc);
  return "recording_" + std::string(stamp) + "." + audio::text::to_lower(format);
}

std::string recording_file_name(std::string_view format) {
  return recording_file_name_at(format, std::chrono::system_clock::now());
}

}  // namespace quorvel::audio
