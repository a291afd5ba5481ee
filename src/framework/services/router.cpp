// Routes "plugin:<service>|<op>" calls: the permission check first, then the service.
#include <map>

#include "base/command.hpp"
#include "base/exit_hooks.hpp"
#include "base/log.hpp"
#include "base/panic.hpp"
#include "base/runtime.hpp"
#include "framework/services/acl.hpp"
#include "framework/services/https.hpp"
#include "framework/services/service_call.hpp"
#include "framework/services/services.hpp"

namespace quorvel::framework::services {
using namespace quorvel::base;
namespace {

constexpr std::string_view kTarget = "quorvel::services";

using Handler = void (*)(ServiceCallPtr);

// A new service needs an entry here; a name without one is answered as not supported. The map is
// built at the first call and then only read.
const std::map<std::string, Handler, std::less<>>& handlers() {
  static const std::map<std::string, Handler, std::less<>> table = {
      {"app", handle_app},
      {"deep-link", handle_deep_link},
      {"dialog", handle_dialog},
      {"event", handle_event},
      {"fs", handle_fs},
      {"http", handle_http},
      {"notification", handle_notification},
      {"opener", handle_opener},
      {"os", handle_os},
      {"resources", handle_resources},
      {"updater", handle_updater},
  };
  return table;
}

// Returns false only for names without the "plugin:" prefix, which leaves the call to others. True
// means that the call was answered or handed to a service, so the caller must not answer it again.
bool route(const std::shared_ptr<ServiceState>& state, Call& call) {
  if (!call.name.starts_with("plugin:")) return false;
  Host* host = host_of(call.app.get());
  if (!host) {
    call.responder->reject("platform services are not available");
    return true;
  }
  auto permitted = check_permission(host->config().permissions, call.window_label, call.name);
  if (!permitted) {
    logging::warn(kTarget, "refused a service call",
                  {{"name", call.name}, {"window", call.window_label}});
    call.responder->reject(permitted.error());
    return true;
  }
  auto name = parse_service_name(call.name);
  auto sc = std::make_shared<ServiceCall>();
  sc->service = name->service;
  sc->op = name->op;
  sc->permission = *permitted;
  sc->host = host;
  sc->state = state;
  // The call is moved from here on: names and answers must be taken from `sc`, not from `call`.
  sc->call = std::move(call);
  auto handler = handlers().find(sc->service);
  if (handler == handlers().end()) {
    sc->reject(not_supported(sc->call.name));
    return true;
  }
  try {
    handler->second(sc);
  } catch (...) {
    // Covers what a handler throws on this thread. Work passed to run_on_worker runs elsewhere and
    // is caught by guarded() instead.
    run_panic_hook(panic_info_from(std::current_exception()));
    sc->reject(internal_error_text(sc->call.name));
  }
  return true;
}

}  // namespace

void ServiceCall::answer(CommandOutcome outcome) {
  if (outcome) {
    resolve(std::move(*outcome));
  } else {
    reject(std::move(outcome).error());
  }
}

CommandOutcome guarded(const ServiceCall& call, const std::function<CommandOutcome()>& body) {
  try {
    return body();
  } catch (...) {
    run_panic_hook(panic_info_from(std::current_exception()));
    return std::unexpected(internal_error_text(call.call.name));
  }
}

// The task shares ownership of the call, which must outlive the handler that started it. guarded()
// turns an exception into an error text, so the page gets an answer even when the body throws.
void run_on_worker(ServiceCallPtr call, std::function<CommandOutcome(ServiceCall&)> body) {
  runtime::spawn([call = std::move(call), body = std::move(body)] {
    call->answer(guarded(*call, [&] { return body(*call); }));
  });
}

std::string not_supported(std::string_view name) {
  return std::string(name) + " is not supported on this platform";
}

FsScope fs_scope_for(const ServiceCall& call) {
  const auto& config = call.host->config();
  std::vector<std::string> patterns;
  for (const auto& entry : config.permissions) {
    // Assignment replaces rather than adds: with several "fs" entries for the window, the last
    // one's scope counts. With none, only the paths picked by the user are allowed.
    if (entry.window == call.call.window_label && entry.service == "fs") patterns = entry.scope;
  }
  FsScope scope(patterns, current_user_folders(), config.services.fs_require_literal_leading_dot);
  // Service calls on several threads share the picked paths, so they are copied into the scope
  // under their mutex.
  std::lock_guard lock(call.state->picked_mutex);
  for (const auto& p : call.state->picked_paths) scope.allow_exact(p);
  return scope;
}

// Numbers come from a counter and are not handed out again after a close, so an old rid does not
// reach a newer resource unless the 32-bit counter wraps.
std::uint32_t ResourceTable::add(std::shared_ptr<Resource> resource) {
  std::lock_guard lock(m_);
  const std::uint32_t rid = next_++;
  items_.emplace(rid, std::move(resource));
  return rid;
}

std::shared_ptr<Resource> ResourceTable::get(std::uint32_t rid) const {
  std::lock_guard lock(m_);
  auto it = items_.find(rid);
  return it == items_.end() ? nullptr : it->second;
}

bool ResourceTable::close(std::uint32_t rid) {
  std::shared_ptr<Resource> resource;
  {
    std::lock_guard lock(m_);
    auto it = items_.find(rid);
    if (it == items_.end()) return false;
    resource = std::move(it->second);
    items_.erase(it);
  }
  // Runs after the table's lock is released, so a slow close, or one that uses the table itself,
  // does not block other calls. Since the entry is erased first, two simultaneous closes of one
  // rid reach the resource only once.
  resource->close();
  return true;
}

void handle_resources(ServiceCallPtr call) {
  auto reader = call->reader();
  auto rid = reader.required<std::uint32_t>("rid");
  if (!rid) return call->reject(rid.error());
  if (!call->state->resources.close(*rid)) return call->reject("invalid resource id");
  call->resolve(json_null());
}

CallHandler service_handler(ServiceOptions options) {
  auto state = std::make_shared<ServiceState>();
  state->program_file = std::move(options.program_file);
  // The process ends without unwinding: what the updater left beside the program goes here.
  add_exit_hook([weak = std::weak_ptr<ServiceState>(state)] {
    if (auto live = weak.lock()) drop_update_files(live->updater);
  });
  // The returned handler keeps the state alive. The exit hook holds only a weak reference and does
  // nothing if the handler is already gone.
  return [state](Call& call) { return route(state, call); };
}

}  // namespace quorvel::framework::services
