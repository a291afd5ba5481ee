#pragma once
// Feeds what the platform libraries log through GLib into our own log subscriber, with the
// same filter and outputs as the program's events (target: the library's log domain).
namespace quorvel::framework {

// Call once, right after init_logging.
void route_platform_logs();

}  // namespace quorvel::framework
