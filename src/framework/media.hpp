#pragma once
// The web view's media capture and its life: microphone, display capture and device labels for
// the application's own pages only, the mock capture devices of automation runs, a page reload
// after the web process ends, and closing the window only once the page (or the user) agrees.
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

// The window role of the dialog in which a page's unload prompt is asked.
inline constexpr const char* kUnloadPromptRole = "unload-prompt";

// A window close asks the page first: the unload prompt it holds (while a recording runs, say) is
// asked in a dialog of the window, as is one that a reload meets, and the window goes once the
// user lets it. A web process that ended reloads the page.
void guard_page_life(GtkWindow* window, WebKitWebView* view);

}  // namespace quorvel::framework
