#pragma once
#include "app/dispatcher.hpp"

namespace quorvel::live {

// Registers the six caption commands with the dispatcher.
void register_caption_commands(app::CommandTable& table);

}  // namespace quorvel::live
