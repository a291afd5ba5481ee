#pragma once
// Every command the application serves: each subsystem's table and the app's own.
#include "app/dispatcher.hpp"

namespace quorvel::app {

// Collected on first use, which start-up makes before the window exists, so that a name stated
// twice stops the program before any call is served.
const CommandSet& app_commands();

}  // namespace quorvel::app
