#pragma once
// Progress lines of the media commands. Each line goes out in one write and is flushed, so that
// lines of concurrent commands and background uploads never interleave mid-line.
#include <cstdio>
#include <string>
#include <string_view>

namespace quorvel::video {

inline void write_line(std::FILE* stream, std::string_view text) {
  std::string line(text);
  line.push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fflush(stream);
}

inline void say(std::string_view text) {
  write_line(stdout, text);
}
inline void say_error(std::string_view text) {
  write_line(stderr, text);
}

}  // namespace quorvel::video
