#pragma once
#include "base/command.hpp"

namespace quorvel {

// The live-caption commands.
CommandTable caption_commands() noexcept;

}  // namespace quorvel
