#pragma once
// The calling thread's stack as report frames, outermost call first.
#include "base/json.hpp"

namespace quorvel::telemetry {

// {"frames": [{"instruction_addr": "0x...", "package": ..., "function": ...}, ...]}; `skip`
// leaves out that many innermost frames (the reporting code itself).
base::Json capture_stack_trace(int skip = 0);

}  // namespace quorvel::telemetry
