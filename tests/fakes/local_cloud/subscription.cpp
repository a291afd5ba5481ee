// The subscription service: the demo user's plan.
#include "fakes/local_cloud/services.hpp"

namespace quorvel::test::local_cloud {
namespace {

// Neither the state nor the request is read, so every call gets the same active monthly plan. The
// parameters stay because the route table's handlers share one signature, and the fixed dates keep
// the answer independent of the clock.
Reply subscription(CloudState&, const Call&) {
  return ok(Json{{"id", "sub_demo_1"},
                 {"status", "ACTIVE"},
                 {"cancelAtPeriodEnd", false},
                 {"plan", {{"name", "Pro"}, {"tier", "pro"}}},
                 {"planVariant", {{"interval", "monthly"}}},
                 {"subscriptionAt", "2026-01-01T00:00:00.000Z"},
                 {"createdAt", "2026-01-01T00:00:00.000Z"},
                 {"currentPeriodEnd", "2027-01-01T00:00:00.000Z"}});
}

constexpr Route kRoutes[] = {
    {"GET", "subscriptions", subscription},
};

}  // namespace

std::span<const Route> subscription_routes() {
  return kRoutes;
}

}  // namespace quorvel::test::local_cloud
