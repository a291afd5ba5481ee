#include "framework/bridge.hpp"

#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <memory>
#include <span>

#include "base/log.hpp"
#include "base/panic.hpp"
#include "base/runtime.hpp"
#include "framework/asset_scheme.hpp"
#include "framework/bridge_message.hpp"
#include "framework/bridge_script.hpp"
#include "framework/config.hpp"
#include "framework/main_loop.hpp"

namespace quorvel::framework {
using namespace quorvel::base;
namespace {

constexpr std::string_view kTarget = "quorvel::framework";
constexpr const char* kByteCallHeader = "X-Quorvel-Bridge";
// The one platform-service call the byte path carries: large files written from the page.
constexpr std::string_view kByteServiceCall = "plugin:fs|write_file";
constexpr std::string_view kOwnPagesOnly =
    "The command bridge is only available to the application's own pages";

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

// Puts a decoded message's command and arguments into `call`, or rejects the call with the
// message's error. Answers whether the call goes on.
[[nodiscard]] bool take_message(std::expected<BridgeMessage, std::string> message, Call& call) {
  if (!message) {
    call.responder->reject(std::move(message).error());
    return false;
  }
  call.name = std::move(message->cmd);
  call.args = std::move(message->args);
  return true;
}

void hand_over(const CallHandler& handler, Call& call) {
  const std::string name = call.name;
  auto responder = call.responder;
  if (handler && handler(call)) return;
  responder->reject(command_not_found(name));
}

}  // namespace

std::string command_not_found(std::string_view name) {
  return "Command " + std::string(name) + " not found";
}

Bridge::Bridge(CallHandler invoke, CallHandler service)
    : invoke_(std::move(invoke)), service_(std::move(service)) {}

void Bridge::take_script_message(EventSinkPtr app, CallOrigin origin, JSCValue* value,
                                 WebKitScriptMessageReply* reply) const {
  auto responder = std::make_shared<ScriptReply>(reply, jsc_value_get_context(value));
  // Only the embedded interface may reach the core.
  if (!origin.window_label || !origin.page || !is_app_uri(origin.page)) {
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
  call.window_label = *origin.window_label;
  call.app = std::move(app);
  call.responder = responder;
  // The call holds the application, and with it this bridge, until it is answered.
  runtime::spawn([this, text = std::move(text), call = std::move(call)]() mutable {
    route_message(std::string_view(text.get()), std::move(call));
  });
}

// On a worker: decodes the message and hands it to its handler. Service calls go back to the
// main thread, where the services expect to run.
void Bridge::route_message(std::string_view text, Call call) const {
  std::expected<BridgeMessage, std::string> message =
      std::unexpected(std::string(kMalformedBridgeMessage));
  try {
    message = decode_bridge_message(text);
  } catch (...) {
    run_panic_hook(panic_info_from(std::current_exception()));
  }
  if (!take_message(std::move(message), call)) return;
  if (call.name.starts_with("plugin:")) {
    post_to_main([this, call = std::move(call)]() mutable { hand_over(service_, call); });
  } else {
    hand_over(invoke_, call);
  }
}

void Bridge::take_byte_call(EventSinkPtr app, CallOrigin origin,
                            WebKitURISchemeRequest* request) const {
  auto responder = std::make_shared<SchemeReply>(request);
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const auto header = [headers](const char* name) -> std::string_view {
    const char* v = headers ? soup_message_headers_get_one(headers, name) : nullptr;
    return v ? v : "";
  };
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  // Only the interface's top page may send. Its same-origin request carries our page as
  // referrer and no other origin; the marker header makes any cross-origin attempt (a
  // sandboxed frame has an opaque origin) a preflighted request, which this path refuses.
  const std::string_view origin_header = header("Origin");
  if (!origin.window_label || !origin.page || !is_app_uri(origin.page) || !method ||
      std::string_view(method) != "POST" || header(kByteCallHeader) != "bytes" ||
      !is_app_uri(header("Referer")) || !(origin_header.empty() || origin_header == kAppOrigin)) {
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
  call.window_label = *origin.window_label;
  call.app = std::move(app);
  call.responder = responder;
  GInputStream* body = webkit_uri_scheme_request_get_http_body(request);
  runtime::spawn([this, body, call_text = std::move(call_text), call = std::move(call)]() mutable {
    auto message = decode_byte_call(
        call_text, [body](std::span<std::uint8_t> into) { return read_body(body, into); });
    if (body) g_object_unref(body);
    if (!take_message(std::move(message), call)) return;
    if (call.name == kByteServiceCall) {
      // The same road as the JSON form: the permission table and the scope are checked there.
      post_to_main([this, call = std::move(call)]() mutable { hand_over(service_, call); });
      return;
    }
    if (call.name.starts_with("plugin:")) {
      call.responder->reject(command_not_found(call.name));
      return;
    }
    hand_over(invoke_, call);
  });
}

}  // namespace quorvel::framework
