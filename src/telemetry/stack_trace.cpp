/*
 * Converts the platform's captured stack, which starts at the innermost call, to JSON by walking
 * it backwards.
 */
#include "telemetry/stack_trace.hpp"

#include <fmt/format.h>

#include "platform/stack_trace.hpp"

namespace quorvel::telemetry {
using namespace quorvel::base;

Json capture_stack_trace(int skip) {
  Json frames = Json::array();
  // The first frame is this function's own.
  const auto stack = platform::capture_stack();
  // With 10 frames and skip 2, i runs from 9 down to 3, so frames 0 to 2 are dropped; an empty
  // stack gives an empty list.
  for (int i = static_cast<int>(stack.size()) - 1; i > skip; --i) {
    const auto& at = stack[static_cast<std::size_t>(i)];
    Json frame{{"instruction_addr", fmt::format("{:#x}", at.address)}};
    if (at.image) frame["package"] = *at.image;
    if (at.function) frame["function"] = *at.function;
    if (at.image_base) frame["image_addr"] = fmt::format("{:#x}", *at.image_base);
    frames.push_back(std::move(frame));
  }
  return Json{{"frames", std::move(frames)}};
}

}  // namespace quorvel::telemetry
