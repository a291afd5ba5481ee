/*
 * Runs the bytes through iconv in a loop that empties a 4096-byte buffer after each call and steps
 * over one input byte wherever the conversion stops. Read as UTF-8, "A\xFFB" becomes A, U+FFFD, B.
 */
#include "platform/text_encoding.hpp"

#include <iconv.h>

#include <cerrno>

namespace quorvel::platform {

std::optional<std::string> convert_to_utf8(std::string_view bytes, const std::string& charset) {
  iconv_t cd = iconv_open("UTF-8", charset.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  std::string in(bytes);
  char* in_ptr = in.data();
  std::size_t in_left = in.size();
  char buffer[4096];
  while (in_left > 0) {
    char* out_ptr = buffer;
    std::size_t out_left = sizeof buffer;
    const std::size_t rc = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    out.append(buffer, sizeof buffer - out_left);
    if (rc == static_cast<std::size_t>(-1)) {
      // E2BIG means only that the buffer is full: iconv has already moved in_ptr past what it
      // converted, so the next round resumes there.
      if (errno == E2BIG) continue;
      // An invalid or cut-off sequence: one replacement character, then go on.
      out.append("\xEF\xBF\xBD");
      ++in_ptr;
      --in_left;
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace quorvel::platform
