#pragma once
// Progress lines on the console. Each line goes out in one write and is flushed, so that lines
// of concurrent commands and background uploads never interleave mid-line.
#include <string_view>

namespace quorvel::base {

// One line on standard output / standard error.
void say(std::string_view line);
void say_error(std::string_view line);

}  // namespace quorvel::base
