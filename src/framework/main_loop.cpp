/*
 * Moves each task to the heap and queues it as a one-shot source on GLib's default main context.
 */
#include "framework/main_loop.hpp"

#include <glib.h>

#include "base/panic.hpp"

namespace quorvel::framework {

void post_to_main(std::function<void()> task) {
  auto* heap = new std::function<void()>(std::move(task));
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        auto* fn = static_cast<std::function<void()>*>(data);
        base::guard_main_thread(*fn);
        return G_SOURCE_REMOVE;
      },
      heap, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace quorvel::framework
