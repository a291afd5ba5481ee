#pragma once
// Small text helpers shared by logging and error reporting.
#include <optional>
#include <string>
#include <string_view>

namespace quorvel::telemetry {

// The value of an environment variable when it is set and valid UTF-8.
std::optional<std::string> env_text(const char* name);

}  // namespace quorvel::telemetry
