#include "audio/recorder.hpp"

namespace quorvel {

std::expected<AudioRecorder, std::string> AudioRecorder::create() { return AudioRecorder(); }

}  // namespace quorvel
