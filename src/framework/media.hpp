#pragma once
// The web view's media capture and its life: microphone, display capture and device labels for
// the application's own pages only, the mock capture devices of automation runs, a page reload
// after the web process ends, and closing the window only once the page agrees.
typedef struct _GtkWindow GtkWindow;
typedef struct _WebKitWebView WebKitWebView;

#include <string_view>

namespace quorvel::framework {

// What a page asks of the web view's media.
enum class MediaRequest { microphone, camera, display, device_info };

// Whether a request from the page at `page_uri` is granted: the microphone, display capture and
// device labels for the application's own pages only; the camera never.
[[nodiscard]] bool grants_media_request(MediaRequest request, std::string_view page_uri);

// Media settings and the permission answers; mock capture devices when `automation` is set.
void prepare_media(WebKitWebView* view, bool automation);

// A window close asks the page first (its unload prompt); a web process that ended reloads it.
void guard_page_life(GtkWindow* window, WebKitWebView* view);

}  // namespace quorvel::framework
