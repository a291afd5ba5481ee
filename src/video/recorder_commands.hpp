#pragma once
#include "app/dispatcher.hpp"

namespace quorvel {

// Registers the seven commands of the native screen recorder.
void register_screen_commands(CommandTable& table);

}  // namespace quorvel
