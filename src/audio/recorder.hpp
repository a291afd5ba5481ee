#pragma once
// The audio recorder: the default microphone and the system sound into two WAV files.
#include <expected>
#include <string>

namespace quorvel {

class AudioRecorder {
 public:
  static std::expected<AudioRecorder, std::string> create();
};

}  // namespace quorvel
