/*
 * Stores the error-reporting switch as a one-word file and reads it back. Writing is a command
 * reached through the table, and its failures go back to the caller; reading gives a plain yes or
 * no and reports no failure.
 */
#include "telemetry/reporting_switch.hpp"

#include <cstdint>
#include <span>
#include <string>

#include "base/helpers.hpp"
#include "platform/files.hpp"
#include "platform/folders.hpp"

namespace quorvel::telemetry {
using namespace quorvel::base;
namespace {

// This word is written, compared on reading and used for the read limit of 5 bytes. If it changed,
// files already holding the old word would read as on.
constexpr std::string_view kOff = "false";
constexpr std::string_view kOn = "true";

[[nodiscard]] CommandOutcome set_error_reporting_enabled(Invocation& inv) {
  auto reader = inv.reader();
  QV_TRY(auto enabled, reader.required<bool>("enabled"));
  QV_TRY(auto folder, platform::app_data_dir());
  const std::string_view text = enabled ? kOn : kOff;
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  const auto file = folder / kErrorReportingSwitchFile;
  // The file is replaced as a whole so that a reader does not meet a partly written word; mode
  // 0600 limits it to its owner.
  if (auto written = platform::replace_file_atomically(
          file, bytes, std::string(".") + std::string(kErrorReportingSwitchFile) + "-", 0600);
      !written) {
    return std::unexpected("Failed to store the error-reporting switch: " +
                           base::os_error_text(written.error().error.value()));
  }
  return json_null();
}

constexpr CommandEntry kCommands[] = {
    {"set_error_reporting_enabled", set_error_reporting_enabled},
};

}  // namespace

bool error_reporting_switched_on(const std::filesystem::path& folder) {
  // Nothing larger than the word is ever written; a link is refused and reads on.
  const auto text = platform::read_small_file(folder / kErrorReportingSwitchFile, kOff.size());
  // The comparison is exact, so "False" counts as on.
  return !(text && *text == kOff);
}

bool error_reporting_switched_on() {
  const auto folder = platform::app_data_path();
  // The missing folder is tested first, so the dereference on the right runs only when there is
  // one.
  return !folder || error_reporting_switched_on(*folder);
}

CommandTable telemetry_commands() noexcept {
  return kCommands;
}

}  // namespace quorvel::telemetry
