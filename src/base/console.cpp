/*
 * Writes a line and its newline with a single fwrite, because stdio locks the stream per call and
 * a second call could let another thread in between.
 */
#include "base/console.hpp"

#include <cstdio>
#include <string>

namespace quorvel::base {
namespace {

void write_line(std::FILE* stream, std::string_view text) {
  std::string line(text);
  line.push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fflush(stream);
}

}  // namespace

void say(std::string_view line) {
  write_line(stdout, line);
}

void say_error(std::string_view line) {
  write_line(stderr, line);
}

}  // namespace quorvel::base
