/*
 * Lower-cases UTF-8 text one code point at a time and formats the current time as a count of 100
 * ns intervals. The case mapping comes from a system locale picked on first use, so results beyond
 * ASCII depend on which locales are installed.
 */
#include "audio/text.hpp"

#include <chrono>
#include <cstdint>
#include <locale>

#include "base/text.hpp"

namespace quorvel::audio::text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The character tables of a UTF-8 locale; the classic one maps ASCII only.
const std::ctype<wchar_t>& unicode_ctype() {
  // Chosen once and kept for the whole run; the facet returned below belongs to this locale and
  // stays valid with it. Constructing a locale that is not installed throws, which moves on to the
  // next name.
  static const std::locale locale = [] {
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
      try {
        return std::locale(name);
      } catch (const std::exception&) {
      }
    }
    return std::locale::classic();
  }();
  return std::use_facet<std::ctype<wchar_t>>(locale);
}

}  // namespace

std::string to_lower(std::string_view text) {
  static_assert(sizeof(wchar_t) == 4, "wide characters hold whole code points");
  const auto& ctype = unicode_ctype();
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const char32_t cp = base::next_utf8(text, at).value_or(kReplacement);
    if (cp < 0x80) {
      // ASCII skips the locale: 'A' (65) becomes 'a' (97).
      out.push_back(static_cast<char>(cp >= 'A' && cp <= 'Z' ? cp + 32 : cp));
    } else if (cp == 0x130) {
      // The one unconditional mapping to two characters: I with dot above.
      base::append_utf8(out, U'i');
      // The output can outgrow the reserved size: this two-byte letter becomes three bytes, "i"
      // plus a combining dot.
      base::append_utf8(out, 0x307);
    } else {
      base::append_utf8(out, static_cast<char32_t>(ctype.tolower(static_cast<wchar_t>(cp))));
    }
  }
  return out;
}

std::string system_time_text() {
  // 100 ns intervals between 1601-01-01 and 1970-01-01.
  constexpr std::int64_t kEpochDelta = 116444736000000000;
  // One second after the Unix epoch is 1000000000 ns, or 10000000 intervals, which gives
  // 116444736010000000.
  const auto since_unix = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
  return "SystemTime { intervals: " + std::to_string(since_unix / 100 + kEpochDelta) + " }";
}

}  // namespace quorvel::audio::text
