#pragma once
// The stand-in's services, one file each: the records each seeds and its route tables. "Open"
// tables answer without a sign-in; the others are reached with a bearer the stand-in issued.
#include <span>

#include "fakes/local_cloud/routing.hpp"
#include "fakes/local_cloud/state.hpp"

namespace quorvel::test::local_cloud {

// auth.cpp: sign-in, sign-up, token refresh and the signed-in user.
void seed_accounts(CloudState& state);
std::span<const Route> auth_open_routes();
std::span<const Route> auth_routes();

// integrations.cpp: the connectors under the authentication service, and the page the
// browser's authorisation lands on.
void seed_connectors(CloudState& state);
std::span<const Route> integrations_routes();
std::span<const Route> authorization_page_routes();

// storage.cpp: upload links, and the signed links that take and give the bytes.
std::span<const Route> storage_routes();
std::span<const Route> signed_link_routes();

// summary.cpp: recordings, their summaries, translations and status tracking.
void seed_recordings(CloudState& state);
std::span<const Route> summary_open_routes();
std::span<const Route> summary_routes();

// folders_tags.cpp: folders, memberships and tags, under the summary service.
void seed_folders_and_tags(CloudState& state);
std::span<const Route> folders_and_tags_routes();

std::span<const Route> calendar_routes();      // calendar.cpp
std::span<const Route> subscription_routes();  // subscription.cpp
std::span<const Route> insights_routes();      // insights.cpp
std::span<const Route> update_feed_routes();   // updates.cpp

// The answer of the service the request's path names (services.cpp).
Reply route(CloudState& state, Call call);

}  // namespace quorvel::test::local_cloud
