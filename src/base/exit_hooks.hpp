#pragma once
// Work that must run when the window closes or the process is asked to stop (finishing a
// recording's files, flushing logs). Each hook should bound its own wait.
#include <functional>

namespace quorvel::base {

void add_exit_hook(std::function<void()> hook);

// Runs every hook once, most recently added first; later calls do nothing.
void run_exit_hooks();

}  // namespace quorvel::base
