#pragma once
#include "app/dispatcher.hpp"

namespace quorvel::audio {

// Registers the twenty audio recording commands with the dispatcher.
void register_audio_commands(app::CommandTable& table);

}  // namespace quorvel::audio
