#pragma once
#include "base/command.hpp"

namespace quorvel::video {

// The media commands: the chunked and dialog video saves, the video download, combine, and the two
// combine-and-upload flows.
base::CommandTable media_commands() noexcept;

}  // namespace quorvel::video
