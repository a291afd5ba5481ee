#pragma once
// The audio recorder's error kinds and their fixed texts. Only the display text ever leaves the
// recorder: operations fail with std::expected<T, std::string> holding that text, or a text
// passed up unchanged from the capture, the WAV writer or the operating system.
#include <string>
#include <string_view>

namespace quorvel::audio {

enum class AudioRecorderErrorKind {
  NoDevices,
  StreamCreationFailed,
  RecordingStartFailed,
  RecordingStopFailed,
  FileSaveFailed,
  DeviceNotFound,
  PermissionDenied,
  DirectoryCreationFailed,
  InvalidPath,
  PathNotWritable,
};

struct AudioRecorderError {
  AudioRecorderErrorKind kind;
  std::string detail;  // empty for the two kinds without one

  std::string message() const;
};

// The display text of `kind` with `detail` right after its fixed prefix.
std::string audio_error_text(AudioRecorderErrorKind kind, std::string_view detail = {});

}  // namespace quorvel::audio
