#pragma once
// The worker pool that runs every command body and background upload. It is sized generously:
// recorder commands may block a worker for seconds and must not starve the others.
#include <functional>

namespace quorvel::base::runtime {

// Queues `task` on the pool; never blocks the caller. A panic inside runs the panic hook and
// the worker goes on.
void spawn(std::function<void()> task);

// Runs `task` on a thread of its own, for long background work such as uploads.
void spawn_detached(std::function<void()> task);

// Worker count of the pool.
unsigned worker_count();

}  // namespace quorvel::base::runtime
