// The small services: app identity, operating-system facts, events and deep links.
#include <webkit2/webkit2.h>

#include <atomic>

#include "base/log.hpp"
#include "framework/os_facts.hpp"
#include "framework/services/service_call.hpp"
#include "framework/services/services.hpp"

namespace quorvel::framework::services {
using namespace quorvel::base;
namespace {

constexpr std::string_view kTarget = "quorvel::services";
constexpr std::string_view kNewUrlEvent = "deep-link://new-url";

// One counter serves the listen calls of every window; being atomic, it gives calls on different
// threads different ids.
std::atomic<std::uint32_t> next_listener_id{1};

// The GLib test knows ASCII letters and digits only and ignores the locale, so any byte of a UTF-8
// accented letter makes the name invalid.
bool valid_event_name(std::string_view name) {
  if (name.empty()) return false;
  for (unsigned char c : name) {
    if (!(g_ascii_isalnum(c) || c == '-' || c == '/' || c == ':' || c == '_')) return false;
  }
  return true;
}

std::string lowercase_scheme(std::string_view link) {
  auto colon = link.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme(link.substr(0, colon));
  for (auto& c : scheme) c = static_cast<char>(g_ascii_tolower(c));
  return scheme;
}

[[nodiscard]] std::expected<std::string, std::string> event_name(const ArgReader& reader) {
  QV_TRY(std::string event, reader.required<std::string>("event"));
  if (!valid_event_name(event)) {
    return std::unexpected(invalid_args_text(
        reader.command(), "event",
        "Event name must include only alphanumeric characters, `-`, `/`, `:` and `_`."));
  }
  return event;
}

// The event name is checked before the operation is looked at, so even unlisten needs a valid one.
// Listen hands out an id and unlisten changes nothing on this side.
[[nodiscard]] CommandOutcome event_op(ServiceCall& call) {
  auto reader = call.reader();
  QV_TRY(const std::string event, event_name(reader));
  if (call.op == "listen") {
    const std::uint32_t id = next_listener_id++;
    if (event == kNewUrlEvent) {
      // The link the program was started with waits for the page's first listener.
      auto links = deep_links_in(call.host->config(), call.host->start_arguments());
      // The links are tested first, so a start without any leaves the flag alone. The exchange
      // lets a single listen call win when several arrive together.
      if (!links.empty() && !call.state->start_link_delivered.exchange(true)) {
        // Queued behind this answer: the listener is registered in the page by then.
        auto app = call.call.app;
        // App and links are captured by value because this runs later, when the call behind the
        // reference may be gone.
        app->run_on_main([app, links] {
          if (auto sent = app->emit_json(kNewUrlEvent, Json(links)); sent) {
            logging::info(kTarget, "the start link went out on the link event");
          } else {
            logging::warn(kTarget, "the start link could not be delivered",
                          {{"error", sent.error()}});
          }
        });
      }
    }
    return to_json_text(Json(id));
  }
  if (call.op == "unlisten") return json_null();
  QV_TRY(auto payload, reader.optional<Json>("payload"));
  if (call.op == "emit_to") {
    QV_TRY(const std::string target, reader.required<std::string>("target"));
    // An unknown target is refused before anything is emitted.
    if (!call.host->web_view(target)) return std::unexpected("window not found: " + target);
  }
  // An event sent without a payload carries JSON null.
  auto sent = call.app().emit(event, to_json_text(payload.value_or(Json(nullptr))));
  if (!sent) return std::unexpected(sent.error());
  return json_null();
}

[[nodiscard]] CommandOutcome app_op(ServiceCall& call) {
  const auto& config = call.host->config();
  if (call.op == "version") return to_json_text(Json(config.version));
  if (call.op == "name") return to_json_text(Json(config.product_name));
  if (call.op == "identifier") return to_json_text(Json(config.identifier));
  // Installed from a package or not, the program file is the same; nothing tells them apart.
  if (call.op == "bundle_type") return json_null();
  if (call.op == "framework_version") {
    // These functions report the WebKitGTK library loaded at run time, not the headers compiled
    // against; 2, 44 and 1 become "2.44.1".
    return to_json_text(Json(std::to_string(webkit_get_major_version()) + "." +
                             std::to_string(webkit_get_minor_version()) + "." +
                             std::to_string(webkit_get_micro_version())));
  }
  return std::unexpected(not_supported(call.call.name));
}

}  // namespace

std::vector<std::string> deep_links_in(const AppConfig& config,
                                       const std::vector<std::string>& arguments) {
  std::vector<std::string> links;
  for (const auto& arg : arguments) {
    const std::string scheme = lowercase_scheme(arg);
    for (const auto& s : config.deep_link_schemes) {
      if (!scheme.empty() && scheme == s) links.push_back(arg);
    }
  }
  return links;
}

// True only when at least one link was ours and the event went out. The list is filtered here, so
// a caller can pass a whole argument list.
bool deliver_deep_links(AppHandle& app, const std::vector<std::string>& links) {
  Host* host = host_of(&app);
  if (!host) return false;
  auto ours = deep_links_in(host->config(), links);
  if (ours.empty()) return false;
  if (auto sent = app.emit_json(kNewUrlEvent, Json(ours)); !sent) {
    logging::warn(kTarget, "a deep link could not be delivered", {{"error", sent.error()}});
    return false;
  }
  return true;
}

void handle_app(ServiceCallPtr call) {
  call->answer(app_op(*call));
}

void handle_os(ServiceCallPtr call) {
  const Json facts = os_facts();
  if (call->op == "exe_extension") return call->resolve(to_json_text(Json("")));
  // The operation is itself the key looked up: "arch" answers facts["arch"], and a key added to
  // os_facts becomes an operation here too. exe_extension is no such key and is answered before.
  auto it = facts.find(call->op);
  if (it == facts.end()) return call->reject(not_supported(call->call.name));
  call->resolve(to_json_text(*it));
}

void handle_event(ServiceCallPtr call) {
  call->answer(event_op(*call));
}

void handle_deep_link(ServiceCallPtr call) {
  if (call->op != "get_current") return call->reject(not_supported(call->call.name));
  auto links = deep_links_in(call->host->config(), call->host->start_arguments());
  // Reads the start arguments afresh and leaves the delivered flag of event_op alone, so the page
  // can ask repeatedly and get the same answer. No links means null, not an empty list.
  call->resolve(links.empty() ? json_null() : to_json_text(Json(links)));
}

}  // namespace quorvel::framework::services
