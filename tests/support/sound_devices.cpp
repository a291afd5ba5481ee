#include "support/sound_devices.hpp"

#include <string_view>

#include "support/process.hpp"

namespace quorvel::test {

std::string module_with(const std::string& args) {
  const std::string modules = command_output("pactl list short modules");
  const std::size_t at = modules.find(args);
  if (at == std::string::npos) return {};
  const std::size_t line = modules.rfind('\n', at);
  const std::size_t from = line == std::string::npos ? 0 : line + 1;
  return modules.substr(from, modules.find('\t', from) - from);
}

std::string sink_input_of(const std::string& module) {
  const std::string listing = command_output("pactl list sink-inputs");
  const std::size_t owner = listing.find("Owner Module: " + module + "\n");
  if (owner == std::string::npos) return {};
  const std::size_t head = listing.rfind("Sink Input #", owner);
  if (head == std::string::npos) return {};
  const std::size_t from = head + std::string_view("Sink Input #").size();
  return listing.substr(from, listing.find('\n', from) - from);
}

}  // namespace quorvel::test
