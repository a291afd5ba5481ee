#pragma once
// The web view's media capture and its life: microphone, display capture and device labels for
// the application's own pages only, the mock capture devices of automation runs, a page reload
// after the web process ends, and closing the window only once the page agrees.
typedef struct _GtkWindow GtkWindow;
typedef struct _WebKitWebView WebKitWebView;

namespace quorvel::framework {

// Media settings and the permission answers; mock capture devices when `automation` is set.
void prepare_media(WebKitWebView* view, bool automation);

// A window close asks the page first (its unload prompt); a web process that ended reloads it.
void guard_page_life(GtkWindow* window, WebKitWebView* view);

}  // namespace quorvel::framework
