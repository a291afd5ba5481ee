/*
 * Turns a recorder error kind into its display text: either a fixed sentence or a fixed prefix
 * with the caller's detail directly after it. AudioRecorderError::message() passes its own two
 * fields through the same function, so a stored error and a directly built text read alike.
 */
#include "audio/error.hpp"

namespace quorvel::audio {

std::string audio_error_text(AudioRecorderErrorKind kind, std::string_view detail) {
  const auto with = [&](std::string_view prefix) {
    return std::string(prefix) + std::string(detail);
  };
  switch (kind) {
    case AudioRecorderErrorKind::NoDevices:
      return "No audio devices found";
    case AudioRecorderErrorKind::StreamCreationFailed:
      return with("Failed to create audio stream: ");
    case AudioRecorderErrorKind::RecordingStartFailed:
      return with("Failed to start recording: ");
    case AudioRecorderErrorKind::RecordingStopFailed:
      return with("Failed to stop recording: ");
    case AudioRecorderErrorKind::FileSaveFailed:
      return with("Failed to save audio file: ");
    case AudioRecorderErrorKind::DeviceNotFound:
      return with("Audio device not found: ");
    case AudioRecorderErrorKind::PermissionDenied:
      return "Permission denied for audio access";
    case AudioRecorderErrorKind::DirectoryCreationFailed:
      return with("Failed to create directory: ");
    case AudioRecorderErrorKind::InvalidPath:
      return with("Invalid path: ");
    case AudioRecorderErrorKind::PathNotWritable:
      return with("Path not writable: ");
  }
  // Reached only by a value outside the enumerators, since each case above returns; the detail
  // then stands alone, without a prefix.
  return std::string(detail);
}

std::string AudioRecorderError::message() const {
  return audio_error_text(kind, detail);
}

}  // namespace quorvel::audio
