/*
 * Builds the panic text and a hook that prints it after running the replaced one. The output
 * stream is captured as a bare pointer, so it must stay open for as long as the hook can run.
 */
#include "telemetry/panic_hook.hpp"

#include <chrono>

#include "telemetry/error_reporting.hpp"
#include "telemetry/scrub.hpp"

namespace quorvel::telemetry {
using namespace quorvel::base;

std::string panic_lines(const PanicInfo& info) {
  std::string full = "panicked at " + info.location();
  if (info.text) full += ": " + *info.text;
  std::string out = "PANIC CAUGHT: " + full + "\nLocation: " + info.location() + "\n";
  if (info.text) out += "Message: " + *info.text + "\n";
  // Stripping the finished text covers the payload in both places where it appears.
  return strip_url_queries(out);
}

PanicHook panic_hook(PanicHook previous, std::FILE* out) {
  return [previous = std::move(previous), out](const PanicInfo& info) {
    if (previous) previous(info);
    if (auto client = active_reporting_client()) client->flush(std::chrono::seconds(2));
    const auto lines = panic_lines(info);
    std::fwrite(lines.data(), 1, lines.size(), out);
    std::fflush(out);
  };
}

}  // namespace quorvel::telemetry
