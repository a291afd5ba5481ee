#include "telemetry/stack_trace.hpp"

#include <fmt/format.h>

#if __has_include(<execinfo.h>)
#include <dlfcn.h>
#include <execinfo.h>
#define QUORVEL_HAVE_BACKTRACE 1
#endif

namespace quorvel::telemetry {
using namespace quorvel::base;

Json capture_stack_trace(int skip) {
  Json frames = Json::array();
#ifdef QUORVEL_HAVE_BACKTRACE
  void* addresses[64];
  const int count = ::backtrace(addresses, 64);
  // This function's own frame is the innermost one.
  for (int i = count - 1; i > skip; --i) {
    Json frame{
        {"instruction_addr", fmt::format("{:#x}", reinterpret_cast<std::uintptr_t>(addresses[i]))}};
    Dl_info info{};
    if (::dladdr(addresses[i], &info) != 0) {
      if (info.dli_fname) frame["package"] = info.dli_fname;
      if (info.dli_sname) frame["function"] = info.dli_sname;
      if (info.dli_fbase) {
        frame["image_addr"] =
            fmt::format("{:#x}", reinterpret_cast<std::uintptr_t>(info.dli_fbase));
      }
    }
    frames.push_back(std::move(frame));
  }
#else
  (void)skip;
#endif
  return Json{{"frames", std::move(frames)}};
}

}  // namespace quorvel::telemetry
