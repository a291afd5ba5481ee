// The calendar service: the full sync the calendar settings start.
#include "fakes/local_cloud/services.hpp"

namespace quorvel::test::local_cloud {
namespace {

Reply full_sync(CloudState&, const Call& c) {
  return ok(Json{{"success", true}, {"provider", text_of(c.body, "provider")}, {"synced", 4}});
}

constexpr Route kRoutes[] = {
    {"POST", "events/sync/full", full_sync},
};

}  // namespace

std::span<const Route> calendar_routes() {
  return kRoutes;
}

}  // namespace quorvel::test::local_cloud
