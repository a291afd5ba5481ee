#pragma once
#include "base/command.hpp"

namespace quorvel {

// The account commands: the tokens the page hands over, their headers, refresh and sign-out.
CommandTable auth_commands() noexcept;

}  // namespace quorvel
