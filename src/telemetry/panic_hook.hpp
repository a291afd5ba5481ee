#pragma once
// The program's own panic hook: it runs the hook it replaces first, waits (at most two
// seconds) for the panic's report to go out, then writes the panic to standard error.
#include <cstdio>

#include "base/panic.hpp"

namespace quorvel::telemetry {

// The hook to install, owning `previous`. Lines go to `out` (standard error by default).
base::PanicHook panic_hook(base::PanicHook previous, std::FILE* out = stderr);

// "PANIC CAUGHT: ...", "Location: ..." and, for a text payload, "Message: ...".
std::string panic_lines(const base::PanicInfo& info);

}  // namespace quorvel::telemetry
