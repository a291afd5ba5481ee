#include "framework/media.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <optional>
#include <string_view>

#include "base/log.hpp"
#include "framework/config.hpp"

namespace quorvel::framework {
using namespace quorvel::base;
namespace {

constexpr std::string_view kTarget = "quorvel::framework::media";

bool page_is_ours(WebKitWebView* view) {
  const char* uri = webkit_web_view_get_uri(view);
  return uri != nullptr && is_app_uri(uri);
}

std::optional<MediaRequest> request_kind(WebKitPermissionRequest* request) {
  if (WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) {
    auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
    if (webkit_user_media_permission_is_for_display_device(media)) return MediaRequest::display;
    if (webkit_user_media_permission_is_for_audio_device(media)) return MediaRequest::microphone;
    return MediaRequest::camera;
  }
  if (WEBKIT_IS_DEVICE_INFO_PERMISSION_REQUEST(request)) return MediaRequest::device_info;
  return std::nullopt;
}

const char* request_text(MediaRequest request) {
  switch (request) {
    case MediaRequest::microphone:
      return "microphone";
    case MediaRequest::camera:
      return "camera";
    case MediaRequest::display:
      return "display";
    case MediaRequest::device_info:
      return "device-info";
  }
  return "media";
}

gboolean on_permission_request(WebKitWebView* view, WebKitPermissionRequest* request, gpointer) {
  const auto kind = request_kind(request);
  // Other kinds (notifications, geolocation, …) keep WebKit's own answer.
  if (!kind) return FALSE;
  const char* uri = webkit_web_view_get_uri(view);
  if (grants_media_request(*kind, uri ? uri : "")) {
    webkit_permission_request_allow(request);
  } else {
    logging::warn(kTarget, "refused a media permission request", {{"kind", request_text(*kind)}});
    webkit_permission_request_deny(request);
  }
  return TRUE;
}

const char* termination_text(WebKitWebProcessTerminationReason reason) {
  switch (reason) {
    case WEBKIT_WEB_PROCESS_CRASHED:
      return "crashed";
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT:
      return "exceeded its memory limit";
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API:
      return "terminated by the application";
  }
  return "ended";
}

void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                               gpointer) {
  logging::error(kTarget, "the web view's process ended; reloading the page",
                 {{"reason", termination_text(reason)}});
  // The page takes the recording state from the core when it starts again.
  if (reason != WEBKIT_WEB_PROCESS_TERMINATED_BY_API) webkit_web_view_reload(view);
}

gboolean on_delete_event(GtkWidget* window, GdkEvent*, gpointer view_ptr) {
  auto* view = WEBKIT_WEB_VIEW(view_ptr);
  // A page that cannot answer (no page, a hung or ended web process) does not hold the window.
  if (!page_is_ours(view) || !webkit_web_view_get_is_web_process_responsive(view)) {
    gtk_widget_destroy(window);
    return TRUE;
  }
  // The page's unload prompt decides; WebKit emits "close" when it may go.
  webkit_web_view_try_close(view);
  return TRUE;
}

void on_view_close(WebKitWebView*, gpointer window) {
  gtk_widget_destroy(GTK_WIDGET(window));
}

}  // namespace

bool grants_media_request(MediaRequest request, std::string_view page_uri) {
  return request != MediaRequest::camera && is_app_uri(page_uri);
}

void prepare_media(WebKitWebView* view, bool automation) {
  WebKitSettings* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_enable_media_stream(settings, TRUE);
  webkit_settings_set_enable_mediasource(settings, TRUE);
  webkit_settings_set_enable_webaudio(settings, TRUE);
  // Under Xvfb there is no camera, screen-cast portal or real microphone to pick from.
  webkit_settings_set_enable_mock_capture_devices(settings, automation ? TRUE : FALSE);
  g_signal_connect(view, "permission-request", G_CALLBACK(&on_permission_request), nullptr);
}

void guard_page_life(GtkWindow* window, WebKitWebView* view) {
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(&on_web_process_terminated), nullptr);
  g_signal_connect(window, "delete-event", G_CALLBACK(&on_delete_event), view);
  g_signal_connect(view, "close", G_CALLBACK(&on_view_close), window);
}

}  // namespace quorvel::framework
