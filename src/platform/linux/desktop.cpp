// Links, the file manager, notification settings and notifications through GIO and the
// session bus.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <algorithm>
#include <mutex>
#include <optional>

#include "platform/desktop.hpp"

namespace quorvel::platform {
namespace {

// Takes over `error`: the message is copied before the struct is freed, so the caller must not
// touch the pointer afterwards. A null error, or one without a message, gives `fallback`.
std::string take_error(GError* error, std::string_view fallback) {
  std::string text = error && error->message ? error->message : std::string(fallback);
  if (error) g_error_free(error);
  return text;
}

// Returns a reference the caller must drop with g_object_unref, or null. `failure` is written only
// in the null case and must not be a null pointer then.
GDBusConnection* session_bus(std::string* failure) {
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!bus) *failure = take_error(error, "no session bus");
  return bus;
}

// Whether the notification service renders markup in bodies (then ours must be escaped).
bool service_renders_markup(GDBusConnection* bus) {
  // Blocks for up to 5000 ms. A failed call counts as no markup, and its error is not collected
  // because callers only need the yes or no.
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
      "org.freedesktop.Notifications", "GetCapabilities", nullptr, G_VARIANT_TYPE("(as)"),
      G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
  if (!reply) return false;
  bool markup = false;
  GVariantIter* caps = nullptr;
  g_variant_get(reply, "(as)", &caps);
  const char* cap = nullptr;
  // "&s" lends a pointer into the reply's own memory instead of copying, so the reply may only be
  // released after the loop.
  while (g_variant_iter_next(caps, "&s", &cap))
    markup = markup || g_strcmp0(cap, "body-markup") == 0;
  g_variant_iter_free(caps);
  g_variant_unref(reply);
  return markup;
}

// Launches the first of the desktop files `ids` that is installed: its shown name, nothing when
// none is, or the launch's failure.
[[nodiscard]] std::expected<std::optional<std::string>, std::string> launch_first_installed(
    std::initializer_list<const char*> ids) {
  // The order of `ids` is the order of preference. An id that isn't installed is skipped, but the
  // first installed one settles the result: if its launch fails, the later ids are not tried.
  for (const char* id : ids) {
    GDesktopAppInfo* info = g_desktop_app_info_new(id);
    if (!info) continue;
    const char* shown = g_app_info_get_display_name(G_APP_INFO(info));
    // Copied now because `shown` belongs to `info`, which is released before the name is returned.
    // Without a display name the id itself stands in.
    std::string name = shown ? shown : id;
    GError* error = nullptr;
    const gboolean launched = g_app_info_launch(G_APP_INFO(info), nullptr, nullptr, &error);
    g_object_unref(info);
    if (launched) return name;
    return std::unexpected(take_error(error, "launch failed"));
  }
  return std::nullopt;
}

}  // namespace

std::expected<void, std::string> open_uri(const std::string& uri) {
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) {
    return std::unexpected("Failed to open " + uri + ": " + take_error(error, "no application"));
  }
  return {};
}

std::expected<void, std::string> open_notification_settings() {
  // The notification pages of the common desktops' settings applications.
  auto launched = launch_first_installed(
      {"gnome-notifications-panel.desktop", "kcm_notifications.desktop",
       "xfce4-notifyd-config.desktop", "cinnamon-settings-notifications.desktop",
       "mate-notification-properties.desktop"});
  if (!launched) {
    return std::unexpected("Failed to open the notification settings: " + launched.error());
  }
  // Two layers are checked in turn: the outer one failed when an installed page would not start,
  // the inner one is empty when none of the ids is installed.
  if (!*launched) {
    return std::unexpected(std::string("This desktop has no notification settings to open"));
  }
  return {};
}

std::expected<std::string, std::string> open_privacy_settings() {
  // Only a privacy page: the settings application's front page would leave the user searching.
  auto page = launch_first_installed({"gnome-privacy-panel.desktop", "kcm_privacy.desktop"});
  if (!page)
    return std::unexpected("Failed to open the desktop's privacy settings: " + page.error());
  if (!*page) return std::unexpected(std::string("This desktop has no privacy settings page"));
  // The first star opens the expected, the second the optional; both were checked just above.
  return **page;
}

// Tries the file manager over the session bus first. Any failure there, including a missing bus,
// is dropped and leads to the folder fallback, whose own result is then the answer.
std::expected<void, std::string> reveal_in_file_manager(
    const std::vector<std::filesystem::path>& items) {
  if (items.empty()) return std::unexpected(std::string("nothing to reveal"));
  std::string failure;
  if (GDBusConnection* bus = session_bus(&failure)) {
    GVariantBuilder uris;
    g_variant_builder_init(&uris, G_VARIANT_TYPE("as"));
    for (const auto& item : items) {
      char* uri = g_filename_to_uri(item.c_str(), nullptr, nullptr);
      // An item that has no URI form, such as a relative path, is left out and the others are
      // still sent. g_free accepts the null it leaves.
      if (uri) g_variant_builder_add(&uris, "s", uri);
      g_free(uri);
    }
    GError* error = nullptr;
    // The tuple consumes the `uris` builder and the call consumes the floating tuple, so neither
    // is released here.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
        "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(ass)", &uris, ""), nullptr,
        G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
    g_object_unref(bus);
    if (reply) {
      g_variant_unref(reply);
      return {};
    }
    g_clear_error(&error);
  }
  // No file manager on the bus: open the folder instead.
  const auto folder =
      std::filesystem::is_directory(items.front()) ? items.front() : items.front().parent_path();
  // With "/tmp/a.mp4" as first item the folder is "/tmp"; a first item that is itself a folder is
  // opened directly. The conversion needs an absolute path.
  char* uri = g_filename_to_uri(folder.c_str(), nullptr, nullptr);
  if (!uri) return std::unexpected("cannot name " + folder.string() + " as a link");
  std::string text = uri;
  g_free(uri);
  return open_uri(text);
}

std::expected<std::uint32_t, std::string> show_notification(const DesktopNotification& n) {
  std::string failure;
  GDBusConnection* bus = session_bus(&failure);
  if (!bus) return std::unexpected("Failed to show the notification: " + failure);
  std::string body = n.body;
  if (service_renders_markup(bus)) {
    // Escaping depends on the service: one that renders markup would read a "<" in the body as a
    // tag, while a plain one would show the escaped form literally. The -1 means the text ends at
    // its null byte.
    char* escaped = g_markup_escape_text(body.c_str(), -1);
    body = escaped;
    g_free(escaped);
  }
  // Stays empty, yet must be initialised, since the Notify signature requires an array of actions.
  GVariantBuilder actions;
  g_variant_builder_init(&actions, G_VARIANT_TYPE("as"));
  GVariantBuilder hints;
  g_variant_builder_init(&hints, G_VARIANT_TYPE("a{sv}"));
  if (!n.desktop_entry.empty()) {
    g_variant_builder_add(&hints, "{sv}", "desktop-entry",
                          g_variant_new_string(n.desktop_entry.c_str()));
  }
  GError* error = nullptr;
  // The 0u asks for a new notification rather than replacing an earlier one, and the final -1
  // leaves the display time to the service. Both builders are consumed here. Demanding "(u)" turns
  // a reply of another shape into an error, so the id can be unpacked below without a type check.
  GVariant* reply = g_dbus_connection_call_sync(
      bus, "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
      "org.freedesktop.Notifications", "Notify",
      g_variant_new("(susssasa{sv}i)", n.app_name.c_str(), 0u, n.icon.c_str(), n.title.c_str(),
                    body.c_str(), &actions, &hints, -1),
      G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, &error);
  // Released before the reply is examined, so the failure and success paths both give the
  // connection back.
  g_object_unref(bus);
  if (!reply) {
    return std::unexpected("Failed to show the notification: " +
                           take_error(error, "no notification service"));
  }
  guint32 id = 0;
  g_variant_get(reply, "(u)", &id);
  g_variant_unref(reply);
  return id;
}

}  // namespace quorvel::platform
