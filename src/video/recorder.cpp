#include "video/recorder.hpp"

namespace quorvel {

VideoRecorder VideoRecorder::create() { return VideoRecorder(); }

}  // namespace quorvel
