/*
 * Holds one process-wide switch, off until set, in an atomic that any thread may read.
 */
#include "base/test_overrides.hpp"

#include <atomic>

namespace quorvel::base {
namespace {

std::atomic<bool> g_allowed{false};

}  // namespace

void allow_test_overrides(bool allowed) {
  g_allowed = allowed;
}

bool test_overrides_allowed() {
  return g_allowed.load();
}

}  // namespace quorvel::base
