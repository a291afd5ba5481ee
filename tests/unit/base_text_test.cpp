// The one UTF-8 reader behind validation and lossy conversion: each ill-formed run becomes one
// replacement character, and only well-formed text counts as valid.
#include <gtest/gtest.h>

#include <string>

#include "base/text.hpp"

namespace quorvel::base {
namespace {

TEST(Utf8Text, EachIllFormedRunBecomesOneReplacement) {
  struct Case {
    std::string in;
    std::string lossy;
  };
  const std::string r = "\xEF\xBF\xBD";
  const Case cases[] = {
      {"", ""},
      {"plain ascii", "plain ascii"},
      {"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x8E\x99", "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x8E\x99"},
      {"a\xFF"
       "b",
       "a" + r + "b"},
      {"\xE2\x82", r},  // cut off at the end
      {"\xE2\x82"
       "A",
       r + "A"},                            // cut off before a new character
      {"\xF0\x9F\x8E", r},                  // four-byte form cut off
      {"\xC0\xAF", r + r},                  // overlong
      {"\xED\xA0\x80", r + r + r},          // surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
      {"\x80\x80", r + r},                  // stray continuation bytes
  };
  for (const auto& c : cases) {
    EXPECT_EQ(lossy_utf8(c.in), c.lossy) << c.in;
    EXPECT_EQ(is_valid_utf8(c.in), c.in == c.lossy) << c.in;
  }
}

TEST(Utf8Text, CodePointsRoundTrip) {
  for (char32_t cp : {U'A', U'\u00E4', U'\u20AC', U'\U0001F399', U'\U0010FFFF'}) {
    std::string encoded;
    append_utf8(encoded, cp);
    std::size_t at = 0;
    EXPECT_EQ(next_utf8(encoded, at), cp);
    EXPECT_EQ(at, encoded.size());
  }
}

}  // namespace
}  // namespace quorvel::base
