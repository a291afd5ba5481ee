/*
 * Reads environment variables as text; an unset variable and an invalid one both give nullopt, so
 * callers cannot tell them apart.
 */
#include "telemetry/text.hpp"

#include <cstdlib>

#include "base/text.hpp"

namespace quorvel::telemetry {

std::optional<std::string> env_text(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || !base::is_valid_utf8(value)) return std::nullopt;
  return std::string(value);
}

}  // namespace quorvel::telemetry
