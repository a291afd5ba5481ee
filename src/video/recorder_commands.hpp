#pragma once
#include "base/command.hpp"

namespace quorvel {

// The commands of the native screen recorder.
CommandTable screen_commands() noexcept;

}  // namespace quorvel
