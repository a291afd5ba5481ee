#pragma once
#include "app/dispatcher.hpp"

namespace quorvel::auth {

// Registers the six account commands with the dispatcher.
void register_auth_commands(app::CommandTable& table);

}  // namespace quorvel::auth
