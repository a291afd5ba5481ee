// Texts in other character sets come out as UTF-8, with one replacement character for each
// sequence the character set cannot read, and nothing for a character set the system lacks.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/text_encoding.hpp"

namespace quorvel::platform {
namespace {

std::string repeated(const std::string& piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(TextEncoding, ConvertsToUtf8ReplacingWhatTheCharacterSetCannotRead) {
  const struct {
    const char* charset;
    std::string bytes;
    std::optional<std::string> utf8;
  } cases[] = {
      {"iso-8859-1", "caf\xE9", "caf\xC3\xA9"},
      {"windows-1252", "\x80 5", "\xE2\x82\xAC 5"},
      {"utf-8", "a\xFF!", "a\xEF\xBF\xBD!"},
      // A sequence cut off at the end.
      {"shift_jis", "a\x82", "a\xEF\xBF\xBD"},
      // Longer than one round of the conversion.
      {"iso-8859-1", std::string(10000, '\xE9'), repeated("\xC3\xA9", 10000)},
      {"no-such-charset", "abc", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(convert_to_utf8(c.bytes, c.charset), c.utf8) << c.charset;
  }
}

}  // namespace
}  // namespace quorvel::platform
