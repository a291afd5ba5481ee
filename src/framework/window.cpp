/*
 * Builds the application window around a WebKit view, and later loads the start page and shows it.
 * Building installs the bridge script and its message handler, then the settings and signal
 * handlers, so all of them are in place before show_window starts the first load. From then on
 * each navigation passes through the policy handler, which keeps app pages in the view, and the
 * first finished load schedules a single heap trim.
 */
#include "framework/window.hpp"

#include <gtk/gtk.h>
#include <malloc.h>
#include <webkit2/webkit2.h>

#include "base/log.hpp"
#include "base/runtime.hpp"
#include "framework/bridge_script.hpp"
#include "framework/media.hpp"
#include "framework/os_facts.hpp"

namespace quorvel::framework {
using namespace quorvel::base;
namespace {

constexpr std::string_view kTarget = "quorvel::framework";

std::string scheme_of(std::string_view uri) {
  auto colon = uri.find(':');
  if (colon == std::string_view::npos) return {};
  std::string scheme(uri.substr(0, colon));
  for (auto& c : scheme) c = static_cast<char>(g_ascii_tolower(c));
  return scheme;
}

// Once the page has loaded and its first calls are answered, the heap holds the start-up's
// garbage (parsed settings, page scripts read out of the bundle, the first replies). The trim
// threshold is kept high for the video batches, so that memory is never handed back by itself;
// one trim after start-up does it, on a worker.
constexpr guint kStartUpSettleSeconds = 3;

void trim_after_start_up(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  // Disconnects itself so that later page loads do not trim again. The match is on function and
  // data together, so the null here must equal the data passed when connecting in make_window.
  g_signal_handlers_disconnect_by_func(view, reinterpret_cast<gpointer>(&trim_after_start_up),
                                       nullptr);
  g_timeout_add_seconds(
      kStartUpSettleSeconds,
      [](gpointer) -> gboolean {
        // The timer fires on the main loop; handing the trim to a worker keeps the interface from
        // waiting for it.
        runtime::spawn([] { malloc_trim(0); });
        return G_SOURCE_REMOVE;
      },
      nullptr);
}

// The view stays on the app's own pages; a link the user followed leaves for the desktop.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    // Other decisions, such as those on responses, are left to WebKit's default handling.
    return FALSE;
  }
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const std::string_view target = uri ? uri : "";
  // Only navigation inside the view is let through. A request for a new window is refused even for
  // an app page, since no second view is ever created here.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && is_app_uri(target)) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  webkit_policy_decision_ignore(decision);
  // A link the user followed opens in the user's own browser or mail program.
  const std::string scheme = scheme_of(target);
  // The gesture test keeps a page script from launching outside programs by itself. An accepted
  // scheme also implies that `uri` is not null, because a null one became an empty target with an
  // empty scheme.
  if (webkit_navigation_action_is_user_gesture(action) &&
      (scheme == "https" || scheme == "http" || scheme == "mailto" || scheme == "tel")) {
    GError* error = nullptr;
    if (!g_app_info_launch_default_for_uri(uri, nullptr, &error)) {
      logging::warn(kTarget, "could not open a link outside the application",
                    {{"scheme", scheme}, {"error", error ? error->message : ""}});
      g_clear_error(&error);
    }
  } else if (!target.empty() && target != "about:blank") {
    logging::warn(kTarget, "blocked a navigation away from the application", {{"scheme", scheme}});
  }
  return TRUE;
}

}  // namespace

Window make_window(GtkApplication* gtk_app, WebKitWebContext* web_context,
                   const WindowConfig& config, bool automation, void (*on_message)(), void* data) {
  Window w;
  w.label = config.label;
  w.content = webkit_user_content_manager_new();
  // The bridge script is limited to app pages and to the top frame, and runs at document start so
  // that it is there before the page's own scripts.
  const char* allow[] = {"quorvel-app://*/*", nullptr};
  WebKitUserScript* script = webkit_user_script_new(
      bridge_script(os_facts()).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
  webkit_user_content_manager_add_script(w.content, script);
  webkit_user_script_unref(script);
  webkit_user_content_manager_register_script_message_handler_with_reply(w.content, kBridgeHandler,
                                                                         nullptr);
  // The detail after "::" is the handler's name, so it must stay equal to kBridgeHandler or no
  // message arrives. `data` is passed on as it is and must outlive the connection.
  g_signal_connect(w.content, "script-message-with-reply-received::quorvel", on_message, data);

  // These properties can be set only during construction, which is why the view is made with
  // g_object_new and the content manager is prepared first.
  w.view = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context, "user-content-manager",
                   w.content, "is-controlled-by-automation", automation ? TRUE : FALSE, nullptr));
  WebKitSettings* settings = webkit_web_view_get_settings(w.view);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_enable_developer_extras(settings, automation ? TRUE : FALSE);
  // The variable's mere presence switches this on, even with an empty value.
  webkit_settings_set_enable_write_console_messages_to_stdout(
      settings, g_getenv("QUORVEL_WEB_CONSOLE") != nullptr);
  g_signal_connect(w.view, "decide-policy", G_CALLBACK(&on_decide_policy), nullptr);
  g_signal_connect(w.view, "load-changed", G_CALLBACK(&trim_after_start_up), nullptr);
  prepare_media(w.view, automation);

  w.window = gtk_application_window_new(gtk_app);
  gtk_window_set_title(GTK_WINDOW(w.window), config.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(w.window), config.width, config.height);
  gtk_container_add(GTK_CONTAINER(w.window), GTK_WIDGET(w.view));
  return w;
}

void show_window(const Window& window, const WindowConfig& config) {
  // The two parts are joined without adding a separator, so `config.url` has to fit directly
  // behind the origin.
  const std::string uri = std::string(kAppOrigin) + config.url;
  webkit_web_view_load_uri(window.view, uri.c_str());
  gtk_widget_show_all(window.window);
  gtk_window_present(GTK_WINDOW(window.window));
}

}  // namespace quorvel::framework
