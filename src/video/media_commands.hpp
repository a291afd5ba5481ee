#pragma once
#include "app/dispatcher.hpp"

namespace quorvel::video {

// Registers the media commands: the chunked and dialog video saves, combine, the two
// combine-and-upload flows, and the screen recorder's commands.
void register_media_commands(app::CommandTable& table);

}  // namespace quorvel::video
