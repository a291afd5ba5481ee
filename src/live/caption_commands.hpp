#pragma once
#include "lib/dispatcher.hpp"

namespace quorvel {

// Registers the six caption commands with the dispatcher.
void register_caption_commands(CommandTable& table);

}  // namespace quorvel
