/*
 * Quotes and escapes text for log lines, so that a line break or control character inside a value
 * cannot split or garble the line.
 */
#include "base/log.hpp"

#include <fmt/format.h>

namespace quorvel::base::logging {

std::string debug_text(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  for (const char ch : text) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the test below 0x20;
    // unsigned, they are copied as they are.
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\0':
        out += "\\0";
        break;
      default:
        if (c < 0x20 || c == 0x7f) {
          fmt::format_to(std::back_inserter(out), "\\u{{{:x}}}", c);
        } else {
          out += ch;
        }
    }
  }
  out += '"';
  return out;
}

std::string debug_list(const std::vector<std::string>& texts) {
  std::string out = "[";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i) out += ", ";
    out += debug_text(texts[i]);
  }
  out += ']';
  return out;
}

}  // namespace quorvel::base::logging
