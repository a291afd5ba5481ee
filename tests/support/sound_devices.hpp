#pragma once
// The test sound server's modules and streams, looked up through pactl.
#include <string>

namespace quorvel::test {

// The index of the loaded module whose arguments hold `args` (empty when none does).
std::string module_with(const std::string& args);

// The playback stream that module `module` owns (empty when it owns none).
std::string sink_input_of(const std::string& module);

}  // namespace quorvel::test
