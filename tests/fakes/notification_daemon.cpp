/*
 * Answers the desktop notification interface on the session bus from a thread of its own and keeps
 * what senders pass to Notify. The constructor starts that thread in run(), which connects,
 * exports the object, claims the bus name and then loops; GDBus calls on_method there, which hands
 * the data to record(). m_ guards loop_, ready_, settled_ and received_, and cv_ wakes the
 * constructor, the destructor and wait_for(). The destructor has to quit the loop and join before
 * the members go, because the callbacks hold a raw pointer to the daemon.
 */
#include "fakes/notification_daemon.hpp"

#include <gio/gio.h>

namespace quorvel::test {
namespace {

constexpr const char* kIntrospection = R"XML(
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/>
      <arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
      <arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
  </interface>
</node>)XML";

void on_method(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
               GVariant* params, GDBusMethodInvocation* invocation, gpointer data) {
  auto* daemon = static_cast<NotificationDaemon*>(data);
  // One counter serves the whole process: if a first daemon handed out 1 and 2, the next one
  // starts at 3.
  static guint32 next_id = 1;
  if (g_strcmp0(method, "GetCapabilities") == 0) {
    GVariantBuilder caps;
    g_variant_builder_init(&caps, G_VARIANT_TYPE("as"));
    g_variant_builder_add(&caps, "s", "body");
    if (daemon->markup()) g_variant_builder_add(&caps, "s", "body-markup");
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(as)", &caps));
  } else if (g_strcmp0(method, "Notify") == 0) {
    const gchar *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
    guint32 replaces = 0;
    GVariantIter* actions = nullptr;
    GVariant* hints = nullptr;
    gint32 timeout = 0;
    // The & strings are borrowed from params and stay valid only while it lives, whereas actions
    // and hints are owned here and must be released. The replaced id, actions and timeout are not
    // recorded, so a replacement shows up as a further entry.
    g_variant_get(params, "(&su&s&s&sas@a{sv}i)", &app, &replaces, &icon, &summary, &body, &actions,
                  &hints, &timeout);
    ReceivedNotification n{app, icon, summary, body, {}};
    const gchar* entry = nullptr;
    // entry points into hints, so it has to be copied before the unref below; without the hint
    // desktop_entry stays empty.
    if (g_variant_lookup(hints, "desktop-entry", "&s", &entry)) n.desktop_entry = entry;
    g_variant_iter_free(actions);
    g_variant_unref(hints);
    // Recording comes before the reply, so a sender that has its answer can count on received()
    // holding the notification.
    daemon->record(std::move(n));
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", next_id++));
  } else if (g_strcmp0(method, "GetServerInformation") == 0) {
    g_dbus_method_invocation_return_value(
        invocation, g_variant_new("(ssss)", "stand-in", "quorvel-tests", "1.0", "1.2"));
  } else {
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }
}

}  // namespace

NotificationDaemon::NotificationDaemon(bool markup) : markup_(markup) {
  // The thread starts in the body, not the initializer list, because run() uses m_ and cv_, which
  // are declared after thread_.
  thread_ = std::thread([this] { run(); });
  std::unique_lock lock(m_);
  // A failed start settles too, so this need not sit out the 20 seconds; ready() tells the
  // outcomes apart.
  cv_.wait_for(lock, std::chrono::seconds(20), [&] { return settled_; });
}

NotificationDaemon::~NotificationDaemon() {
  {
    std::unique_lock lock(m_);
    cv_.wait_for(lock, std::chrono::seconds(20), [&] { return loop_ != nullptr || settled_; });
  }
  GMainLoop* loop = nullptr;
  {
    std::lock_guard lock(m_);
    loop = loop_;
  }
  if (loop) {
    // The quit is queued as a source on the daemon's context, so it takes effect even if the loop
    // has been published but is not running yet; a direct g_main_loop_quit at that moment would be
    // undone by g_main_loop_run.
    g_main_context_invoke(
        context_,
        [](gpointer l) -> gboolean {
          g_main_loop_quit(static_cast<GMainLoop*>(l));
          return G_SOURCE_REMOVE;
        },
        loop);
  }
  if (thread_.joinable()) thread_.join();
}

void NotificationDaemon::run() {
  context_ = g_main_context_new();
  // Callbacks for the object and the name are delivered to the context that is thread-default at
  // registration, so this push must come before both.
  g_main_context_push_thread_default(context_);
  GError* error = nullptr;
  // A connection of its own: the shared one would stay on the bus of an earlier test.
  const char* address = g_getenv("DBUS_SESSION_BUS_ADDRESS");
  GDBusConnection* bus =
      address ? g_dbus_connection_new_for_address_sync(
                    address,
                    GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                         G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                    nullptr, nullptr, &error)
              : nullptr;
  if (!bus) {
    g_clear_error(&error);
    set_ready(false);
    g_main_context_pop_thread_default(context_);
    return;
  }
  GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
  static const GDBusInterfaceVTable vtable = {on_method, nullptr, nullptr, {}};
  // Exported before the name is claimed, so that a client that finds the name also finds the
  // object.
  guint object = g_dbus_connection_register_object(
      bus, "/org/freedesktop/Notifications", info->interfaces[0], &vtable, this, nullptr, nullptr);
  guint owner = g_bus_own_name_on_connection(
      bus, "org.freedesktop.Notifications",
      GBusNameOwnerFlags(G_BUS_NAME_OWNER_FLAGS_REPLACE | G_BUS_NAME_OWNER_FLAGS_DO_NOT_QUEUE),
      [](GDBusConnection*, const gchar*, gpointer self) {
        static_cast<NotificationDaemon*>(self)->set_ready(true);
      },
      [](GDBusConnection*, const gchar*, gpointer self) {
        static_cast<NotificationDaemon*>(self)->set_ready(false);
      },
      this, nullptr);
  GMainLoop* loop = g_main_loop_new(context_, FALSE);
  {
    std::lock_guard lock(m_);
    loop_ = loop;
  }
  cv_.notify_all();
  g_main_loop_run(loop);
  g_bus_unown_name(owner);
  g_dbus_connection_unregister_object(bus, object);
  g_dbus_node_info_unref(info);
  g_dbus_connection_flush_sync(bus, nullptr, nullptr);
  g_dbus_connection_close_sync(bus, nullptr, nullptr);
  g_object_unref(bus);
  g_main_loop_unref(loop);
  g_main_context_pop_thread_default(context_);
  g_main_context_unref(context_);
}

void NotificationDaemon::set_ready(bool owned) {
  {
    std::lock_guard lock(m_);
    // Losing the name later brings ready_ back to false, while settled_ stays true.
    ready_ = owned;
    settled_ = true;
  }
  cv_.notify_all();
}

bool NotificationDaemon::ready() const {
  std::lock_guard lock(m_);
  return ready_;
}

void NotificationDaemon::record(ReceivedNotification n) {
  {
    std::lock_guard lock(m_);
    received_.push_back(std::move(n));
  }
  cv_.notify_all();
}

std::vector<ReceivedNotification> NotificationDaemon::received() const {
  std::lock_guard lock(m_);
  return received_;
}

bool NotificationDaemon::wait_for(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(m_);
  return cv_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
}

}  // namespace quorvel::test
