/*
 * Decodes and encodes UTF-8 by hand. Validation and lossy conversion both loop over next_utf8,
 * which moves the position by at least one byte per call, so the loops end on any input.
 */
#include "base/text.hpp"

namespace quorvel::base {

// `at` has to be below bytes.size(): the lead byte is read without a check.
std::optional<char32_t> next_utf8(std::string_view bytes, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(bytes[at]);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  // The second byte's range excludes overlong forms, surrogates and values past U+10FFFF.
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  // C0 and C1 could only start overlong forms, so they fall through to the one-byte error below,
  // as stray continuation bytes do.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    ++at;
    return std::nullopt;
  }
  // Keeps the lead's payload: 5 bits for two bytes, 4 for three, 3 for four.
  char32_t code_point = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
  std::size_t good = 1;
  while (good < length && at + good < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[at + good]);
    // Only the second byte has the narrowed range; later ones take 80 to BF.
    if (b < (good == 1 ? low : 0x80) || b > (good == 1 ? high : 0xBF)) break;
    code_point = (code_point << 6) | (b & 0x3F);
    ++good;
  }
  // The offending byte is not consumed. For E2 82 41, `good` stops at 2, the call fails, and the
  // next one reads 41 as "A".
  at += good;
  if (good < length) return std::nullopt;
  return code_point;
}

bool is_valid_utf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    if (!next_utf8(bytes, at)) return false;
  }
  return true;
}

std::string lossy_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t start = at;
    if (next_utf8(bytes, at)) {
      out.append(bytes.substr(start, at - start));
    } else {
      out.append("\xEF\xBF\xBD");
    }
  }
  return out;
}

// Each continuation byte carries six bits, the lead the rest: U+20AC becomes E2 82 AC.
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace quorvel::base
