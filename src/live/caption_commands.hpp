#pragma once
#include "app/dispatcher.hpp"

namespace quorvel {

// Registers the six caption commands with the dispatcher.
void register_caption_commands(CommandTable& table);

}  // namespace quorvel
