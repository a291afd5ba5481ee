#pragma once
// A window of the app: a toolkit window holding one web view that shows the embedded interface,
// with the bridge's script and message handler, and the navigation policy that keeps the view
// on the app's own pages. Main thread only.
#include <string>

#include "framework/config.hpp"

typedef struct _GtkApplication GtkApplication;
typedef struct _GtkWidget GtkWidget;
typedef struct _WebKitUserContentManager WebKitUserContentManager;
typedef struct _WebKitWebContext WebKitWebContext;
typedef struct _WebKitWebView WebKitWebView;

namespace quorvel::framework {

struct Window {
  std::string label;
  GtkWidget* window = nullptr;  // null once destroyed
  WebKitWebView* view = nullptr;
  WebKitUserContentManager* content = nullptr;
};

// Makes the window of `config` in `gtk_app`, its view in `web_context` (driven by automation
// when `automation`), with the bridge's messages going to `on_message` (a handler of the
// content manager's "script-message-with-reply-received" signal) with `data`. The
// window is neither loaded nor shown yet: see show_window.
Window make_window(GtkApplication* gtk_app, WebKitWebContext* web_context,
                   const WindowConfig& config, bool automation, void (*on_message)(), void* data);

// Loads the window's page of `config` and brings it up.
void show_window(const Window& window, const WindowConfig& config);

}  // namespace quorvel::framework
