#pragma once
#include "app/dispatcher.hpp"

namespace quorvel::video {

// Registers the seven commands of the native screen recorder.
void register_screen_commands(app::CommandTable& table);

}  // namespace quorvel::video
