#pragma once
// What the platform services need of the running application beyond its event sink: its
// configuration, its windows and web views, and what it was started with. The GTK application
// implements it next to AppHandle; a service reaches it from a call's handle.
#include <string>
#include <string_view>
#include <vector>

#include "framework/app_handle.hpp"
#include "framework/config.hpp"

typedef struct _GtkWindow GtkWindow;
typedef struct _WebKitWebView WebKitWebView;

namespace quorvel::framework {

class Host {
 public:
  virtual ~Host() = default;

  virtual const AppConfig& config() const = 0;
  // The start arguments beyond the program name and the framework's own flags.
  virtual const std::vector<std::string>& start_arguments() const = 0;
  // Main thread only; null when no window of that label is open.
  virtual GtkWindow* gtk_window(std::string_view label) = 0;
  virtual WebKitWebView* web_view(std::string_view label) = 0;
};

// The host behind an application handle, or null when the handle has none (tests).
inline Host* host_of(base::EventSink* app) {
  return dynamic_cast<Host*>(app);
}

}  // namespace quorvel::framework
