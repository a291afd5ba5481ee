/*
 * Looks up and rearranges sound server objects by running pactl and cutting indexes out of its
 * text listings. Modules lead to streams: module_with or a load gives a module index,
 * sink_input_of turns it into the stream's index, and that stream can then be moved.
 */
#include "support/sound_devices.hpp"

#include <string_view>

#include "support/process.hpp"

namespace quorvel::test {

std::string module_with(const std::string& args) {
  const std::string modules = command_output("pactl list short modules");
  // A plain substring search, so the caller's text must be specific: the space ending "sink=ci_out
  // " keeps a longer sink name from matching.
  const std::size_t at = modules.find(args);
  if (at == std::string::npos) return {};
  const std::size_t line = modules.rfind('\n', at);
  const std::size_t from = line == std::string::npos ? 0 : line + 1;
  return modules.substr(from, modules.find('\t', from) - from);
}

std::string sink_input_of(const std::string& module) {
  const std::string listing = command_output("pactl list sink-inputs");
  // The line end after the index keeps module 2 from matching module 23. The stream's header
  // stands above its owner line, hence the backward search next.
  const std::size_t owner = listing.find("Owner Module: " + module + "\n");
  if (owner == std::string::npos) return {};
  const std::size_t head = listing.rfind("Sink Input #", owner);
  if (head == std::string::npos) return {};
  const std::size_t from = head + std::string_view("Sink Input #").size();
  return listing.substr(from, listing.find('\n', from) - from);
}

std::string pactl(const std::string& args) {
  std::string out = command_output("pactl " + args);
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

PluggedOutput plug_output(const std::string& name, double hz, int rate, int channels) {
  PluggedOutput out;
  // The sink must exist before the sine that names it; each load prints the new module's index.
  out.sink = pactl("load-module module-null-sink sink_name=" + name +
                   " rate=" + std::to_string(rate) + " channels=" + std::to_string(channels) +
                   " sink_properties=device.description=" + name);
  out.sine = pactl("load-module module-sine sink=" + name +
                   " frequency=" + std::to_string(static_cast<int>(hz)));
  out.player = sink_input_of(out.sine);
  (void)pactl("move-sink-input " + out.player + " ci_out");
  (void)pactl("move-sink-input " + out.player + " " + name);
  return out;
}

void make_default_output(const std::string& name) {
  (void)pactl("set-default-sink " + name);
  (void)pactl("move-sink-input " + sink_input_of(module_with("sink=ci_out ")) + " ci_out");
}

void restore_daemon_defaults() {
  // Loaded only when missing, to avoid a second ci_mic, and before it is made the default.
  if (module_with("source_name=ci_mic ").empty()) {
    (void)pactl("load-module module-sine-source source_name=ci_mic rate=48000 frequency=880");
  }
  (void)pactl("set-default-sink ci_out");
  (void)pactl("set-default-source ci_mic");
}

}  // namespace quorvel::test
