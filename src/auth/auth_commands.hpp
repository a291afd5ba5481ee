#pragma once
#include "app/dispatcher.hpp"

namespace quorvel {

// Registers the six account commands with the dispatcher.
void register_auth_commands(CommandTable& table);

}  // namespace quorvel
