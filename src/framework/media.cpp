#include "framework/media.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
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

// The prompt being asked now, if any (on the view, as object data).
constexpr const char* kAskingKey = "quorvel-unload-prompt";
// Set on the view while a close waits for the page to say whether it holds work.
constexpr const char* kClosingKey = "quorvel-closing";

// One question to the user whether to leave the page, and what follows the answer (false when
// the prompt went without "Yes": "No", Escape, its own close, or its window's end).
struct Prompt {
  std::function<void(bool)> answered;
  WebKitWebView* view = nullptr;  // held while the prompt is shown
  bool leave = false;
};

void on_prompt_answer(GtkDialog* asking, int response, gpointer prompt) {
  static_cast<Prompt*>(prompt)->leave = response == GTK_RESPONSE_YES;
  gtk_widget_destroy(GTK_WIDGET(asking));
}

void on_prompt_gone(GtkWidget* asking, gpointer prompt_ptr) {
  // A widget may hear "destroy" again when its last reference goes.
  g_signal_handlers_disconnect_by_func(asking, reinterpret_cast<gpointer>(&on_prompt_gone),
                                       prompt_ptr);
  std::unique_ptr<Prompt> prompt(static_cast<Prompt*>(prompt_ptr));
  g_object_set_data(G_OBJECT(prompt->view), kAskingKey, nullptr);
  prompt->answered(prompt->leave);
  g_object_unref(prompt->view);
}

// Asks in a dialog of the window, with the page's own words (in the page's language) as the
// question; the main loop runs on meanwhile, and `answered` hears the answer once.
void ask_to_leave(GtkWindow* window, WebKitWebView* view, const char* question,
                  std::function<void(bool)> answered) {
  GtkWidget* asking = gtk_message_dialog_new(
      window, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      GTK_MESSAGE_QUESTION, GTK_BUTTONS_YES_NO, "%s",
      question && *question ? question : gtk_window_get_title(window));
  gtk_window_set_title(GTK_WINDOW(asking), gtk_window_get_title(window));
  gtk_window_set_role(GTK_WINDOW(asking), kUnloadPromptRole);
  gtk_dialog_set_default_response(GTK_DIALOG(asking), GTK_RESPONSE_NO);
  auto* prompt = new Prompt{std::move(answered), WEBKIT_WEB_VIEW(g_object_ref(view))};
  g_object_set_data(G_OBJECT(view), kAskingKey, asking);
  g_signal_connect(asking, "response", G_CALLBACK(&on_prompt_answer), prompt);
  g_signal_connect(asking, "destroy", G_CALLBACK(&on_prompt_gone), prompt);
  gtk_widget_show(asking);
}

// The page's unload listeners, asked as an unload would ask them: the text of the prompt the
// page holds, or null when it holds none.
constexpr const char* kUnloadQuestionScript = R"JS((() => {
  const unload = document.createEvent("BeforeUnloadEvent");
  unload.initEvent("beforeunload", false, true);
  window.dispatchEvent(unload);
  return unload.defaultPrevented || unload.returnValue ? String(unload.returnValue) : null;
})())JS";

// The window a close waits on; emptied when the window goes meanwhile.
struct PendingClose {
  GtkWidget* window = nullptr;
};

void on_page_answered_close(GObject* view_object, GAsyncResult* result, gpointer pending_ptr) {
  std::unique_ptr<PendingClose> pending(static_cast<PendingClose*>(pending_ptr));
  auto* view = WEBKIT_WEB_VIEW(view_object);
  g_object_set_data(view_object, kClosingKey, nullptr);
  GError* error = nullptr;
  JSCValue* answer = webkit_web_view_evaluate_javascript_finish(view, result, &error);
  GtkWidget* window = pending->window;
  if (!window) {
    if (answer) g_object_unref(answer);
    g_clear_error(&error);
    return;
  }
  g_object_remove_weak_pointer(G_OBJECT(window), reinterpret_cast<gpointer*>(&pending->window));
  if (!answer) {
    // A page that cannot say does not hold the window.
    logging::warn(kTarget, "the page did not answer whether it may close",
                  {{"error", error ? error->message : ""}});
    g_clear_error(&error);
    gtk_widget_destroy(window);
    return;
  }
  char* question = jsc_value_is_string(answer) ? jsc_value_to_string(answer) : nullptr;
  g_object_unref(answer);
  if (!question) {
    gtk_widget_destroy(window);
    return;
  }
  // The window is held until the answer: "Yes" closes it, "No" keeps it and the page.
  ask_to_leave(GTK_WINDOW(window), view, question, [held = g_object_ref(window)](bool leave) {
    if (leave && !gtk_widget_in_destruction(GTK_WIDGET(held))) gtk_widget_destroy(GTK_WIDGET(held));
    g_object_unref(held);
  });
  g_free(question);
}

// The window goes once the page lets it: a page that holds work (a running recording) asks the
// user first. The page is asked directly, with no time limit: WebKit's own close gives a page
// 50 ms to answer, and a busy one would lose the question.
gboolean on_delete_event(GtkWidget* window, GdkEvent*, gpointer view_ptr) {
  auto* view = WEBKIT_WEB_VIEW(view_ptr);
  // A hung or ended web process never answers: it holds the window neither now nor through a
  // question asked before it hung.
  if (!webkit_web_view_get_is_web_process_responsive(view)) {
    gtk_widget_destroy(window);
    return TRUE;
  }
  // A close while the page's prompt is shown brings that prompt up again, not a second one.
  if (auto* asking = static_cast<GtkWindow*>(g_object_get_data(G_OBJECT(view), kAskingKey))) {
    gtk_window_present(asking);
    return TRUE;
  }
  if (g_object_get_data(G_OBJECT(view), kClosingKey)) return TRUE;
  // Only a page of ours may hold work.
  if (!page_is_ours(view)) {
    gtk_widget_destroy(window);
    return TRUE;
  }
  auto* pending = new PendingClose{window};
  g_object_add_weak_pointer(G_OBJECT(window), reinterpret_cast<gpointer*>(&pending->window));
  g_object_set_data(G_OBJECT(view), kClosingKey, GINT_TO_POINTER(1));
  webkit_web_view_evaluate_javascript(view, kUnloadQuestionScript, -1, nullptr, nullptr, nullptr,
                                      &on_page_answered_close, pending);
  return TRUE;
}

// The page's own unload prompt (a reload or a move away while it holds work), asked in the same
// dialog; other script dialogs keep WebKit's own.
gboolean on_script_dialog(WebKitWebView* view, WebKitScriptDialog* dialog, gpointer window) {
  if (webkit_script_dialog_get_dialog_type(dialog) != WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM) {
    return FALSE;
  }
  ask_to_leave(GTK_WINDOW(window), view, webkit_script_dialog_get_message(dialog),
               [held = webkit_script_dialog_ref(dialog)](bool leave) {
                 webkit_script_dialog_confirm_set_confirmed(held, leave ? TRUE : FALSE);
                 webkit_script_dialog_close(held);
                 webkit_script_dialog_unref(held);
               });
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
  g_signal_connect(view, "script-dialog", G_CALLBACK(&on_script_dialog), window);
  g_signal_connect(view, "close", G_CALLBACK(&on_view_close), window);
}

}  // namespace quorvel::framework
