#pragma once
#include "base/command.hpp"

namespace quorvel {

// The audio recording commands: devices, folders and file names, and the recording itself.
CommandTable audio_commands() noexcept;

}  // namespace quorvel
