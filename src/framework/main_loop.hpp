#pragma once
// Work handed to the toolkit's main thread from any thread.
#include <functional>

namespace quorvel::framework {

// Queues `task` on the default main context from any thread. Always queued, never run in
// place: a thread that finds the context unowned must not end up doing toolkit work itself.
void post_to_main(std::function<void()> task);

}  // namespace quorvel::framework
