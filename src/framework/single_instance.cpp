/*
 * Routes GApplication's command-line signal: the process's own start activates the application,
 * while one forwarded from another process reaches the stored handler as copied arguments and a
 * directory.
 */
#include "framework/single_instance.hpp"

namespace quorvel::framework {
namespace {

gint on_command_line(GApplication* app, GApplicationCommandLine* command_line, gpointer data) {
  // With command-line handling switched on, GApplication does not activate by itself, so the local
  // start must do it here.
  if (!g_application_command_line_get_is_remote(command_line)) {
    g_application_activate(app);
    return 0;
  }
  gint argc = 0;
  gchar** raw = g_application_command_line_get_arguments(command_line, &argc);
  std::vector<std::string> argv;
  argv.reserve(static_cast<std::size_t>(argc));
  for (gint i = 0; i < argc; ++i) argv.emplace_back(raw[i] ? raw[i] : "");
  g_strfreev(raw);
  const gchar* cwd = g_application_command_line_get_cwd(command_line);
  (*static_cast<LaterStartHandler*>(data))(std::move(argv), cwd ? cwd : "");
  return 0;
}

}  // namespace

GApplicationFlags single_instance_flags(bool automation) {
  auto flags = G_APPLICATION_HANDLES_COMMAND_LINE;
  if (automation) {
    // Replacement works only if the running copy allowed it, so automation sets both flags; a
    // normal copy is never displaced.
    flags = static_cast<GApplicationFlags>(flags | G_APPLICATION_ALLOW_REPLACEMENT |
                                           G_APPLICATION_REPLACE);
  }
  return flags;
}

void connect_single_instance(GApplication* app, LaterStartHandler on_later) {
  g_signal_connect_data(
      app, "command-line", G_CALLBACK(on_command_line), new LaterStartHandler(std::move(on_later)),
      [](gpointer data, GClosure*) { delete static_cast<LaterStartHandler*>(data); },
      static_cast<GConnectFlags>(0));
}

void present_toplevel(GtkWindow* window) {
  gtk_widget_show(GTK_WIDGET(window));
  gtk_window_present_with_time(window, GDK_CURRENT_TIME);
  gtk_window_deiconify(window);
}

}  // namespace quorvel::framework
