#pragma once
#include "app/dispatcher.hpp"

namespace quorvel {

// Registers the twenty audio recording commands with the dispatcher.
void register_audio_commands(CommandTable& table);

}  // namespace quorvel
