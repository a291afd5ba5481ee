#pragma once
#include "base/command.hpp"

namespace quorvel::live {

// The live-caption commands.
base::CommandTable caption_commands() noexcept;

}  // namespace quorvel::live
