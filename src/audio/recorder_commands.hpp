#pragma once
#include "base/command.hpp"

namespace quorvel::audio {

// The audio recording commands: devices, folders and file names, and the recording itself.
base::CommandTable audio_commands() noexcept;

}  // namespace quorvel::audio
