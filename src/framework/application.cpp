#include "framework/application.hpp"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <malloc.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <mutex>
#include <span>
#include <utility>

#include "base/exit_hooks.hpp"
#include "base/log.hpp"
#include "base/panic.hpp"
#include "base/runtime.hpp"
#include "framework/bridge_message.hpp"
#include "framework/bridge_script.hpp"
#include "framework/host.hpp"
#include "framework/media.hpp"
#include "framework/os_facts.hpp"
#include "framework/services/services.hpp"
#include "framework/single_instance.hpp"
#include "framework/test_authority.hpp"

namespace quorvel::framework {
using namespace quorvel::base;
namespace {

constexpr std::string_view kTarget = "quorvel::framework";
// The private path of the app's scheme that takes a command's bytes as a request body.
constexpr std::string_view kBytePath = "/__bridge/bytes";
constexpr const char* kByteCallHeader = "X-Quorvel-Bridge";
constexpr std::string_view kOwnPagesOnly =
    "The command bridge is only available to the application's own pages";

std::string scheme_of(std::string_view uri) {
  auto colon = uri.find(':');
  if (colon == std::string_view::npos) return {};
  std::string scheme(uri.substr(0, colon));
  for (auto& c : scheme) c = static_cast<char>(g_ascii_tolower(c));
  return scheme;
}

// Queues `task` on the default main context from any thread. Always queued, never run in
// place: a thread that finds the context unowned must not end up doing toolkit work itself.
void post_to_main(std::function<void()> task) {
  auto* heap = new std::function<void()>(std::move(task));
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        auto* fn = static_cast<std::function<void()>*>(data);
        guard_main_thread(*fn);
        return G_SOURCE_REMOVE;
      },
      heap, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

// Once the page has loaded and its first calls are answered, the heap holds the start-up's
// garbage (parsed settings, page scripts read out of the bundle, the first replies). The trim
// threshold is kept high for the video batches, so that memory is never handed back by itself;
// one trim after start-up does it, on a worker.
constexpr guint kStartUpSettleSeconds = 3;

void trim_after_start_up(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  g_signal_handlers_disconnect_by_func(view, reinterpret_cast<gpointer>(&trim_after_start_up),
                                       nullptr);
  g_timeout_add_seconds(
      kStartUpSettleSeconds,
      [](gpointer) -> gboolean {
        runtime::spawn([] { malloc_trim(0); });
        return G_SOURCE_REMOVE;
      },
      nullptr);
}

// Answers a scheme request with `stream`. These headers replace the response's own, so the
// content type stands among them too.
void finish_scheme_request(WebKitURISchemeRequest* request, GInputStream* stream, gint64 size,
                           const char* content_type, guint status, const char* reason,
                           std::initializer_list<std::pair<const char*, const char*>> headers) {
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, size);
  webkit_uri_scheme_response_set_content_type(response, content_type);
  webkit_uri_scheme_response_set_status(response, status, reason);
  SoupMessageHeaders* soup = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(soup, "Content-Type", content_type);
  for (const auto& [name, value] : headers) soup_message_headers_append(soup, name, value);
  webkit_uri_scheme_response_set_http_headers(response, soup);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
}

class App;

// Answers one page call; the reply object must be used on the main thread.
class ScriptReply final : public Responder {
 public:
  ScriptReply(WebKitScriptMessageReply* reply, JSCContext* context)
      : reply_(webkit_script_message_reply_ref(reply)),
        context_(JSC_CONTEXT(g_object_ref(context))) {}
  ~ScriptReply() override {
    // The last reference may drop on a worker; hand the toolkit objects back to the main thread.
    auto* reply = reply_;
    auto* context = context_;
    post_to_main([reply, context] {
      webkit_script_message_reply_unref(reply);
      g_object_unref(context);
    });
  }
  void resolve(JsonText value) override { answer(ok_envelope(value.text)); }
  void reject(std::string error) override { answer(error_envelope(error)); }

 private:
  void answer(std::string envelope) {
    if (answered_.exchange(true)) return;
    auto* reply = webkit_script_message_reply_ref(reply_);
    auto* context = JSC_CONTEXT(g_object_ref(context_));
    post_to_main([reply, context, envelope = std::move(envelope)] {
      JSCValue* value = jsc_value_new_string(context, envelope.c_str());
      webkit_script_message_reply_return_value(reply, value);
      g_object_unref(value);
      webkit_script_message_reply_unref(reply);
      g_object_unref(context);
    });
  }

  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
  std::atomic<bool> answered_{false};
};

// Answers one call of the byte path: the same envelope as a script reply, as the response
// body of the page's request.
class SchemeReply final : public Responder {
 public:
  explicit SchemeReply(WebKitURISchemeRequest* request)
      : request_(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request))) {}
  ~SchemeReply() override {
    reject(std::string(kMalformedBridgeMessage));
    auto* request = request_;
    post_to_main([request] { g_object_unref(request); });
  }
  void resolve(JsonText value) override { answer(ok_envelope(value.text)); }
  void reject(std::string error) override { answer(error_envelope(error)); }

 private:
  void answer(std::string envelope) {
    if (answered_.exchange(true)) return;
    auto* request = WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request_));
    post_to_main([request, envelope = std::move(envelope)] {
      auto* text = new std::string(envelope);
      GInputStream* stream = g_memory_input_stream_new_from_data(
          text->data(), static_cast<gssize>(text->size()), nullptr);
      g_object_set_data_full(G_OBJECT(stream), "text", text,
                             [](gpointer p) { delete static_cast<std::string*>(p); });
      finish_scheme_request(request, stream, static_cast<gint64>(text->size()), "application/json",
                            200, "OK", {{"Cache-Control", "no-store"}});
      g_object_unref(stream);
      g_object_unref(request);
    });
  }

  WebKitURISchemeRequest* request_;
  std::atomic<bool> answered_{false};
};

// Reads a request body into `into`; the reader the byte path decodes with.
std::optional<std::size_t> read_body(GInputStream* stream, std::span<std::uint8_t> into) {
  if (stream == nullptr) return 0;
  gsize got = 0;
  GError* error = nullptr;
  if (!g_input_stream_read_all(stream, into.data(), into.size(), &got, nullptr, &error)) {
    g_clear_error(&error);
    return std::nullopt;
  }
  return got;
}

struct Window {
  std::string label;
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
  WebKitUserContentManager* content = nullptr;
};

class App final : public AppHandle, public Host, public std::enable_shared_from_this<App> {
 public:
  App(Context context, RunOptions options, std::shared_ptr<StateRegistry> states, SetupHook setup,
      CallHandler invoke, CallHandler service)
      : context_(std::move(context)),
        options_(std::move(options)),
        states_(std::move(states)),
        setup_(std::move(setup)),
        invoke_(std::move(invoke)),
        service_(std::move(service)) {}

  // AppHandle
  std::expected<void, std::string> emit(std::string_view event, const JsonText& payload) override {
    if (open_views_.load() == 0) return std::unexpected("no window is open to receive the event");
    post_to_main([self = shared_from_this(), script = event_script(event, payload.text)] {
      for (auto& w : self->windows_) {
        if (w.view) {
          webkit_web_view_evaluate_javascript(w.view, script.c_str(), -1, nullptr, nullptr, nullptr,
                                              nullptr, nullptr);
        }
      }
    });
    return {};
  }

  std::optional<std::filesystem::path> resource_dir() const override {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    return exe.parent_path();
  }

  StateRegistry& states() override { return *states_; }
  void run_on_main(std::function<void()> task) override { post_to_main(std::move(task)); }

  // Host
  const AppConfig& config() const override { return context_.config; }
  const std::vector<std::string>& start_arguments() const override { return options_.args; }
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

  void set_second_instance(SecondInstanceCallback callback) {
    second_instance_ = std::move(callback);
  }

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
      g_unix_signal_add(stop_signal, &App::on_stop_signal, this);
    }
    // A later start forwards these to the running copy.
    std::vector<std::string> args{"quorvel-ai"};
    args.insert(args.end(), options_.args.begin(), options_.args.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int status = 0;
    guard_main_thread([&] {
      status =
          g_application_run(G_APPLICATION(gtk_app_), static_cast<int>(args.size()), argv.data());
    });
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
    return G_SOURCE_CONTINUE;
  }

  void on_ready() {
    if (ready_) {
      // A repeated activation only brings the window forward.
      for (auto& w : windows_) gtk_window_present(GTK_WINDOW(w.window));
      return;
    }
    ready_ = true;
    create_web_context();
    for (const auto& config : context_.config.windows) create_window(config);
    if (setup_) setup_(*this);
  }

  void create_web_context() {
    const std::string base = std::string(g_get_user_data_dir()) + "/QuorvelAI/webview";
    const std::string cache = std::string(g_get_user_cache_dir()) + "/QuorvelAI/webview";
    WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
        "base-data-directory", base.c_str(), "base-cache-directory", cache.c_str(), nullptr);
    web_context_ = WEBKIT_WEB_CONTEXT(
        g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", data, nullptr));
    g_object_unref(data);

    const std::string scheme(kAppScheme);
    webkit_web_context_register_uri_scheme(web_context_, scheme.c_str(), &App::on_asset_request,
                                           this, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context_);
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

  void create_window(const WindowConfig& config) {
    Window w;
    w.label = config.label;
    w.content = webkit_user_content_manager_new();
    const char* allow[] = {"quorvel-app://*/*", nullptr};
    WebKitUserScript* script = webkit_user_script_new(
        bridge_script(os_facts()).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
    webkit_user_content_manager_add_script(w.content, script);
    webkit_user_script_unref(script);
    webkit_user_content_manager_register_script_message_handler_with_reply(w.content,
                                                                           kBridgeHandler, nullptr);
    g_signal_connect(w.content, "script-message-with-reply-received::quorvel",
                     G_CALLBACK(&App::on_script_message), this);

    w.view = WEBKIT_WEB_VIEW(g_object_new(
        WEBKIT_TYPE_WEB_VIEW, "web-context", web_context_, "user-content-manager", w.content,
        "is-controlled-by-automation", options_.automation ? TRUE : FALSE, nullptr));
    WebKitSettings* settings = webkit_web_view_get_settings(w.view);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    webkit_settings_set_enable_developer_extras(settings, options_.automation ? TRUE : FALSE);
    webkit_settings_set_enable_write_console_messages_to_stdout(
        settings, g_getenv("QUORVEL_WEB_CONSOLE") != nullptr);
    g_signal_connect(w.view, "decide-policy", G_CALLBACK(&App::on_decide_policy), this);
    g_signal_connect(w.view, "load-changed", G_CALLBACK(&trim_after_start_up), nullptr);
    prepare_media(w.view, options_.automation);

    w.window = gtk_application_window_new(gtk_app_);
    gtk_window_set_title(GTK_WINDOW(w.window), config.title.c_str());
    gtk_window_set_default_size(GTK_WINDOW(w.window), config.width, config.height);
    gtk_container_add(GTK_CONTAINER(w.window), GTK_WIDGET(w.view));
    services::prepare_window(*this, w.label, GTK_WINDOW(w.window), w.view);
    guard_page_life(GTK_WINDOW(w.window), w.view);
    g_signal_connect(w.window, "destroy", G_CALLBACK(+[](GtkWidget* widget, gpointer self) {
                       static_cast<App*>(self)->on_window_destroyed(widget);
                     }),
                     this);
    ++open_views_;
    windows_.push_back(w);

    const std::string uri = std::string(kAppOrigin) + config.url;
    webkit_web_view_load_uri(w.view, uri.c_str());
    gtk_widget_show_all(w.window);
    gtk_window_present(GTK_WINDOW(w.window));
  }

  void on_window_destroyed(GtkWidget* widget) {
    for (auto& w : windows_) {
      if (w.window == widget) {
        w.window = nullptr;
        w.view = nullptr;
        --open_views_;
      }
    }
  }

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
    return TRUE;
  }

  void handle_message(WebKitUserContentManager* content, JSCValue* value,
                      WebKitScriptMessageReply* reply) {
    auto responder = std::make_shared<ScriptReply>(reply, jsc_value_get_context(value));
    Window* window = window_for(content);
    const char* page = window && window->view ? webkit_web_view_get_uri(window->view) : nullptr;
    // Only the embedded interface may reach the core.
    if (!window || !page || !is_app_uri(page)) {
      logging::warn(kTarget, "refused a bridge call from a page outside the application");
      responder->reject(std::string(kOwnPagesOnly));
      return;
    }
    if (!jsc_value_is_string(value)) {
      responder->reject(std::string(kMalformedBridgeMessage));
      return;
    }
    // Only the text is taken here; reading it is the worker's job, so a large batch of bytes
    // never holds up the window.
    char* raw = jsc_value_to_string(value);
    auto text = std::shared_ptr<char>(raw, g_free);
    Call call;
    call.window_label = window->label;
    call.app = shared_from_this();
    call.responder = responder;
    runtime::spawn(
        [self = shared_from_this(), text = std::move(text), call = std::move(call)]() mutable {
          self->route_message(std::string_view(text.get()), std::move(call));
        });
  }

  // On a worker: decodes the message and hands it to its handler. Service calls go back to the
  // main thread, where the services expect to run.
  void route_message(std::string_view text, Call call) {
    std::expected<BridgeMessage, std::string> message =
        std::unexpected(std::string(kMalformedBridgeMessage));
    try {
      message = decode_bridge_message(text);
    } catch (...) {
      run_panic_hook(panic_info_from(std::current_exception()));
    }
    if (!take_message(std::move(message), call)) return;
    if (call.name.starts_with("plugin:")) {
      post_to_main([self = shared_from_this(), call = std::move(call)]() mutable {
        self->hand_over(self->service_, call);
      });
    } else {
      hand_over(invoke_, call);
    }
  }

  // Puts a decoded message's command and arguments into `call`, or rejects the call with the
  // message's error. Answers whether the call goes on.
  [[nodiscard]] static bool take_message(std::expected<BridgeMessage, std::string> message,
                                         Call& call) {
    if (!message) {
      call.responder->reject(std::move(message).error());
      return false;
    }
    call.name = std::move(message->cmd);
    call.args = std::move(message->args);
    return true;
  }

  static void hand_over(const CallHandler& handler, Call& call) {
    const std::string name = call.name;
    auto responder = call.responder;
    if (handler && handler(call)) return;
    responder->reject(command_not_found(name));
  }

  // The byte path: a POST from our own page whose body is the bytes of one argument (a list
  // of parts, split by the given sizes) and whose query `call` carries the rest of the message.
  // The bytes never pass through JSON, and the command that runs is the same as for the JSON
  // form, with the same answers.
  void serve_byte_call(WebKitURISchemeRequest* request) {
    auto responder = std::make_shared<SchemeReply>(request);
    WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request);
    Window* window = nullptr;
    for (auto& w : windows_) {
      if (w.view && w.view == view) window = &w;
    }
    const char* page = window ? webkit_web_view_get_uri(window->view) : nullptr;
    SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
    const auto header = [headers](const char* name) -> std::string_view {
      const char* v = headers ? soup_message_headers_get_one(headers, name) : nullptr;
      return v ? v : "";
    };
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    // Only the interface's top page may send. Its same-origin request carries our page as
    // referrer and no other origin; the marker header makes any cross-origin attempt (a
    // sandboxed frame has an opaque origin) a preflighted request, which this path refuses.
    const std::string_view origin = header("Origin");
    if (!window || !page || !is_app_uri(page) || !method || std::string_view(method) != "POST" ||
        header(kByteCallHeader) != "bytes" || !is_app_uri(header("Referer")) ||
        !(origin.empty() || origin == kAppOrigin)) {
      logging::warn(kTarget, "refused a byte call from outside the application's own page");
      responder->reject(std::string(kOwnPagesOnly));
      return;
    }
    GUri* parsed =
        g_uri_parse(webkit_uri_scheme_request_get_uri(request), G_URI_FLAGS_ENCODED_QUERY, nullptr);
    std::string call_text;
    if (parsed) {
      if (const char* query = g_uri_get_query(parsed)) {
        if (GHashTable* params = g_uri_parse_params(query, -1, "&", G_URI_PARAMS_NONE, nullptr)) {
          if (auto* value = static_cast<const char*>(g_hash_table_lookup(params, "call"))) {
            call_text = value;
          }
          g_hash_table_unref(params);
        }
      }
      g_uri_unref(parsed);
    }
    Call call;
    call.window_label = window->label;
    call.app = shared_from_this();
    call.responder = responder;
    GInputStream* body = webkit_uri_scheme_request_get_http_body(request);
    runtime::spawn([self = shared_from_this(), body, call_text = std::move(call_text),
                    call = std::move(call)]() mutable {
      auto message = decode_byte_call(
          call_text, [body](std::span<std::uint8_t> into) { return read_body(body, into); });
      if (body) g_object_unref(body);
      if (!take_message(std::move(message), call)) return;
      if (call.name.starts_with("plugin:")) {
        call.responder->reject(command_not_found(call.name));
        return;
      }
      hand_over(self->invoke_, call);
    });
  }

  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer) {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
        type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
      return FALSE;
    }
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const std::string_view target = uri ? uri : "";
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && is_app_uri(target)) {
      webkit_policy_decision_use(decision);
      return TRUE;
    }
    webkit_policy_decision_ignore(decision);
    // A link the user followed opens in the user's own browser or mail program.
    const std::string scheme = scheme_of(target);
    if (webkit_navigation_action_is_user_gesture(action) &&
        (scheme == "https" || scheme == "http" || scheme == "mailto" || scheme == "tel")) {
      GError* error = nullptr;
      if (!g_app_info_launch_default_for_uri(uri, nullptr, &error)) {
        logging::warn(kTarget, "could not open a link outside the application",
                      {{"scheme", scheme}, {"error", error ? error->message : ""}});
        g_clear_error(&error);
      }
    } else if (!target.empty() && target != "about:blank") {
      logging::warn(kTarget, "blocked a navigation away from the application",
                    {{"scheme", scheme}});
    }
    return TRUE;
  }

  static void on_asset_request(WebKitURISchemeRequest* request, gpointer self_ptr) {
    auto* self = static_cast<App*>(self_ptr);
    guard_main_thread([&] { self->serve_asset(request); });
  }

  void serve_asset(WebKitURISchemeRequest* request) {
    const std::string_view uri = webkit_uri_scheme_request_get_uri(request);
    std::string path = webkit_uri_scheme_request_get_path(request);
    if (path == kBytePath) {
      serve_byte_call(request);
      return;
    }
    std::optional<std::string_view> body;
    if (is_app_uri(uri)) {
      if (path.empty() || path == "/") path = "/index.html";
      body = context_.assets->get(path);
      // Client-side routes have no extension: they all load the page.
      if (!body && path.substr(path.rfind('/') + 1).find('.') == std::string::npos) {
        path = "/index.html";
        body = context_.assets->get(path);
      }
    }
    const bool found = body.has_value();
    const std::string_view data = found ? *body : std::string_view("Not found");
    const std::string type = found ? std::string(mime_type_for(path)) : "text/plain";
    GInputStream* stream = g_memory_input_stream_new_from_data(data.data(), data.size(), nullptr);
    finish_scheme_request(
        request, stream, static_cast<gint64>(data.size()), type.c_str(), found ? 200 : 404,
        found ? "OK" : "Not Found",
        {{"Content-Security-Policy", context_.config.content_security_policy.c_str()},
         {"X-Content-Type-Options", "nosniff"},
         {"Cache-Control", "no-store"}});
    g_object_unref(stream);
  }

  static void on_automation_started(WebKitWebContext*, WebKitAutomationSession* session,
                                    gpointer self_ptr) {
    auto* self = static_cast<App*>(self_ptr);
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, self->context_.config.product_name.c_str());
    webkit_application_info_set_version(info, 2, 0, 0);
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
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
  CallHandler invoke_;
  CallHandler service_;
  GtkApplication* gtk_app_ = nullptr;
  WebKitWebContext* web_context_ = nullptr;
  std::vector<Window> windows_;
  std::atomic<int> open_views_{0};
  bool ready_ = false;
};

}  // namespace

std::string command_not_found(std::string_view name) {
  return "Command " + std::string(name) + " not found";
}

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

void Builder::run(Context context, RunOptions options) {
  std::setlocale(LC_ALL, "");
  // Buffers of video bytes are made on one worker and freed on another. Fresh mapped memory
  // costs a page fault for every page it is written to (about 10 ms per 3 MB batch here), so
  // they stay on the heap where freed room is used again: few arenas, so the next batch finds
  // it whichever worker runs it, and a fixed mapping threshold (the moving one would grow) with
  // a trim threshold above a batch's working set, so the heap is not handed back and faulted in
  // again every batch. Memory stays flat across saves.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  mallopt(M_ARENA_MAX, 2);
  auto app =
      std::make_shared<App>(std::move(context), std::move(options), states_, std::move(setup_),
                            std::move(invoke_handler_), std::move(service_handler_));
  app->set_second_instance(std::move(second_instance_));
  app->run();
}

}  // namespace quorvel::framework
