// The insights service: the user's meeting statistics and the plan's usage.
#include "fakes/local_cloud/services.hpp"

namespace quorvel::test::local_cloud {
namespace {

// Meetings ever are the caller's own recordings, as the library lists them.
int own_recordings(CloudState& s, const Call& c) {
  // c.who is the e-mail the routing took from the bearer, while recordings name their creator by
  // user id, so it is translated first.
  const std::string me = s.user_id(c.who);
  int count = 0;
  for (const auto& r : s.recordings)
    if (r["createdBy"] == me && !r.value("__shared", false)) ++count;
  return count;
}

// The meeting total is counted anew on each call and follows changes to the recordings; the other
// figures are constants. Several of them agree and should be changed together: 20 desktop and 8
// upload meetings make 28, as do 25 English and 3 French, and 30 action items over 20 desktop
// meetings give the rate of 1.5.
Reply my_insights(CloudState& s, const Call& c) {
  Json heatmap = Json::array();
  // Gives five entries, from day 1 with count 1 to day 5 with count 5, all at hour 10. Days 0 and
  // 6 have none, so a reader must fill the gaps itself.
  for (int d = 1; d < 6; ++d) heatmap.push_back(Json{{"dow", d}, {"hour", 10}, {"count", d}});
  return ok(Json{
      {"meetings",
       {{"total", own_recordings(s, c)},
        {"inRange", 12},
        {"weekOverWeekDelta", 8.5},
        {"avgPerWeek", 3.2},
        {"bySource", {{"desktop", 20}, {"upload", 8}}}}},
      {"actionItems", {{"extracted", 41}, {"avgPerMeeting", 1.5}, {"pctMeetingsWithAi", 64}}},
      {"streakWeeks", 3},
      {"bestStreakWeeks", 6},
      {"daysWithQai", 45},
      {"transcript", {{"estimatedWords", 52000}, {"estimatedPages", 104}}},
      {"personalBestWeek", {{"count", 7}, {"weekStart", "2026-01-12"}}},
      {"hoursCovered", {{"inRange", 9.5}, {"total", 14.2}, {"coveredRecordingsInRange", 12}}},
      {"languagesHandled",
       Json::array({Json{{"code", "en"}, {"count", 25}}, Json{{"code", "fr"}, {"count", 3}}})},
      {"cadence", Json::array({Json{{"weekStart", "2026-01-05"}, {"count", 2}},
                               Json{{"weekStart", "2026-01-12"}, {"count", 7}}})},
      {"heatmap", heatmap},
      {"topCollaborators", Json::array({Json{{"name", "Ada Park"}, {"count", 9}}})},
      {"topTags", Json::array({Json{{"name", "Urgent"}, {"color", "red"}, {"count", 7}}})},
      {"topFolders", Json::array({Json{{"name", "Sales calls"}, {"count", 6}}})},
      {"topics", Json::array({Json{{"topic", "pricing"}, {"count", 5}}})},
      {"perSourceActionItemRate",
       Json::array({Json{
           {"source", "desktop"}, {"meetings", 20}, {"actionItems", 30}, {"avgPerMeeting", 1.5}}})},
      {"integrationShares",
       {{"total", 5}, {"byType", {{"slack", 4}, {"gmail", 1}}}, {"avgTimeToShareSeconds", 95}}}});
}

// The same plan and usage go to every account. The connectors' max is null while the meetings' is
// 100, so a reader meets both a missing and a numeric limit; 28 used of 100 is the 28 in
// pctConsumed.
Reply my_usage(CloudState&, const Call&) {
  return ok(Json{{"plan",
                  {{"name", "Pro"},
                   {"interval", "monthly"},
                   {"currentPeriodEnd", "2027-01-01T00:00:00.000Z"},
                   {"cancelAtPeriodEnd", false}}},
                 {"usage",
                  {{"connectors", {{"used", 3}, {"max", nullptr}}},
                   {"meetings",
                    {{"used", 28},
                     {"max", 100},
                     {"pctConsumed", 28},
                     {"pctElapsed", 40},
                     {"windowEnd", "2027-01-01T00:00:00.000Z"}}}}},
                 {"recommendations",
                  {{"connectors", Json::array({Json{{"type", "notion"}, {"popularity", 120}}})}}}});
}

// "me" is a literal segment: the user comes from the bearer, not the path. These rows sit in a
// signed-in table, so c.who is filled before my_insights runs.
constexpr Route kRoutes[] = {
    {"GET", "insights/me", my_insights},
    {"GET", "usage/me", my_usage},
};

}  // namespace

std::span<const Route> insights_routes() {
  return kRoutes;
}

}  // namespace quorvel::test::local_cloud
