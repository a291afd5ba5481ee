// Desktop notifications: the notification service's operations, the web view's permission
// flow (the page's Notification API) and its notifications, all shown over the session bus.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <fstream>

#include "base/log.hpp"
#include "base/runtime.hpp"
#include "framework/config.hpp"
#include "framework/services/service_call.hpp"
#include "framework/services/services.hpp"
#include "platform/desktop.hpp"
#include "platform/folders.hpp"
#include "window_icon_png.hpp"

namespace quorvel::framework::services {
using namespace quorvel::base;
namespace {

constexpr std::string_view kTarget = "quorvel::services";
constexpr const char* kPermissionFile = "notification-permission";
constexpr const char* kGranted = "granted";

// The user's answer outlives the run: once granted, the page is not asked again.
class NotificationPermission {
 public:
  static NotificationPermission& instance() {
    static NotificationPermission p;
    return p;
  }

  // Reads the stored answer at most once per run; afterwards the atomic alone decides, so a change
  // to the file goes unnoticed until the next start. A missing folder or file leaves the answer at
  // false and is not tried again.
  bool granted() {
    std::call_once(loaded_, [&] {
      auto dir = platform::app_data_dir();
      if (!dir) return;
      std::ifstream in(*dir / kPermissionFile);
      std::string word;
      in >> word;
      granted_ = word == kGranted;
    });
    return granted_.load();
  }

  void grant() {
    // Forces the one-time load before the flag is set. Otherwise a later first call of granted()
    // would run the load and overwrite the fresh grant with what the file said, for example false
    // when there is no file.
    granted();
    // exchange returns the former value, so only the call that turns false into true writes the
    // file.
    if (granted_.exchange(true)) return;
    auto dir = platform::app_data_dir();
    if (!dir) {
      // The grant still holds in memory for this run; only the next start will have forgotten it.
      logging::warn(kTarget, "the notification permission could not be stored",
                    {{"error", dir.error()}});
      return;
    }
    std::ofstream(*dir / kPermissionFile) << kGranted << "\n";
  }

 private:
  std::once_flag loaded_;
  std::atomic<bool> granted_{false};
};

// The web context whose pages are told of the permission (main thread only).
WebKitWebContext* g_context = nullptr;

// Does nothing until prepare_web_context has set the context and the permission is granted, so it
// can be called at either event: when WebKit asks for the permissions, or after
// request_permission.
void tell_web_context() {
  if (!g_context || !NotificationPermission::instance().granted()) return;
  WebKitSecurityOrigin* origin =
      webkit_security_origin_new_for_uri(std::string(kAppOrigin).c_str());
  GList* allowed = g_list_append(nullptr, origin);
  webkit_web_context_initialize_notification_permissions(g_context, allowed, nullptr);
  // g_list_free releases only the list's links; the origin it held needs the unref that follows.
  g_list_free(allowed);
  webkit_security_origin_unref(origin);
}

platform::DesktopNotification desktop_notification(std::string title, std::string body) {
  return platform::DesktopNotification{.app_name = "Quorvel AI",
                                       .title = std::move(title),
                                       .body = std::move(body),
                                       .icon = "quorvel-ai",
                                       .desktop_entry = "quorvel-ai"};
}

// The origin must match whole or be followed by "/". A bare prefix test would also accept a longer
// host name that merely begins with the same characters. A view without an address is not an app
// page.
bool is_app_page(WebKitWebView* view) {
  const char* uri = webkit_web_view_get_uri(view);
  const std::string origin(kAppOrigin);
  return uri && (uri == origin || std::string_view(uri).starts_with(origin + "/"));
}

// FALSE leaves other kinds of request to WebKit's further handling; TRUE says that the request was
// decided here, whether allowed or denied.
gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request, gpointer) {
  if (!WEBKIT_IS_NOTIFICATION_PERMISSION_REQUEST(request)) return FALSE;
  if (!is_app_page(view)) {
    webkit_permission_request_deny(request);
    return TRUE;
  }
  // The page asks only after the user chose to enable notifications in the interface.
  NotificationPermission::instance().grant();
  webkit_permission_request_allow(request);
  return TRUE;
}

// Title and body are copied into strings here, on WebKit's thread, so the spawned task does not
// touch the notification object. TRUE tells WebKit that the notification has been dealt with, and
// a failure to show it only reaches the log.
gboolean on_show_notification(WebKitWebView*, WebKitNotification* notification, gpointer) {
  auto n = desktop_notification(
      webkit_notification_get_title(notification) ? webkit_notification_get_title(notification)
                                                  : "",
      webkit_notification_get_body(notification) ? webkit_notification_get_body(notification) : "");
  runtime::spawn([n = std::move(n)] {
    if (auto shown = platform::show_notification(n); !shown) {
      logging::warn(kTarget, "a notification could not be shown", {{"error", shown.error()}});
    }
  });
  return TRUE;
}

// If the embedded image cannot be decoded the window simply keeps its default icon. The window
// takes its own reference to the icon, so the local one is released.
void set_window_icon(GtkWindow* window) {
  GInputStream* stream =
      g_memory_input_stream_new_from_data(kWindowIconPng, sizeof kWindowIconPng, nullptr);
  if (GdkPixbuf* icon = gdk_pixbuf_new_from_stream(stream, nullptr, nullptr)) {
    gtk_window_set_icon(window, icon);
    g_object_unref(icon);
  }
  g_object_unref(stream);
}

// Only the title is required; a body that is missing or not a text becomes empty instead of
// failing the call.
[[nodiscard]] std::expected<std::pair<std::string, std::string>, std::string> read_notification(
    const ArgReader& reader, const Json& given) {
  if (!given.is_object() || !given.contains("title") || !given["title"].is_string()) {
    return std::unexpected(
        invalid_args_text(reader.command(), "notifications", "each notification needs a title"));
  }
  std::string body;
  if (given.contains("body") && given["body"].is_string()) body = given["body"].get<std::string>();
  return std::pair{given["title"].get<std::string>(), body};
}

// Works in two passes: the entries are all read before the first is shown, so a batch whose third
// entry lacks a title shows nothing. A failure while showing stops at that entry, and those before
// it stay on the screen.
[[nodiscard]] CommandOutcome notify(ServiceCall& call) {
  auto reader = call.reader();
  std::vector<std::pair<std::string, std::string>> items;
  if (call.op == "batch") {
    QV_TRY(const Json list, reader.required<Json>("notifications"));
    if (!list.is_array()) {
      return std::unexpected(
          invalid_args_text(call.call.name, "notifications", invalid_type(list, "a sequence")));
    }
    for (const auto& n : list) {
      QV_TRY(auto item, read_notification(reader, n));
      items.push_back(std::move(item));
    }
  } else {
    QV_TRY(std::string title, reader.required<std::string>("title"));
    QV_TRY(auto body, reader.optional<std::string>("body"));
    items.emplace_back(std::move(title), body.value_or(""));
  }
  for (auto& [title, body] : items) {
    auto shown = platform::show_notification(desktop_notification(title, body));
    if (!shown) return std::unexpected(shown.error());
  }
  return json_null();
}

}  // namespace

void prepare_web_context(WebKitWebContext* context) {
  // Must be set before the signal can fire, since tell_web_context returns early without it.
  g_context = context;
  g_signal_connect(context, "initialize-notification-permissions",
                   G_CALLBACK(+[](WebKitWebContext*, gpointer) { tell_web_context(); }), nullptr);
}

void prepare_window(Host&, std::string_view, GtkWindow* window, WebKitWebView* view) {
  set_window_icon(window);
  g_signal_connect(view, "permission-request", G_CALLBACK(on_permission_request), nullptr);
  g_signal_connect(view, "show-notification", G_CALLBACK(on_show_notification), nullptr);
}

// The answers are "granted" or "default", the page API's word for undecided; there is no stored
// refusal.
void handle_notification(ServiceCallPtr call) {
  const std::string op = call->op;
  auto& permission = NotificationPermission::instance();
  if (op == "is_permission_granted") return call->resolve(to_json_text(Json(permission.granted())));
  if (op == "permission_state" || op == "check_permissions") {
    return call->resolve(to_json_text(Json(permission.granted() ? "granted" : "default")));
  }
  if (op == "request_permission") {
    permission.grant();
    // The context belongs to the main thread, so WebKit is told there, while this call is answered
    // without waiting for it.
    call->app().run_on_main(tell_web_context);
    return call->resolve(to_json_text(Json("granted")));
  }
  if (op == "notify" || op == "show" || op == "batch")
    return run_on_worker(std::move(call), notify);
  call->reject(not_supported(call->call.name));
}

}  // namespace quorvel::framework::services
