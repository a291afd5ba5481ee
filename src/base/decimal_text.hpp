#pragma once
// Numbers written into texts that leave the process (messages, console and log lines): always
// with a dot, whatever the user's locale says (GTK sets the C locale from the environment).
#include <charconv>
#include <string>
#include <system_error>

namespace quorvel::base {

// `value` with exactly `digits` digits after the point, as printf's "%.Nf" in the C locale.
inline std::string fixed_decimals(double value, int digits) {
  char text[400];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, digits);
  return ec == std::errc() ? std::string(text, end) : std::string();
}

// `value` with at most `digits` significant digits, as printf's "%.Ng" in the C locale.
inline std::string significant_digits(double value, int digits) {
  char text[64];
  auto [end, ec] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
  return ec == std::errc() ? std::string(text, end) : std::string();
}

}  // namespace quorvel::base
