#pragma once
// The test sound server's modules, streams and devices, looked up and changed through pactl.
#include <string>

namespace quorvel::test {

// The index of the loaded module whose arguments hold `args` (empty when none does).
std::string module_with(const std::string& args);

// The playback stream that module `module` owns (empty when it owns none).
std::string sink_input_of(const std::string& module);

// pactl run with `args`: what it prints, line ends and spaces at the end cut.
std::string pactl(const std::string& args);

// A test output: the modules of a null sink and of its own player, a sine, and the player's
// stream (each empty when it did not come).
struct PluggedOutput {
  std::string sink;
  std::string sine;
  std::string player;
};

// Plugs in an output named `name` (`rate`, `channels`) playing a sine of `hz`. Players move to
// each new default output unless they were moved onto a device while it was not the default:
// this one stays on its own sink (ci_out is the default here).
PluggedOutput plug_output(const std::string& name, double hz, int rate, int channels);

// Makes `name` the default output; the daemon's own player stays on ci_out.
void make_default_output(const std::string& name);

// The daemon's devices as the test services start it: ci_out the default output and ci_mic
// (loaded again when a test took it away) the default microphone.
void restore_daemon_defaults();

}  // namespace quorvel::test
