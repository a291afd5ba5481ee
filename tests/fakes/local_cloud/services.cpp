// Which service a path names: each lives under its base path, and answers 401 to a request
// without a valid bearer on any route it does not leave open. Paths of no service (the signed
// links, the update feed, the authorisation page) are all open.
#include <httplib.h>

#include <algorithm>

#include "fakes/local_cloud/services.hpp"

namespace quorvel::test::local_cloud {
namespace {

struct Service {
  std::string_view base;
  std::string_view unauthorized_code;  // the code a 401 of this service carries, if any
  std::vector<std::span<const Route>> open;
  std::vector<std::span<const Route>> signed_in;
};

const std::vector<Service>& services() {
  static const std::vector<Service> table = {
      {"auth-api/api/v1", "AUTH000", {auth_open_routes()}, {auth_routes(), integrations_routes()}},
      {"storage-api/api/v1", "", {}, {storage_routes()}},
      // Folder and tag routes first: the recordings' catch-all would take a recording's tags.
      {"summary-api/api/v1",
       "",
       {summary_open_routes()},
       {folders_and_tags_routes(), summary_routes()}},
      {"calendar-api/api/v1", "", {}, {calendar_routes()}},
      {"subscription-api/api/v2", "", {}, {subscription_routes()}},
      {"insights-api/api/v1", "", {}, {insights_routes()}},
      {"", "", {signed_link_routes(), update_feed_routes(), authorization_page_routes()}, {}},
  };
  return table;
}

bool starts_with(const Segments& path, const Segments& prefix) {
  return path.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), path.begin());
}

}  // namespace

Reply route(CloudState& state, Call call) {
  const Segments all = split_path(call.req.path);
  for (const Service& service : services()) {
    const Segments base = split_path(service.base);
    if (!starts_with(all, base)) continue;
    const Segments below(all.begin() + static_cast<long>(base.size()), all.end());
    if (auto reply = answer(service.open, state, call, below)) return *reply;
    if (service.signed_in.empty()) break;
    const auto who = state.bearer(call.req);
    if (!who) return fail(401, "Unauthorized", std::string(service.unauthorized_code));
    call.who = *who;
    if (auto reply = answer(service.signed_in, state, call, below)) return *reply;
    break;
  }
  return fail(404, "Not found");
}

}  // namespace quorvel::test::local_cloud
