/*
 * Walks the calling thread's stack with backtrace and asks the dynamic loader, through dladdr,
 * which image and symbol lie at each address. Where execinfo.h is absent, the list comes back
 * empty.
 */
#include "platform/stack_trace.hpp"

#if __has_include(<execinfo.h>)
#include <dlfcn.h>
#include <execinfo.h>
#define QUORVEL_HAVE_BACKTRACE 1
#endif

namespace quorvel::platform {

std::vector<StackFrame> capture_stack() {
  std::vector<StackFrame> frames;
#ifdef QUORVEL_HAVE_BACKTRACE
  // One more than asked for: this function's own frame is dropped.
  void* addresses[65];
  const int count = ::backtrace(addresses, 65);
  for (int i = 1; i < count; ++i) {
    StackFrame frame;
    frame.address = reinterpret_cast<std::uintptr_t>(addresses[i]);
    Dl_info info{};
    // A failed lookup still leaves a frame carrying its address, so the depth and order of the
    // trace stay intact.
    if (::dladdr(addresses[i], &info) != 0) {
      if (info.dli_fname) frame.image = info.dli_fname;
      if (info.dli_sname) frame.function = info.dli_sname;
      if (info.dli_fbase) frame.image_base = reinterpret_cast<std::uintptr_t>(info.dli_fbase);
    }
    frames.push_back(std::move(frame));
  }
#endif
  return frames;
}

}  // namespace quorvel::platform
