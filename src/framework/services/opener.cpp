// The opener service: links in the user's own applications, items in the file manager.
#include "framework/services/service_call.hpp"
#include "platform/desktop.hpp"

namespace quorvel::framework::services {
using namespace quorvel::base;
namespace {

// The one page of the Windows settings the interface opens; here, the desktop's own.
constexpr std::string_view kNotificationSettings = "ms-settings:notifications";

// The scope check comes before the settings address is singled out, so that address too must match
// a pattern of the window's permission. It is then mapped to the desktop's own settings instead of
// being opened as a link.
[[nodiscard]] CommandOutcome open_url(ServiceCall& call) {
  QV_TRY(const std::string url, call.reader().required<std::string>("url"));
  if (auto allowed = check_open_url(call.permission->scope, url); !allowed) {
    return std::unexpected(allowed.error());
  }
  auto opened = url == kNotificationSettings ? platform::open_notification_settings()
                                             : platform::open_uri(url);
  if (!opened) return std::unexpected(opened.error());
  return json_null();
}

// Accepts "path", "paths" or both, with the single path first. The file manager is called only
// after every item has passed, so one refused or missing path means nothing is shown.
[[nodiscard]] CommandOutcome reveal(ServiceCall& call) {
  auto reader = call.reader();
  QV_TRY(auto one, reader.optional<std::string>("path"));
  QV_TRY(auto many, reader.optional<std::vector<std::string>>("paths"));
  std::vector<std::string> requested;
  if (one) requested.push_back(*one);
  if (many) requested.insert(requested.end(), many->begin(), many->end());
  if (requested.empty()) {
    return std::unexpected("command " + call.call.name + " missing required key path");
  }
  const FsScope scope = fs_scope_for(call);
  std::vector<std::filesystem::path> items;
  for (const auto& p : requested) {
    auto resolved = scope.check(p);
    // The scope is tested before existence, so the answer for a path outside it does not reveal
    // whether the path exists.
    if (!resolved) return std::unexpected("Not allowed to open path " + p);
    std::error_code ec;
    // The error_code form does not throw; a path that cannot be examined is reported as not
    // existing.
    if (!std::filesystem::exists(*resolved, ec))
      return std::unexpected("path does not exist: " + p);
    items.push_back(*resolved);
  }
  auto shown = platform::reveal_in_file_manager(items);
  if (!shown) return std::unexpected(shown.error());
  return json_null();
}

}  // namespace

void handle_opener(ServiceCallPtr call) {
  if (call->op == "open_url") return run_on_worker(std::move(call), open_url);
  if (call->op == "reveal_item_in_dir") return run_on_worker(std::move(call), reveal);
  call->reject(not_supported(call->call.name));
}

}  // namespace quorvel::framework::services
