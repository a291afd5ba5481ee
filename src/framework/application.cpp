/*
 * Runs the GTK application whose windows are WebKit views, and connects their pages with the
 * program. Builder collects the hooks and moves them into one App, whose run() drives the main
 * loop and then ends the process. The first activation creates the web context, then the windows,
 * then calls the setup hook. From then on script messages and byte requests go to the bridge, and
 * other requests of the app's scheme are served as assets. Events travel the other way, as scripts
 * that emit() queues on the main thread. The window list has no lock and belongs to that thread.
 */
#include "framework/application.hpp"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <malloc.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "base/exit_hooks.hpp"
#include "base/log.hpp"
#include "base/panic.hpp"
#include "framework/asset_scheme.hpp"
#include "framework/bridge_script.hpp"
#include "framework/host.hpp"
#include "framework/main_loop.hpp"
#include "framework/media.hpp"
#include "framework/services/services.hpp"
#include "framework/single_instance.hpp"
#include "framework/test_authority.hpp"
#include "framework/window.hpp"

namespace quorvel::framework {
using namespace quorvel::base;
namespace {

constexpr std::string_view kTarget = "quorvel::framework";

// Has to be owned by a shared_ptr, since emit() and the bridge calls use shared_from_this(). GTK
// and WebKit callbacks hold a plain `this` instead, which stays valid because run() never returns
// to the owner.
class App final : public AppHandle, public Host, public std::enable_shared_from_this<App> {
 public:
  App(Context context, RunOptions options, std::shared_ptr<StateRegistry> states, SetupHook setup,
      CallHandler invoke, CallHandler service)
      : context_(std::move(context)),
        options_(std::move(options)),
        states_(std::move(states)),
        setup_(std::move(setup)),
        bridge_(std::move(invoke), std::move(service)) {}

  // AppHandle
  [[nodiscard]] std::expected<void, std::string> emit(std::string_view event,
                                                      const JsonText& payload) override {
    // Only the atomic count is read here, so the window list is not touched on the caller's
    // thread. Success means that the event was queued; a window may still close before the script
    // runs.
    if (open_views_.load() == 0) return std::unexpected("no window is open to receive the event");
    // The script text is built now and moved into the task, so `payload` need not outlive the
    // call. `self` keeps App alive until the task has run.
    post_to_main([self = shared_from_this(), script = event_script(event, payload.text)] {
      for (auto& w : self->windows_) {
        if (w.view) {
          // A length of -1 means the script ends at its null character. No callback is given, so
          // an error inside the page's script is not reported back.
          webkit_web_view_evaluate_javascript(w.view, script.c_str(), -1, nullptr, nullptr, nullptr,
                                              nullptr, nullptr);
        }
      }
    });
    return {};
  }

  std::optional<std::filesystem::path> resource_dir() const override {
    std::error_code ec;
    // The link names the running executable, so the answer does not depend on the working
    // directory or on how the program was started.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    return exe.parent_path();
  }

  StateRegistry& states() override { return *states_; }
  void run_on_main(std::function<void()> task) override { post_to_main(std::move(task)); }

  // Host
  const AppConfig& config() const override { return context_.config; }
  const std::vector<std::string>& start_arguments() const override { return options_.args; }
  // A closed window keeps its entry with null handles, so its label gives nullptr here. The result
  // is borrowed and may go stale once the main loop runs again.
  GtkWindow* gtk_window(std::string_view label) override {
    for (auto& w : windows_) {
      if (w.label == label && w.window) return GTK_WINDOW(w.window);
    }
    return nullptr;
  }
  WebKitWebView* web_view(std::string_view label) override {
    for (auto& w : windows_) {
      if (w.label == label && w.view) return w.view;
    }
    return nullptr;
  }

  bool present_window(std::string_view label) override {
    for (auto& w : windows_) {
      if (w.label == label && w.window) {
        present_toplevel(GTK_WINDOW(w.window));
        return true;
      }
    }
    return false;
  }

  // Has to be called before run(), which does not return. Without a callback a second start is
  // ignored here.
  void set_second_instance(SecondInstanceCallback callback) {
    second_instance_ = std::move(callback);
  }

  // Connects the signals, runs the main loop and ends the process itself. Code placed after a call
  // to it is never reached.
  [[noreturn]] void run() {
    GApplicationFlags flags = single_instance_flags(options_.automation);
    gtk_app_ = gtk_application_new(context_.config.identifier.c_str(), flags);
    connect_single_instance(G_APPLICATION(gtk_app_),
                            [this](std::vector<std::string> argv, std::string cwd) {
                              guard_main_thread([&] {
                                if (second_instance_) second_instance_(*this, argv, cwd);
                              });
                            });
    g_signal_connect(gtk_app_, "activate", G_CALLBACK(+[](GApplication*, gpointer self) {
                       guard_main_thread([&] { static_cast<App*>(self)->on_ready(); });
                     }),
                     this);
    // A closed terminal (SIGHUP) ends the program like a stop request: recordings are finished.
    for (int stop_signal : {SIGTERM, SIGINT, SIGHUP}) {
      // GLib calls the handler from the main loop and not inside the signal itself, so it may log
      // and call GTK functions.
      g_unix_signal_add(stop_signal, &App::on_stop_signal, this);
    }
    // A later start forwards these to the running copy.
    std::vector<std::string> args{"quorvel-ai"};
    // The first element stands in the program name's place, as argv requires; the start arguments
    // follow it.
    args.insert(args.end(), options_.args.begin(), options_.args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of `args`, so `args` must not change from here on. The
    // closing null is not counted: two start arguments give a count of 3 and 4 pointers.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int status = 0;
    guard_main_thread([&] {
      status =
          g_application_run(G_APPLICATION(gtk_app_), static_cast<int>(args.size()), argv.data());
    });
    // The hooks and flushes are called by hand because _Exit below runs no destructors or atexit
    // functions and does not flush the standard streams.
    run_exit_hooks();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
  }

 private:
  static gboolean on_stop_signal(gpointer self) {
    auto* app = static_cast<App*>(self);
    logging::info(kTarget, "stop requested by a signal");
    g_application_quit(G_APPLICATION(app->gtk_app_));
    // Keeps the handler installed. If it were removed, a second signal during the shutdown could
    // take its default action and kill the process before the exit hooks ran.
    return G_SOURCE_CONTINUE;
  }

  void on_ready() {
    if (ready_) {
      // A repeated activation only brings the window forward.
      for (auto& w : windows_) gtk_window_present(GTK_WINDOW(w.window));
      return;
    }
    // Set before the building starts, so an activation arriving meanwhile cannot build the windows
    // twice.
    ready_ = true;
    create_web_context();
    // The windows need the web context made just above, and the setup hook comes last so that it
    // can already look them up by label.
    for (const auto& config : context_.config.windows) create_window(config);
    if (setup_) setup_(*this);
  }

  void create_web_context() {
    const std::string base = std::string(g_get_user_data_dir()) + "/QuorvelAI/webview";
    const std::string cache = std::string(g_get_user_cache_dir()) + "/QuorvelAI/webview";
    WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
        "base-data-directory", base.c_str(), "base-cache-directory", cache.c_str(), nullptr);
    // The data manager is handed over at construction, so cookies and caches use the two folders
    // from the start.
    web_context_ = WEBKIT_WEB_CONTEXT(
        g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", data, nullptr));
    // The context holds its own reference, so the one from the creation is given up here.
    g_object_unref(data);

    const std::string scheme(kAppScheme);
    webkit_web_context_register_uri_scheme(web_context_, scheme.c_str(), &App::on_asset_request,
                                           this, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context_);
    // Marking the scheme as secure lets its pages use features that browsers keep for secure
    // origins; the CORS mark lets requests to the scheme take part in cross-origin checks.
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
    services::prepare_web_context(web_context_);
    if (options_.test_authority_file)
      trust_test_authority(web_context_, *options_.test_authority_file);

    if (options_.automation) {
      webkit_web_context_set_automation_allowed(web_context_, TRUE);
      g_signal_connect(web_context_, "automation-started", G_CALLBACK(&App::on_automation_started),
                       this);
    }
  }

  // Builds one window and hooks it up before it is shown. The services and the page guard get the
  // fresh handles first, then the destroy handler is connected, so that closing the window is
  // noticed from the start.
  void create_window(const WindowConfig& config) {
    Window w = make_window(gtk_app_, web_context_, config, options_.automation,
                           G_CALLBACK(&App::on_script_message), this);
    services::prepare_window(*this, w.label, GTK_WINDOW(w.window), w.view);
    guard_page_life(GTK_WINDOW(w.window), w.view);
    g_signal_connect(w.window, "destroy", G_CALLBACK(+[](GtkWidget* widget, gpointer self) {
                       static_cast<App*>(self)->on_window_destroyed(widget);
                     }),
                     this);
    // The count and the list entry go together and come before show_window, so emit() accepts
    // events and messages from the page find their window. Adding an entry may move the others, so
    // a Window pointer must not be kept across this step.
    ++open_views_;
    windows_.push_back(w);
    show_window(w, config);
  }

  // Clears the handles but keeps the entry, so loops over the list stay valid. Once `window` is
  // null the entry no longer matches, and the count drops only once per window.
  void on_window_destroyed(GtkWidget* widget) {
    for (auto& w : windows_) {
      if (w.window == widget) {
        w.window = nullptr;
        w.view = nullptr;
        --open_views_;
      }
    }
  }

  // The script message signal supplies the content manager and not the view, so the search goes by
  // that. It can also find a closed window, whose `content` is left set, so callers have to check
  // `view`.
  Window* window_for(WebKitUserContentManager* content) {
    for (auto& w : windows_) {
      if (w.content == content) return &w;
    }
    return nullptr;
  }

  static gboolean on_script_message(WebKitUserContentManager* content, JSCValue* value,
                                    WebKitScriptMessageReply* reply, gpointer self_ptr) {
    auto* self = static_cast<App*>(self_ptr);
    guard_main_thread([&] { self->handle_message(content, value, reply); });
    // TRUE tells WebKit that the message was taken here, whatever the bridge makes of it.
    return TRUE;
  }

  void handle_message(WebKitUserContentManager* content, JSCValue* value,
                      WebKitScriptMessageReply* reply) {
    Window* window = window_for(content);
    // Label and address come from the program's own list and the view, not from the message, so a
    // page cannot name itself. Both may be null: the address for a closed window, and both for an
    // unknown one.
    const char* page = window && window->view ? webkit_web_view_get_uri(window->view) : nullptr;
    bridge_.take_script_message(shared_from_this(), {window ? &window->label : nullptr, page},
                                value, reply);
  }

  static void on_asset_request(WebKitURISchemeRequest* request, gpointer self_ptr) {
    auto* self = static_cast<App*>(self_ptr);
    guard_main_thread([&] { self->serve_request(request); });
  }

  // The byte path belongs to the bridge; everything else of the scheme is an asset.
  void serve_request(WebKitURISchemeRequest* request) {
    if (webkit_uri_scheme_request_get_path(request) == kBytePath) {
      WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
      Window* window = nullptr;
      for (auto& w : windows_) {
        // The first test matters: closed windows have a null view, and a request without a view
        // would otherwise match one of them.
        if (w.view && w.view == view) window = &w;
      }
      const char* page = window ? webkit_web_view_get_uri(window->view) : nullptr;
      bridge_.take_byte_call(shared_from_this(), {window ? &window->label : nullptr, page},
                             request);
      return;
    }
    serve_asset(request, context_);
  }

  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                                    gpointer self_ptr) {
    auto* self = static_cast<App*>(self_ptr);
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, self->context_.config.product_name.c_str());
    webkit_application_info_set_version(info, 2, 0, 0);
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    // A session asking for a web view gets the first one still open, not a new window, so the
    // tests drive the application's real page. It gets null when all are closed.
    g_signal_connect(session, "create-web-view",
                     G_CALLBACK(+[](WebKitAutomationSession*, gpointer p) -> WebKitWebView* {
                       auto* app = static_cast<App*>(p);
                       for (auto& w : app->windows_) {
                         if (w.view) return w.view;
                       }
                       return nullptr;
                     }),
                     self);
  }

  Context context_;
  RunOptions options_;
  std::shared_ptr<StateRegistry> states_;
  SetupHook setup_;
  SecondInstanceCallback second_instance_;
  Bridge bridge_;
  GtkApplication* gtk_app_ = nullptr;
  WebKitWebContext* web_context_ = nullptr;
  // Entries are added by create_window and not erased, so a closed window remains as one with null
  // handles.
  std::vector<Window> windows_;
  // Atomic because emit() may read it on any thread, while the changes are made on the main
  // thread. It equals the number of entries whose view is set.
  std::atomic<int> open_views_{0};
  bool ready_ = false;
};

}  // namespace

// The registry exists from here on, and run() passes this same object to App, so states put in
// beforehand are there when the setup hook runs.
Builder::Builder() : states_(std::make_shared<StateRegistry>()) {}

Builder& Builder::service(std::string name) {
  services_.push_back(std::move(name));
  return *this;
}
Builder& Builder::single_instance(SecondInstanceCallback callback) {
  services_.push_back("single-instance");
  second_instance_ = std::move(callback);
  return *this;
}
// The hook runs once, on the main thread at the first activation; a second call here replaces it.
Builder& Builder::setup(SetupHook hook) {
  setup_ = std::move(hook);
  return *this;
}
Builder& Builder::invoke_handler(CallHandler handler) {
  invoke_handler_ = std::move(handler);
  return *this;
}
Builder& Builder::service_handler(CallHandler handler) {
  service_handler_ = std::move(handler);
  return *this;
}

// Moves the hooks out of the Builder and does not return, so a Builder serves for one run.
void Builder::run(Context context, RunOptions options) {
  std::setlocale(LC_ALL, "");
  // Buffers of video bytes are made on one worker and freed on another. Fresh mapped memory
  // costs a page fault for every page it is written to (about 10 ms per 3 MB batch here), so
  // they stay on the heap where freed room is used again: few arenas, so the next batch finds
  // it whichever worker runs it, and a fixed mapping threshold (the moving one would grow) with
  // a trim threshold above a batch's working set, so the heap is not handed back and faulted in
  // again every batch. Memory stays flat across saves.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  // The mapping limit above is 32 MiB, so a 3 MB buffer comes from the heap. This one, 64 MiB, is
  // how much free room may gather at the heap's top before it is given back.
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  // The limit holds back only arenas not yet made, so it has to be set before worker threads start
  // allocating.
  mallopt(M_ARENA_MAX, 2);
  auto app =
      std::make_shared<App>(std::move(context), std::move(options), states_, std::move(setup_),
                            std::move(invoke_handler_), std::move(service_handler_));
  app->set_second_instance(std::move(second_instance_));
  app->run();
}

}  // namespace quorvel::framework
