/*
 * Small text and path rules that work on raw bytes, decoding UTF-8 only where the result depends
 * on it. Nothing here keeps state, apart from the C library's own behind strerror.
 */
#include "base/helpers.hpp"

#include <cstring>

#include "base/text.hpp"

namespace quorvel::base {
namespace {

bool is_unicode_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

}  // namespace

std::string strip_trailing_slashes(std::string_view base) {
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  return std::string(base);
}

bool is_blank(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto cp = next_utf8(text, at);
    // Text that fails to decode counts as not blank.
    if (!cp || !is_unicode_space(*cp)) return false;
  }
  return true;
}

std::string lower_for_matching(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // U+212A KELVIN SIGN lower-cases to an ASCII "k".
    if (text.substr(i, 3) == "\xE2\x84\xAA") {
      out.push_back('k');
      i += 3;
      continue;
    }
    char c = text[i++];
    // Only ASCII capitals change, whatever the locale; bytes of other multi-byte characters pass
    // through untouched.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    out.push_back(c);
  }
  return out;
}

std::optional<std::string> last_component(std::string_view path) {
  std::string_view last;
  std::size_t start = 0;
  // Keeps the latest part that is neither empty nor ".", so "a/b/./" gives "b". The loop ends
  // because start becomes size + 1 after the final part.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (!part.empty() && part != ".") last = part;
    start = end + 1;
  }
  // A path ending in ".." names no file of its own, so "a/.." gives nothing, not "a".
  if (last.empty() || last == "..") return std::nullopt;
  return std::string(last);
}

std::string path_text(const std::filesystem::path& path) {
  return lossy_utf8(path.native());
}

std::string upload_file_name(std::string_view path) {
  auto name = last_component(path);
  // A Linux file name may be any bytes, so one that is not UTF-8 takes the fixed name too.
  if (name && is_valid_utf8(*name)) return *name;
  return "recording.wav";
}

std::string os_error_text(int error_number) {
  return std::string(std::strerror(error_number)) + " (os error " + std::to_string(error_number) +
         ")";
}

}  // namespace quorvel::base
