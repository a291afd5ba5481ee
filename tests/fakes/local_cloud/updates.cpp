// The Linux update feed on the maker's site: a manifest naming one file and its signature, and
// that file. Without a release set (LocalCloud::set_update_feed) every path of it is unknown.
#include <httplib.h>

#include "fakes/local_cloud/services.hpp"

namespace quorvel::test::local_cloud {
namespace {

constexpr std::string_view kFeed = "/en/download/desktop-app/updates/linux/";

Reply feed(CloudState& s, const Call& c) {
  if (!s.update) return fail(404, "Not found");
  const CloudState::UpdateFeed& update = *s.update;
  const std::string file = "quorvel-ai-" + update.machine;
  const std::string& name = c.param("file");
  if (name == "latest.json") {
    return json_reply(200, Json{{"version", update.version},
                                {"date", "2026-12-01T00:00:00Z"},
                                {"notes", "A release of the local stand-in"},
                                {"files",
                                 {{update.machine,
                                   {{"url", s.origin + std::string(kFeed) + file},
                                    {"signature", update.signature}}}}}});
  }
  if (name == file) return {200, update.bytes, "application/octet-stream"};
  return fail(404, "Not found");
}

constexpr Route kRoutes[] = {
    {"GET", "en/download/desktop-app/updates/linux/:file", feed},
};

}  // namespace

std::span<const Route> update_feed_routes() {
  return kRoutes;
}

}  // namespace quorvel::test::local_cloud
