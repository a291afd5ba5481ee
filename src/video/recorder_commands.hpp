#pragma once
#include "base/command.hpp"

namespace quorvel::video {

// The commands of the native screen recorder.
base::CommandTable screen_commands() noexcept;

}  // namespace quorvel::video
