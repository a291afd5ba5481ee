// The connectors, under the authentication service: the list, the browser authorisation (its
// page here stands for the provider's), tests, settings, mail sending and disconnection.
#include <httplib.h>

#include "fakes/local_cloud/services.hpp"
#include "fakes/text.hpp"

namespace quorvel::test::local_cloud {
namespace {

// The presence of "userConnector" is what marks a connector as connected, and the other handlers
// test for it. An unconnected one must lack the member altogether.
Json connector(const CloudState& s, const std::string& type, const std::string& name,
               bool connected) {
  Json c{
      {"id", "con_" + type}, {"type", type}, {"name", name}, {"description", name + " connector"}};
  if (connected) {
    // The account's e-mail is copied from the options at this moment, so they must be set before
    // seeding.
    c["userConnector"] =
        Json{{"isConnected", true},
             {"moreInformation",
              {{"connectedAs",
                {{"email", s.options.demo_email}, {"name", "Dana Demo"}, {"workspace", "Demo"}}}}}};
  }
  return c;
}

// The pointer leads into the stored list, so handlers change the connector through it. It is null
// for an unknown type.
Json* connector_by_type(CloudState& s, const std::string& type) {
  for (auto& c : s.integrations)
    if (c["type"] == type) return &c;
  return nullptr;
}

bool is_mail(const std::string& type) {
  return type == "gmail" || type == "outlook_email";
}

Reply unknown_type(const std::string& type) {
  return fail(404, "Unknown integration type: " + type, "INT001");
}

// Connectors without an account are listed too, and there is no paging: total is the length of the
// list.
Reply list(CloudState& s, const Call&) {
  return ok(Json{{"list", s.integrations}, {"metadata", {{"total", s.integrations.size()}}}});
}

Reply not_found(CloudState&, const Call&) {
  return fail(404, "Not found");
}

// Reached by methods the rows above do not take, such as PUT on "integrations/slack/channels". An
// unknown type still gets INT001, a known one a 404 without a code.
Reply other_method(CloudState& s, const Call& c) {
  if (!connector_by_type(s, c.param("type"))) return unknown_type(c.param("type"));
  return fail(404, "Not found");
}

// Connector paths that save one member (recipient, channel, board…) keep it as settings.
Reply save_member(CloudState& s, const Call& c) {
  // The body is kept under the path's member name: a POST to "integrations/slack/channel" fills
  // moreInformation.channel. Without a connected account nothing is kept, since writing would
  // create "userConnector" and make the connector look connected.
  Json* con = connector_by_type(s, c.param("type"));
  if (!con) return unknown_type(c.param("type"));
  if (con->contains("userConnector") && c.body.is_object()) {
    (*con)["userConnector"]["moreInformation"][c.param("op")] = c.body;
  }
  return ok(Json{{"success", true}});
}

// The answer is an empty array under the name asked for, so "integrations/notion/databases" gives
// {"databases": []}. Values kept by save_member are not read back here.
Reply read_member(CloudState& s, const Call& c) {
  if (!connector_by_type(s, c.param("type"))) return unknown_type(c.param("type"));
  return ok(Json{{c.param("op"), Json::array()}});
}

// The account's state is checked before the message, so an unusable connector is reported even
// when the mail itself is incomplete. Replies carry success and message directly, without the data
// member ok() adds. As seeded, gmail is refused and outlook_email accepts a complete mail.
Reply send_mail(CloudState& s, const Call& c) {
  const std::string& type = c.param("type");
  if (!is_mail(type)) return save_member(s, c);
  const Json* mail_connector = connector_by_type(s, type);
  if (!mail_connector || !mail_connector->contains("userConnector")) {
    return json_reply(400,
                      Json{{"success", false}, {"message", "The mail connector is not connected"}});
  }
  // The provider refuses the service's token until the user connects the account again; not a
  // 401, which would read as the user's own session having ended.
  const Json& user = (*mail_connector)["userConnector"];
  const auto info = user.find("moreInformation");
  // The flag is fetched as JSON and compared with true, so a missing or non-boolean value counts
  // as no need to reconnect instead of throwing.
  if (info != user.end() && info->is_object() && info->value("needsReauth", Json(false)) == true) {
    return json_reply(
        400, Json{{"success", false}, {"message", "The mail connector needs to be reconnected"}});
  }
  const Json& b = c.body;
  // Accepts an array whose entries are all non-empty texts; the form of an address is not checked.
  // An empty array passes too, which suits cc, so "to" needs its own test for emptiness.
  const auto address_list = [&](const char* name) {
    if (!b.contains(name) || !b[name].is_array()) return false;
    for (const auto& a : b[name])
      if (!a.is_string() || a.get<std::string>().empty()) return false;
    return true;
  };
  // For example, "to" as ["a@b"] passes, while the plain text "a@b", [] and [""] are all refused.
  // An absent cc is fine, but one that is not a list refuses the mail.
  const bool has_to = b.is_object() && address_list("to") && !b["to"].empty();
  const bool cc_ok = b.is_object() && (!b.contains("cc") || address_list("cc"));
  if (!has_to || !cc_ok || text_of(b, "subject").empty() || text_of(b, "html").empty()) {
    return json_reply(
        400, Json{{"success", false},
                  {"message", "A recipient, a subject and a body are required; cc is a list"}});
  }
  return json_reply(200, Json{{"success", true}, {"message", "Mail sent"}});
}

// For Slack the two channels are fixed, and the selected one is the channel seed_connectors
// stores.
Reply slack_channels(CloudState& s, const Call& c) {
  if (c.param("type") != "slack") return read_member(s, c);
  return ok(Json{{"channels", Json::array({Json{{"id", "C0DEMO01"}, {"name", "general"}},
                                           Json{{"id", "C0DEMO02"}, {"name", "meetings"}}})},
                 {"slackChannelId", "C0DEMO01"}});
}

// Only hands out the address of authorization_page on this server; the connector itself is left as
// it was. The return address is encoded so that its own "?" and "&" stay inside the redirect
// value.
Reply authorize(CloudState& s, const Call& c) {
  const std::string& type = c.param("type");
  if (!connector_by_type(s, type)) return unknown_type(type);
  const std::string back = text_of(c.body, "requestedRedirectUri");
  return ok(Json{{"authUrl", s.origin + "/__local-cloud/authorize/" + type +
                                 "?redirect=" + url_encode(back)}});
}

// Removing the whole member also drops the settings kept under it. Erasing an absent key does
// nothing, so a second disconnect succeeds as well.
Reply disconnect(CloudState& s, const Call& c) {
  Json* con = connector_by_type(s, c.param("type"));
  if (!con) return unknown_type(c.param("type"));
  con->erase("userConnector");
  return ok(Json{{"success", true}});
}

// A failed test is still a 200 whose outer success is true; the outcome is the success inside
// data.
Reply test_connection(CloudState& s, const Call& c) {
  const std::string& type = c.param("type");
  Json* con = connector_by_type(s, type);
  if (!con) return unknown_type(type);
  const bool connected =
      con->contains("userConnector") && (*con)["userConnector"]["isConnected"] == true;
  // The time is fixed at 2026-01-31T12:00:00.000Z, so repeated tests give equal results.
  Json result{{"status", connected ? "ok" : "error"}, {"at", seeded_date(30, 12, 0)}};
  if (!connected) result["errorMessage"] = "Not connected";
  // Kept under a name built from the type, such as "slackLastTest". Only a connected one may be
  // written, as operator[] would otherwise create the "userConnector" that marks a connection.
  if (connected) (*con)["userConnector"]["moreInformation"][type + "LastTest"] = result;
  return ok(Json{{"success", connected},
                 {"message", connected ? "Connection works" : "Not connected"},
                 {"result", result}});
}

// Acknowledges the sync for a known type and stores nothing.
Reply record_sync(CloudState& s, const Call& c) {
  if (!connector_by_type(s, c.param("type"))) return unknown_type(c.param("type"));
  return ok(Json{{"success", true}});
}

// Only the members sent change; a member sent as null is cleared.
Reply more_information(CloudState& s, const Call& c) {
  Json* con = connector_by_type(s, c.param("type"));
  if (!con) return unknown_type(c.param("type"));
  // Checked before the reference below is taken, because operator[] would add the missing member
  // and so connect the connector.
  if (!con->contains("userConnector")) return fail(400, "Not connected", "INT002");
  if (!c.body.is_object() || !c.body.contains("moreInformation") ||
      !c.body["moreInformation"].is_object()) {
    return fail(400, "moreInformation must be an object");
  }
  Json& kept = (*con)["userConnector"]["moreInformation"];
  // With {"slackChannelId": "C0DEMO02", "board": null} the channel changes, board goes and the
  // rest stays. The merge is one level deep: a nested object replaces the old one whole.
  for (const auto& [name, value] : c.body["moreInformation"].items()) {
    if (value.is_null()) {
      kept.erase(name);
    } else {
      kept[name] = value;
    }
  }
  return ok(*con);
}

Reply authorization_page(CloudState&, const Call& c) {
  return {200, "<!doctype html><title>Authorize</title><p>Connected " + c.param("type") + ".</p>",
          "text/html"};
}

// First match wins: the named operations before the generic member paths.
constexpr Route kRoutes[] = {
    {"GET", "integrations", list},
    {"POST", "integrations/:type/send", send_mail},
    {"GET", "integrations/:type/channels", slack_channels},
    {"POST", "integrations/:type/authorize", authorize},
    {"DELETE", "integrations/:type/disconnect", disconnect},
    {"POST", "integrations/:type/test", test_connection},
    {"POST", "integrations/:type/record-sync", record_sync},
    {"POST", "integrations/:type/more/information", more_information},
    {"POST", "integrations/:type/:op/*", save_member},
    {"GET", "integrations/:type/:op/*", read_member},
    {"*", "integrations/:type/:op/*", other_method},
    {"*", "integrations/*", not_found},
};

// Kept apart from the connector rows because a browser opens this page without a bearer and
// outside the service's base path. The pattern must stay in step with the address authorize
// builds.
constexpr Route kPageRoutes[] = {
    {"GET", "__local-cloud/authorize/:type", authorization_page},
};

}  // namespace

// The lines after the list address connectors by position, 1 for Slack and 3 for Gmail. Both must
// be seeded as connected, and a new entry belongs at the end unless those indexes change too.
void seed_connectors(CloudState& s) {
  s.integrations = {
      connector(s, "google_calendar", "Google Calendar", true),
      connector(s, "slack", "Slack", true),
      connector(s, "notion", "Notion", false),
      connector(s, "gmail", "Gmail", true),
      connector(s, "jira", "Jira", false),
      connector(s, "hubspot", "HubSpot", false),
      connector(s, "outlook_email", "Outlook Email", true),
  };
  s.integrations[1]["userConnector"]["moreInformation"]["slackChannelId"] = "C0DEMO01";
  // One e-mail connector the provider stopped accepting, beside one that works.
  s.integrations[3]["userConnector"]["moreInformation"]["needsReauth"] = true;
}

std::span<const Route> integrations_routes() {
  return kRoutes;
}

std::span<const Route> authorization_page_routes() {
  return kPageRoutes;
}

}  // namespace quorvel::test::local_cloud
