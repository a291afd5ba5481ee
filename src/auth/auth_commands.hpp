#pragma once
#include "base/command.hpp"

namespace quorvel::auth {

// The account commands: the tokens the page hands over, their headers, refresh and sign-out.
base::CommandTable auth_commands() noexcept;

}  // namespace quorvel::auth
