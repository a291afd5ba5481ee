#pragma once
// The calling thread's stack as the loader can name it, for error reports.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvel::platform {

struct StackFrame {
  std::uintptr_t address = 0;
  std::optional<std::string> image;     // the file of the program or library holding it
  std::optional<std::string> function;  // the nearest exported name
  std::optional<std::uintptr_t> image_base;
};

// At most 64 frames, innermost first, beginning with the caller's own frame; empty where the
// system cannot walk its stack.
std::vector<StackFrame> capture_stack();

}  // namespace quorvel::platform
