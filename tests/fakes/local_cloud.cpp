#include "fakes/local_cloud.hpp"

#include <httplib.h>
#include <sodium.h>

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>
#include <string_view>

#include "fakes/fake_cloud.hpp"
#include "fakes/text.hpp"
#include "support/process.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

using Segments = std::vector<std::string>;

struct Reply {
  int status = 200;
  std::string body;
  std::string content_type = "application/json";
};

Reply json_reply(int status, const Json& body) {
  return {status, body.dump(), "application/json"};
}

Reply ok(const Json& data) {
  return json_reply(200, Json{{"success", true}, {"data", data}});
}

// The maker's error shape: `message` and `error` carry the text, `code` the service's code.
Reply fail(int status, const std::string& message, const std::string& code = "") {
  Json body{{"success", false}, {"statusCode", status}, {"message", message}, {"error", message}};
  if (!code.empty()) body["code"] = code;
  return json_reply(status, body);
}

Segments split_path(std::string_view path) {
  Segments out;
  std::size_t i = 0;
  while (i < path.size()) {
    if (path[i] == '/') {
      ++i;
      continue;
    }
    const std::size_t end = path.find('/', i);
    out.emplace_back(path.substr(i, end == std::string_view::npos ? end : end - i));
    if (end == std::string_view::npos) break;
    i = end;
  }
  return out;
}

std::string random_hex(std::size_t bytes) {
  std::vector<unsigned char> raw(bytes);
  randombytes_buf(raw.data(), raw.size());
  return hex(raw.data(), raw.size());
}

std::optional<long> to_long(const std::string& text) {
  long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string text_of(const Json& body, const char* key) {
  if (!body.is_object()) return {};
  auto it = body.find(key);
  return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// ISO 8601 in UTC for a day offset from a fixed start, so seeded dates never depend on the clock.
std::string seeded_date(int day, int hour, int minute) {
  // 2026-01-01 plus `day` days; months kept simple by walking a table.
  static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int month = 0;
  int d = day;
  while (d >= kMonthDays[month % 12]) d -= kMonthDays[month++ % 12];
  char out[32];
  std::snprintf(out, sizeof out, "2026-%02d-%02dT%02d:%02d:00.000Z", month % 12 + 1, d + 1, hour,
                minute);
  return out;
}

// One second of a 440 Hz tone, 16-bit mono at 16 kHz: the media file's bytes.
std::string tone_wav() {
  constexpr std::uint32_t rate = 16000;
  std::string pcm;
  for (std::uint32_t i = 0; i < rate; ++i) {
    const double phase = 2.0 * 3.14159265358979 * 440.0 * i / rate;
    const auto v = static_cast<std::int16_t>(8000 * std::sin(phase));
    pcm.push_back(static_cast<char>(v & 0xff));
    pcm.push_back(static_cast<char>((v >> 8) & 0xff));
  }
  auto u32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                       static_cast<char>((v >> 16) & 0xff), static_cast<char>(v >> 24)};
  };
  auto u16 = [](std::uint16_t v) {
    return std::string{static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  };
  return "RIFF" + u32(36 + static_cast<std::uint32_t>(pcm.size())) + "WAVEfmt " + u32(16) + u16(1) +
         u16(1) + u32(rate) + u32(rate * 2) + u16(2) + u16(16) + "data" +
         u32(static_cast<std::uint32_t>(pcm.size())) + pcm;
}

const std::set<std::string>& summary_extensions() {
  static const std::set<std::string> kinds = {"mp4", "webm", "mp3", "wav", "mpeg", "m4a"};
  return kinds;
}

const std::set<std::string>& translation_languages() {
  static const std::set<std::string> langs = {"en", "fr", "ja", "jp", "et", "ee", "de", "es"};
  return langs;
}

// The headers the page's REST client sends; a preflight is answered for these only.
const std::set<std::string>& allowed_request_headers() {
  static const std::set<std::string> names = {"content-type", "authorization", "verify-secret-key"};
  return names;
}

}  // namespace

struct LocalCloud::Impl {
  LocalCloudOptions options;
  std::string origin;
  mutable std::mutex mutex;

  struct User {
    Json record;
    std::string password;
  };
  std::map<std::string, User> users;           // by e-mail
  std::map<std::string, std::string> access;   // token → e-mail
  std::map<std::string, std::string> refresh;  // token → e-mail
  std::vector<Json> recordings;                // newest seeded first; "__shared" is internal
  std::vector<Json> folders;
  std::vector<Json> tags;
  std::vector<Json> integrations;
  struct Tracking {
    std::string recording_id;
    int polls = 0;
    bool fails = false;
  };
  std::map<std::string, Tracking> trackings;
  struct StoredObject {
    std::uint64_t size = 0;
    std::string sha256;
  };
  std::map<std::string, StoredObject> storage;
  std::vector<Json> requests;
  struct UpdateFeed {
    std::string version, machine, bytes, signature;
  };
  std::optional<UpdateFeed> update;
  std::string link_secret = "sig" + random_hex(16);
  std::uint64_t serial = 5000;
  std::string demo_id = "usr_demo_7f3a";
  std::string other_id = "usr_other_42c1";

  std::string next(const char* prefix) { return prefix + std::to_string(++serial); }

  Json user_record(const std::string& id, const std::string& email, const std::string& first,
                   const std::string& last, const std::string& provider) {
    return Json{{"id", id},
                {"email", email},
                {"firstName", first},
                {"lastName", last},
                {"fullName", first + " " + last},
                {"avatar", ""},
                {"defaultAvatar", "https://quorvel.example/avatars/default.png"},
                {"provider", provider},
                {"dataRegion", "eu"}};
  }

  void seed() {
    users[options.demo_email] = {user_record(demo_id, options.demo_email, "Dana", "Demo", "email"),
                                 options.demo_password};
    users["colleague@quorvel.example"] = {
        user_record(other_id, "colleague@quorvel.example", "Colin", "League", "email"),
        options.demo_password};

    folders = {Json{{"id", "fld_sales_01"}, {"name", "Sales calls"}, {"level", 0}},
               Json{{"id", "fld_team_02"}, {"name", "Team syncs"}, {"level", 0}},
               Json{{"id", "fld_q3_03"},
                    {"name", "Q3 planning"},
                    {"level", 1},
                    {"parentId", "fld_team_02"}}};
    // Colours the interface's own palette does not hold: it must show them as given.
    tags = {Json{{"id", "tag_urgent_1"}, {"name", "Urgent"}, {"color", "#C0FFEE"}},
            Json{{"id", "tag_client_2"}, {"name", "Client"}, {"color", "#123ABC"}},
            Json{{"id", "tag_idea_3"}, {"name", "Idea"}, {"color", "rebeccapurple"}}};

    static const char* kNames[] = {"Weekly sync",        "Customer discovery", "Pricing review",
                                   "Design critique",    "Hiring panel",       "Board prep",
                                   "Support escalation", "Roadmap workshop",   "Partner intro",
                                   "Retrospective"};
    static const char* kPeople[] = {"Dana Demo",  "Colin League", "Ada Park",
                                    "Ravi Nair",  "Mia Chen",     "Leo Costa",
                                    "Zoe Brandt", "Omar Haddad",  "Ines Duarte"};
    constexpr int kCount = 28;  // more than one page of any window size
    for (int i = 0; i < kCount; ++i) {
      const std::string id = "rec_" + std::to_string(1001 + i);
      // Appended piece by piece: g++ 12 at -O3 misreads `"k" + std::string` as an overlapping copy.
      std::string key = "k";
      key += std::to_string(9000 - i * 7);
      key += 'x';
      key += random_hex(3);
      Json participants = Json::array();
      for (int p = 0; p < 2 + i % 9; ++p) participants.push_back(kPeople[(i + p) % 9]);
      Json rec = finished_recording(
          id, key, std::string(kNames[i % 10]) + " #" + std::to_string(i + 1),
          seeded_date(kCount - i, 8 + i % 9, (i * 13) % 60), demo_id, participants);
      if (i % 4 == 0) rec["tags"] = Json::array({tags[0], tags[2]});
      if (i % 3 == 0) rec["tags"].push_back(tags[1]);
      if (i % 5 == 1) {
        rec["file"].push_back(Json{{"id", "mem_" + std::to_string(i)}, {"folder", folders[0]}});
      }
      if (i % 6 == 2) {
        rec["file"].push_back(Json{{"id", "mem_t" + std::to_string(i)}, {"folder", folders[1]}});
      }
      recordings.push_back(std::move(rec));
    }
    // In progress, with a tracking key that finishes after a few polls.
    {
      Json& rec = recordings[1];
      rec["status"] = "in_progress";
      clear_results(rec);
      rec["lastStatusTrackingKey"] = "trk_seed_inprogress";
      trackings["trk_seed_inprogress"] = {rec["id"].get<std::string>(), 0, false};
    }
    // Failed: one the demo user may retry, one created by another user (no retry for them).
    {
      Json& rec = recordings[3];
      rec["status"] = "failed";
      clear_results(rec);
      rec["lastStatusTrackingKey"] = "trk_seed_failed";
      trackings["trk_seed_failed"] = {rec["id"].get<std::string>(), 0, true};
    }
    {
      Json& rec = recordings[5];
      rec["status"] = "failed";
      rec["createdBy"] = other_id;
      rec["owner"] = Json{{"id", other_id}, {"name", "Colin League"}};
      rec["__shared"] = true;
      clear_results(rec);
    }
    // Shared with me by the colleague.
    for (int i : {7, 9, 12}) {
      recordings[static_cast<std::size_t>(i)]["createdBy"] = other_id;
      recordings[static_cast<std::size_t>(i)]["owner"] =
          Json{{"id", other_id}, {"name", "Colin League"}};
      recordings[static_cast<std::size_t>(i)]["__shared"] = true;
    }

    integrations = {
        connector("google_calendar", "Google Calendar", true),
        connector("slack", "Slack", true),
        connector("notion", "Notion", false),
        connector("gmail", "Gmail", true),
        connector("jira", "Jira", false),
        connector("hubspot", "HubSpot", false),
    };
    integrations[1]["userConnector"]["moreInformation"]["slackChannelId"] = "C0DEMO01";
    integrations[3]["userConnector"]["moreInformation"]["needsReauth"] = true;
  }

  Json connector(const std::string& type, const std::string& name, bool connected) {
    Json c{{"id", "con_" + type},
           {"type", type},
           {"name", name},
           {"description", name + " connector"}};
    if (connected) {
      c["userConnector"] =
          Json{{"isConnected", true},
               {"moreInformation",
                {{"connectedAs",
                  {{"email", options.demo_email}, {"name", "Dana Demo"}, {"workspace", "Demo"}}}}}};
    }
    return c;
  }

  static void clear_results(Json& rec) {
    rec["summaryData"] = Json::object();
    rec["summaryContent"] = "";
    rec["chapters"] = Json::array();
    rec["transcriptions"] = Json::array();
  }

  static void fill_results(Json& rec) {
    const std::string name = rec.value("name", std::string("the meeting"));
    Json lines = Json::array();
    const Json& people = rec["participants"];
    for (std::size_t i = 0; i < 6; ++i) {
      const std::string speaker = people.is_array() && !people.empty()
                                      ? people[i % people.size()].get<std::string>()
                                      : "Speaker " + std::to_string(i + 1);
      lines.push_back(Json{{"speaker", speaker},
                           {"start", static_cast<int>(i) * 20},
                           {"end", static_cast<int>(i) * 20 + 18},
                           {"text", "Point " + std::to_string(i + 1) + " about " + name + "."}});
    }
    rec["transcriptions"] = lines;
    rec["summaryContent"] = "A short meeting about " + name + ": decisions taken, owners named.";
    rec["summaryData"] =
        Json{{"summary", rec["summaryContent"]},
             {"keyPoints", Json::array({"Scope agreed", "Dates confirmed"})},
             {"actionItems",
              Json::array({Json{
                  {"task", "Send the notes"}, {"owner", "Dana Demo"}, {"dueDate", "2026-02-01"}}})},
             {"conclusions", Json::array({"Proceed as planned"})}};
    rec["chapters"] = Json::array({Json{{"title", "Opening"},
                                        {"start", 0},
                                        {"end", 40},
                                        {"summary", "Introductions and the agenda."}},
                                   Json{{"title", "Decisions"},
                                        {"start", 40},
                                        {"end", 120},
                                        {"summary", "What was decided and by whom."}}});
  }

  Json finished_recording(const std::string& id, const std::string& key, const std::string& name,
                          const std::string& created_at, const std::string& creator,
                          Json participants) {
    Json rec{{"id", id},
             {"key", key},
             {"name", name},
             {"slug", lower(name)},
             {"description", "Notes of " + name},
             {"status", "success"},
             {"createdAt", created_at},
             {"createdBy", creator},
             {"owner", {{"id", creator}, {"name", "Dana Demo"}}},
             {"participants", std::move(participants)},
             {"tags", Json::array()},
             {"file", Json::array()},
             {"lastStatusTrackingKey", ""},
             {"moreInformation", Json::object()},
             {"duration", 1800}};
    fill_results(rec);
    return rec;
  }

  static Json visible(Json rec) {
    rec.erase("__shared");
    return rec;
  }

  Json* recording_by_id(const std::string& id) {
    for (auto& r : recordings)
      if (r["id"] == id) return &r;
    return nullptr;
  }
  Json* recording_by_key(const std::string& key) {
    for (auto& r : recordings)
      if (r["key"] == key) return &r;
    return nullptr;
  }

  // The e-mail of the bearer, when its token is one we issued.
  std::optional<std::string> bearer(const httplib::Request& req) {
    const std::string auth = req.get_header_value("Authorization");
    if (!auth.starts_with("Bearer ")) return std::nullopt;
    auto it = access.find(auth.substr(7));
    if (it == access.end()) return std::nullopt;
    return it->second;
  }

  Json issue_tokens(const std::string& email) {
    const std::string a = "acc_" + random_hex(16);
    const std::string r = "ref_" + random_hex(16);
    access[a] = email;
    refresh[r] = email;
    return Json{{"accessToken", a}, {"refreshToken", r}, {"iat", 1767225600}, {"exp", 1767229200}};
  }

  // ---- authentication -------------------------------------------------------------------
  Reply auth(const std::string& method, const Segments& s, const Json& body,
             const httplib::Request& req) {
    if (method == "POST" && s == Segments{"auth", "login"}) {
      const std::string email = lower(text_of(body, "email"));
      const std::string password = text_of(body, "password");
      if (email.empty() || password.empty()) {
        Reply r = fail(400, "Email and password are required", "VALIDATION_ERROR");
        return r;
      }
      auto it = users.find(email);
      if (it == users.end() || it->second.password != password) {
        return fail(401, "Invalid email or password", "AUTH002");
      }
      Json tokens = issue_tokens(email);
      return ok(Json{{"user", it->second.record},
                     {"accessToken", tokens["accessToken"]},
                     {"refreshToken", tokens["refreshToken"]}});
    }
    if (method == "POST" && s == Segments{"auth", "sign-up"}) {
      const std::string email = lower(text_of(body, "email"));
      const std::string password = text_of(body, "password");
      const std::string first = text_of(body, "firstName");
      const std::string last = text_of(body, "lastName");
      if (email.empty() || password.size() < 6 || first.empty() || last.empty()) {
        Json b{{"success", false},
               {"statusCode", 400},
               {"message", "Invalid sign-up data"},
               {"error", "Invalid sign-up data"},
               {"code", "VALIDATION_ERROR"},
               {"details", Json::array({"email, password (6+), firstName, lastName"})}};
        return json_reply(400, b);
      }
      if (users.contains(email)) return fail(409, "Email already registered", "AUTH003");
      Json user = user_record(next("usr_"), email, first, last, "email");
      users[email] = {user, password};
      return json_reply(201, Json{{"success", true}, {"data", {{"user", user}}}});
    }
    if (method == "POST" && s == Segments{"auth", "oauth-login"}) {
      // The browser flows end on the maker's site; here the code "demo" stands for the demo user.
      if (text_of(body, "token") != "demo") {
        return fail(401, "Invalid authorization code", "AUTH004");
      }
      Json tokens = issue_tokens(options.demo_email);
      return ok(Json{{"user", users[options.demo_email].record},
                     {"accessToken", tokens["accessToken"]},
                     {"refreshToken", tokens["refreshToken"]}});
    }
    if (method == "POST" && s == Segments{"auth", "refresh-token"}) {
      const std::string token = text_of(body, "refreshToken");
      auto it = refresh.find(token);
      if (it == refresh.end()) return fail(401, "Token invalid", "AUTH001");
      const std::string email = it->second;
      refresh.erase(it);  // rotation: a refresh token works once
      return ok(issue_tokens(email));
    }
    const auto who = bearer(req);
    if (!who) return fail(401, "Unauthorized", "AUTH000");
    User& user = users[*who];
    if (s == Segments{"user"}) {
      if (method == "GET") return ok(Json{{"user", user.record}});
      if (method == "PUT") {
        for (const char* k : {"firstName", "lastName"}) {
          if (body.is_object() && body.contains(k) && body[k].is_string()) user.record[k] = body[k];
        }
        user.record["fullName"] = user.record["firstName"].get<std::string>() + " " +
                                  user.record["lastName"].get<std::string>();
        return ok(user.record);
      }
      if (method == "DELETE") {
        std::erase_if(access, [&](const auto& kv) { return kv.second == *who; });
        std::erase_if(refresh, [&](const auto& kv) { return kv.second == *who; });
        users.erase(*who);
        return ok(Json{{"success", true}});
      }
    }
    if (method == "PUT" && s == Segments{"user", "change-password"}) {
      if (text_of(body, "currentPassword") != user.password) {
        return fail(400, "Current password is incorrect", "AUTH005");
      }
      const std::string next_password = text_of(body, "newPassword");
      if (next_password.size() < 8) return fail(400, "New password is too short", "AUTH006");
      user.password = next_password;
      return ok(Json{{"success", true}});
    }
    if (!s.empty() && s[0] == "integrations") return integrations_route(method, s, body);
    return fail(404, "Not found");
  }

  Json* connector_by_type(const std::string& type) {
    for (auto& c : integrations)
      if (c["type"] == type) return &c;
    return nullptr;
  }

  Reply integrations_route(const std::string& method, const Segments& s, const Json& body) {
    if (s.size() == 1 && method == "GET") {
      return ok(Json{{"list", integrations}, {"metadata", {{"total", integrations.size()}}}});
    }
    if (s.size() < 3) return fail(404, "Not found");
    const std::string& type = s[1];
    const std::string& op = s[2];
    if (method == "POST" && op == "send" && (type == "gmail" || type == "outlook_email")) {
      const Json* mail_connector = connector_by_type(type);
      if (!mail_connector || !mail_connector->contains("userConnector")) {
        return json_reply(
            400, Json{{"success", false}, {"message", "The mail connector is not connected"}});
      }
      const bool has_to =
          body.is_object() && body.contains("to") && body["to"].is_array() && !body["to"].empty();
      if (!has_to || text_of(body, "subject").empty() || text_of(body, "html").empty()) {
        return json_reply(400, Json{{"success", false},
                                    {"message", "A recipient, a subject and a body are required"}});
      }
      return json_reply(200, Json{{"success", true}, {"message", "Mail sent"}});
    }
    if (method == "GET" && type == "slack" && op == "channels") {
      return ok(Json{{"channels", Json::array({Json{{"id", "C0DEMO01"}, {"name", "general"}},
                                               Json{{"id", "C0DEMO02"}, {"name", "meetings"}}})},
                     {"slackChannelId", "C0DEMO01"}});
    }
    Json* c = connector_by_type(type);
    if (!c) return fail(404, "Unknown integration type: " + type, "INT001");
    if (method == "POST" && op == "authorize") {
      const std::string back = text_of(body, "requestedRedirectUri");
      return ok(Json{{"authUrl", origin + "/__local-cloud/authorize/" + type +
                                     "?redirect=" + url_encode(back)}});
    }
    if (method == "DELETE" && op == "disconnect") {
      c->erase("userConnector");
      return ok(Json{{"success", true}});
    }
    if (method == "POST" && op == "test") {
      const bool connected =
          c->contains("userConnector") && (*c)["userConnector"]["isConnected"] == true;
      Json result{{"status", connected ? "ok" : "error"}, {"at", seeded_date(30, 12, 0)}};
      if (!connected) result["errorMessage"] = "Not connected";
      if (connected) (*c)["userConnector"]["moreInformation"][type + "LastTest"] = result;
      return ok(Json{{"success", connected},
                     {"message", connected ? "Connection works" : "Not connected"},
                     {"result", result}});
    }
    if (method == "POST" && op == "record-sync") {
      return ok(Json{{"success", true}});
    }
    if (method == "POST" && op == "more" && s.size() == 4 && s[3] == "information") {
      // Only the members sent change; a member sent as null is cleared.
      if (!c->contains("userConnector")) return fail(400, "Not connected", "INT002");
      if (!body.is_object() || !body.contains("moreInformation") ||
          !body["moreInformation"].is_object()) {
        return fail(400, "moreInformation must be an object");
      }
      Json& kept = (*c)["userConnector"]["moreInformation"];
      for (const auto& [name, value] : body["moreInformation"].items()) {
        if (value.is_null()) {
          kept.erase(name);
        } else {
          kept[name] = value;
        }
      }
      return ok(*c);
    }
    if (method == "POST") {
      // Connector paths that save one member (recipient, channel, board…) keep it as settings.
      if (c->contains("userConnector") && body.is_object()) {
        (*c)["userConnector"]["moreInformation"][op] = body;
      }
      return ok(Json{{"success", true}});
    }
    if (method == "GET") return ok(Json{{op, Json::array()}});
    return fail(404, "Not found");
  }

  // ---- storage ---------------------------------------------------------------------------
  Reply storage_route(const std::string& method, const Segments& s, const Json& body,
                      const httplib::Request& req) {
    if (!bearer(req)) return fail(401, "Unauthorized");
    if (method == "POST" && s == Segments{"storage", "upload-link"}) {
      std::string name = text_of(body, "fileName");
      if (name.empty()) return fail(400, "fileName is required", "FILE002");
      const std::string link = origin + "/signed-upload/" + url_encode(name) +
                               "?X-Quorvel-Expires=3600&X-Quorvel-Signature=" + link_secret;
      return ok(Json{{"link", link}, {"fileName", name}});
    }
    return fail(404, "Not found");
  }

  // ---- summary ---------------------------------------------------------------------------
  static Reply list_page(std::vector<Json> items, const httplib::Request& req) {
    const std::string key = lower(req.get_param_value("key"));
    if (!key.empty()) {
      std::erase_if(items, [&](const Json& r) {
        return lower(r.value("name", std::string())).find(key) == std::string::npos &&
               lower(r.value("description", std::string())).find(key) == std::string::npos;
      });
    }
    const std::string sort_key = req.get_param_value("sortKey");
    const bool desc = req.get_param_value("sortType") == "desc";
    if (!sort_key.empty()) {
      std::stable_sort(items.begin(), items.end(), [&](const Json& a, const Json& b) {
        const std::string x = lower(a.value(sort_key, std::string()));
        const std::string y = lower(b.value(sort_key, std::string()));
        return desc ? x > y : x < y;
      });
    }
    const std::size_t total = items.size();
    const long skip = std::max(0L, to_long(req.get_param_value("skip")).value_or(0));
    const long limit = to_long(req.get_param_value("limit")).value_or(static_cast<long>(total));
    Json list = Json::array();
    for (std::size_t i = static_cast<std::size_t>(skip);
         i < total && list.size() < static_cast<std::size_t>(std::max(0L, limit)); ++i) {
      list.push_back(visible(items[i]));
    }
    return ok(
        Json{{"list", list}, {"metadata", {{"total", total}, {"limit", limit}, {"skip", skip}}}});
  }

  std::string start_tracking(Json& rec) {
    const std::string key = next("trk_");
    rec["status"] = "in_progress";
    rec["lastStatusTrackingKey"] = key;
    trackings[key] = {rec["id"].get<std::string>(), 0, false};
    return key;
  }

  Json new_recording(const std::string& name, const std::string& creator) {
    Json rec = finished_recording(next("rec_"), std::string("k").append(random_hex(6)), name,
                                  seeded_date(40, 9, 0), creator, Json::array({"Dana Demo"}));
    clear_results(rec);
    return rec;
  }

  Reply summary_route(const std::string& method, const Segments& s, const Json& body,
                      const httplib::Request& req, const Json& parts) {
    // Public routes answer without a sign-in.
    if (method == "GET" && s.size() == 3 && s[0] == "public" && s[1] == "recordings") {
      Json* rec = recording_by_key(s[2]);
      if (!rec) return fail(404, "Recording not found", "REC002");
      return ok(visible(*rec));
    }
    if (method == "GET" && s.size() == 4 && s[0] == "public" && s[1] == "recording-translation") {
      Json* rec = recording_by_key(s[2]);
      if (!rec) return fail(404, "Recording not found", "REC002");
      if (!translation_languages().contains(lower(s[3]))) {
        return fail(400, "The target language is not supported", "TRANS001");
      }
      Json lines = Json::array();
      for (const auto& t : (*rec)["transcriptions"]) {
        Json line = t;
        line["text"] = "[" + s[3] + "] " + t.value("text", std::string());
        lines.push_back(line);
      }
      return ok(Json{
          {"language", s[3]},
          {"recordingKey", s[2]},
          {"transcriptions", lines},
          {"summaryContent", "[" + s[3] + "] " + rec->value("summaryContent", std::string())}});
    }
    const auto who = bearer(req);
    if (!who) return fail(401, "Unauthorized");
    const std::string me = users[*who].record["id"].get<std::string>();

    if (method == "GET" && s.size() == 2 && s[0] == "status-tracking") {
      auto it = trackings.find(s[1]);
      if (it == trackings.end()) return fail(404, "Tracking key not found", "STT001");
      Tracking& t = it->second;
      ++t.polls;
      const bool finished = t.fails || t.polls >= options.polls_until_done;
      const int progress = finished ? 100 : t.polls * 100 / std::max(1, options.polls_until_done);
      if (finished && !t.fails) {
        if (Json* rec = recording_by_id(t.recording_id); rec && rec->at("status") != "success") {
          rec->at("status") = "success";
          fill_results(*rec);
        }
      }
      return ok(Json{{"trackingKey", s[1]},
                     {"recordingId", t.recording_id},
                     {"finished", finished},
                     {"success", finished && !t.fails},
                     {"inProgress", !finished},
                     {"progress", progress},
                     {"status", finished ? (t.fails ? "failed" : "success") : "in_progress"}});
    }
    if (method == "GET" && s == Segments{"recordings"}) {
      std::vector<Json> mine;
      for (const auto& r : recordings)
        if (r["createdBy"] == me && !r.value("__shared", false)) mine.push_back(r);
      return list_page(mine, req);
    }
    if (method == "GET" && s == Segments{"recordings", "shared-with-me"}) {
      std::vector<Json> shared;
      for (const auto& r : recordings)
        if (r.value("__shared", false)) shared.push_back(r);
      return list_page(shared, req);
    }
    if (method == "GET" && s == Segments{"recordings", "all"}) {
      return list_page(recordings, req);
    }
    if (s.size() >= 2 && s[0] == "recordings") {
      Json* rec = recording_by_id(s[1]);
      if (!rec) return fail(404, "Recording not found", "REC002");
      const bool owner = (*rec)["createdBy"] == me;
      if (s.size() == 2 && method == "GET") return ok(visible(*rec));
      if (s.size() == 2 && method == "PUT") {
        if (!owner) return fail(403, "You do not have access to this recording", "REC003");
        for (const char* k : {"name", "description", "participants", "moreInformation",
                              "summaryData", "chapters", "transcriptions", "summaryContent"}) {
          if (body.is_object() && body.contains(k)) (*rec)[k] = body[k];
        }
        if (body.is_object() && body.contains("name") && body["name"].is_string()) {
          (*rec)["slug"] = lower(body["name"].get<std::string>());
        }
        return ok(visible(*rec));
      }
      if (s.size() == 2 && method == "DELETE") {
        if (!owner) return fail(403, "You do not have access to this recording", "REC003");
        const std::string id = s[1];
        std::erase_if(recordings, [&](const Json& r) { return r["id"] == id; });
        return ok(Json{{"success", true}, {"id", id}});
      }
      if (s.size() == 3 && s[2] == "retry" && method == "POST") {
        if (!owner) return fail(403, "Only the creator can retry this recording", "REC003");
        if ((*rec)["status"] != "failed")
          return fail(400, "Only a failed recording can be retried");
        const std::string key = start_tracking(*rec);
        return ok(Json{{"trackingKey", key}, {"status", "in_progress"}});
      }
      if (s.size() == 3 && s[2] == "media-url" && method == "GET") {
        return ok(Json{
            {"mediaUrl", origin + "/media/" + s[1] + ".wav?X-Quorvel-Signature=" + link_secret}});
      }
      if (s.size() == 3 && s[2] == "tags" && method == "PUT") {
        if (!body.is_object() || !body.contains("tagIds") || !body["tagIds"].is_array()) {
          return fail(400, "tagIds must be an array");
        }
        Json chosen = Json::array();
        for (const auto& id : body["tagIds"]) {
          auto it =
              std::find_if(tags.begin(), tags.end(), [&](const Json& t) { return t["id"] == id; });
          if (it == tags.end()) return fail(404, "Tag not found", "TAG001");
          chosen.push_back(*it);
        }
        (*rec)["tags"] = chosen;
        return ok(visible(*rec));
      }
      return fail(404, "Not found");
    }
    if (s.size() >= 1 && s[0] == "folders") {
      if (s.size() == 1 && method == "GET") {
        std::vector<Json> items = folders;
        const std::string level = req.get_param_value("level");
        const std::string parent = req.get_param_value("parentId");
        if (!level.empty()) {
          std::erase_if(
              items, [&](const Json& f) { return std::to_string(f.value("level", 0)) != level; });
        }
        if (!parent.empty()) {
          std::erase_if(
              items, [&](const Json& f) { return f.value("parentId", std::string()) != parent; });
        }
        return list_page(items, req);
      }
      if (s.size() == 1 && method == "POST") {
        const std::string name = text_of(body, "name");
        if (name.empty()) return fail(400, "A folder needs a name", "FOLDER002");
        Json f{{"id", next("fld_")}, {"name", name}, {"level", 0}};
        folders.push_back(f);
        return json_reply(201, Json{{"success", true}, {"data", f}});
      }
      auto it = std::find_if(folders.begin(), folders.end(),
                             [&](const Json& f) { return s.size() > 1 && f["id"] == s[1]; });
      if (it == folders.end()) return fail(404, "Folder not found", "FOLDER001");
      if (method == "PUT") {
        (*it)["name"] = text_of(body, "name");
        return ok(*it);
      }
      if (method == "DELETE") {
        const std::string id = (*it)["id"];
        folders.erase(it);
        for (auto& r : recordings) {
          std::erase_if(r["file"].get_ref<Json::array_t&>(),
                        [&](const Json& m) { return m["folder"]["id"] == id; });
        }
        return ok(Json{{"success", true}});
      }
    }
    if (s == Segments{"files"} && method == "POST") {
      Json* rec = recording_by_id(text_of(body, "recordingId"));
      if (!rec) return fail(404, "Recording not found", "REC002");
      auto f = std::find_if(folders.begin(), folders.end(),
                            [&](const Json& x) { return x["id"] == text_of(body, "folderId"); });
      if (f == folders.end()) return fail(404, "Folder not found", "FOLDER001");
      Json m{{"id", next("mem_")}, {"folder", *f}};
      (*rec)["file"].push_back(m);
      return json_reply(201, Json{{"success", true}, {"data", m}});
    }
    if (s.size() == 2 && s[0] == "files" && method == "DELETE") {
      for (auto& r : recordings) {
        auto& list = r["file"].get_ref<Json::array_t&>();
        const auto before = list.size();
        std::erase_if(list, [&](const Json& m) { return m["id"] == s[1]; });
        if (list.size() != before) return ok(Json{{"success", true}});
      }
      return fail(404, "File not found", "FILE001");
    }
    if (s.size() >= 1 && s[0] == "tags") {
      if (s.size() == 1 && method == "GET") return ok(tags);
      if (s.size() == 1 && method == "POST") {
        const std::string name = text_of(body, "name");
        if (name.empty()) return fail(400, "A tag needs a name", "TAG002");
        Json t{{"id", next("tag_")}, {"name", name}, {"color", text_of(body, "color")}};
        tags.push_back(t);
        return json_reply(201, Json{{"success", true}, {"data", t}});
      }
      auto it = std::find_if(tags.begin(), tags.end(),
                             [&](const Json& t) { return s.size() > 1 && t["id"] == s[1]; });
      if (it == tags.end()) return fail(404, "Tag not found", "TAG001");
      if (method == "PUT") {
        if (!text_of(body, "name").empty()) (*it)["name"] = text_of(body, "name");
        if (!text_of(body, "color").empty()) (*it)["color"] = text_of(body, "color");
        return ok(*it);
      }
      if (method == "DELETE") {
        const Json gone = *it;
        tags.erase(it);
        for (auto& r : recordings) {
          std::erase_if(r["tags"].get_ref<Json::array_t&>(),
                        [&](const Json& t) { return t["id"] == gone["id"]; });
        }
        return ok(gone);
      }
    }
    if (method == "POST" && s == Segments{"summary"}) {
      const Json* file = nullptr;
      for (const auto& p : parts)
        if (!p.value("filename", std::string()).empty()) file = &p;
      if (!file) return fail(400, "A file is required. Only a single file is supported.", "SUM001");
      const std::string name = file->value("filename", std::string());
      const auto dot = name.rfind('.');
      const std::string ext = dot == std::string::npos ? "" : lower(name.substr(dot + 1));
      if (!summary_extensions().contains(ext)) {
        return fail(400, "Only [MP4, WebM, MP3, WAV, MPEG, M4A] files are accepted", "SUM002");
      }
      Json rec = new_recording(name, me);
      const std::string key = start_tracking(rec);
      recordings.insert(recordings.begin(), rec);
      return ok(Json{{"statusConvert", {{"isConverting", true}, {"trackingKey", key}}},
                     {"recordingId", rec["id"]}});
    }
    if (method == "POST" && s == Segments{"summary", "link"}) {
      const std::string link = text_of(body, "link");
      if (!link.starts_with("https://")) {
        return fail(400, "The provided file link is invalid or inaccessible", "SUM004");
      }
      Json rec = new_recording(link, me);
      const std::string key = start_tracking(rec);
      recordings.insert(recordings.begin(), rec);
      return ok(Json{{"trackingKey", key},
                     {"statusConvert", {{"isConverting", true}, {"trackingKey", key}}}});
    }
    return fail(404, "Not found");
  }

  Reply calendar_route(const std::string& method, const Segments& s, const Json& body,
                       const httplib::Request& req) {
    if (!bearer(req)) return fail(401, "Unauthorized");
    if (method == "POST" && s == Segments{"events", "sync", "full"}) {
      return ok(Json{{"success", true}, {"provider", text_of(body, "provider")}, {"synced", 4}});
    }
    return fail(404, "Not found");
  }

  Reply subscription_route(const std::string& method, const Segments& s,
                           const httplib::Request& req) {
    if (!bearer(req)) return fail(401, "Unauthorized");
    if (method == "GET" && s == Segments{"subscriptions"}) {
      return ok(Json{{"id", "sub_demo_1"},
                     {"status", "ACTIVE"},
                     {"cancelAtPeriodEnd", false},
                     {"plan", {{"name", "Pro"}, {"tier", "pro"}}},
                     {"planVariant", {{"interval", "monthly"}}},
                     {"subscriptionAt", "2026-01-01T00:00:00.000Z"},
                     {"createdAt", "2026-01-01T00:00:00.000Z"},
                     {"currentPeriodEnd", "2027-01-01T00:00:00.000Z"}});
    }
    return fail(404, "Not found");
  }

  Reply insights_route(const std::string& method, const Segments& s, const httplib::Request& req) {
    if (!bearer(req)) return fail(401, "Unauthorized");
    if (method == "GET" && s == Segments{"insights", "me"}) {
      Json heatmap = Json::array();
      for (int d = 1; d < 6; ++d) heatmap.push_back(Json{{"dow", d}, {"hour", 10}, {"count", d}});
      return ok(Json{
          {"meetings",
           {{"total", recordings.size()},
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
          {"topTags", Json::array({Json{{"name", "Urgent"}, {"color", "#C0FFEE"}, {"count", 7}}})},
          {"topFolders", Json::array({Json{{"name", "Sales calls"}, {"count", 6}}})},
          {"topics", Json::array({Json{{"topic", "pricing"}, {"count", 5}}})},
          {"perSourceActionItemRate", Json::array({Json{{"source", "desktop"},
                                                        {"meetings", 20},
                                                        {"actionItems", 30},
                                                        {"avgPerMeeting", 1.5}}})},
          {"integrationShares",
           {{"total", 5},
            {"byType", {{"slack", 4}, {"gmail", 1}}},
            {"avgTimeToShareSeconds", 95}}}});
    }
    if (method == "GET" && s == Segments{"usage", "me"}) {
      return ok(
          Json{{"plan",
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
    return fail(404, "Not found");
  }

  Reply route(const httplib::Request& req, const Json& body, const Json& parts,
              std::uint64_t body_size, const std::string& body_sha) {
    const std::string& method = req.method;
    const std::string& path = req.path;
    const Segments all = split_path(path);
    auto below = [&](std::size_t n) {
      return Segments(all.begin() + static_cast<long>(n), all.end());
    };
    auto under = [&](std::initializer_list<const char*> prefix) {
      if (all.size() < prefix.size()) return false;
      std::size_t i = 0;
      for (const char* p : prefix)
        if (all[i++] != p) return false;
      return true;
    };
    if (under({"auth-api", "api", "v1"})) return auth(method, below(3), body, req);
    if (under({"storage-api", "api", "v1"})) return storage_route(method, below(3), body, req);
    if (under({"summary-api", "api", "v1"}))
      return summary_route(method, below(3), body, req, parts);
    if (under({"calendar-api", "api", "v1"})) return calendar_route(method, below(3), body, req);
    if (under({"subscription-api", "api", "v2"})) return subscription_route(method, below(3), req);
    if (under({"insights-api", "api", "v1"})) return insights_route(method, below(3), req);
    if (method == "PUT" && all.size() == 2 && all[0] == "signed-upload") {
      if (req.get_param_value("X-Quorvel-Signature") != link_secret) {
        return {403, "<Error><Code>SignatureDoesNotMatch</Code></Error>", "application/xml"};
      }
      storage[all[1]] = {body_size, body_sha};
      return {200, "", "text/plain"};
    }
    if (method == "GET" && all.size() == 2 && all[0] == "media") {
      if (req.get_param_value("X-Quorvel-Signature") != link_secret) {
        return {403, "<Error><Code>AccessDenied</Code></Error>", "application/xml"};
      }
      return {200, tone_wav(), "audio/wav"};
    }
    constexpr std::string_view kFeed = "/en/download/desktop-app/updates/linux/";
    if (method == "GET" && path.starts_with(kFeed)) {
      if (!update) return fail(404, "Not found");
      const std::string file = "quorvel-ai-" + update->machine;
      if (path == std::string(kFeed) + "latest.json") {
        return json_reply(200, Json{{"version", update->version},
                                    {"date", "2026-12-01T00:00:00Z"},
                                    {"notes", "A release of the local stand-in"},
                                    {"files",
                                     {{update->machine,
                                       {{"url", origin + std::string(kFeed) + file},
                                        {"signature", update->signature}}}}}});
      }
      if (path == std::string(kFeed) + file)
        return {200, update->bytes, "application/octet-stream"};
      return fail(404, "Not found");
    }
    if (method == "GET" && all.size() == 3 && all[0] == "__local-cloud" && all[1] == "authorize") {
      return {200, "<!doctype html><title>Authorize</title><p>Connected " + all[2] + ".</p>",
              "text/html"};
    }
    return fail(404, "Not found");
  }
};

LocalCloud::LocalCloud(LocalCloudOptions options) : impl_(std::make_unique<Impl>()) {
  if (sodium_init() < 0) throw std::runtime_error("libsodium did not start");
  impl_->options = std::move(options);
  tls_ = !impl_->options.cert_file.empty();
  if (tls_) {
    auto ssl = std::make_unique<httplib::SSLServer>(impl_->options.cert_file.c_str(),
                                                    impl_->options.key_file.c_str());
    if (!ssl->is_valid()) throw std::runtime_error("the certificate or key could not be read");
    server_ = std::move(ssl);
  } else {
    server_ = std::make_unique<httplib::Server>();
  }
  Impl& self = *impl_;
  server_->set_read_timeout(std::chrono::seconds(60));
  server_->set_write_timeout(std::chrono::seconds(60));

  // The page runs on its own origin: every answer names that origin back, and preflights
  // admit the headers the REST client sends.
  auto cors = [](const httplib::Request& req, httplib::Response& res) {
    const std::string origin = req.get_header_value("Origin");
    if (origin.empty()) return;
    res.set_header("Access-Control-Allow-Origin", origin);
    res.set_header("Vary", "Origin");
  };
  server_->Options(".*", [cors, &self](const httplib::Request& req, httplib::Response& res) {
    cors(req, res);
    std::string admitted;
    std::string asked = req.get_header_value("Access-Control-Request-Headers");
    std::size_t i = 0;
    while (i <= asked.size()) {
      std::size_t end = asked.find(',', i);
      if (end == std::string::npos) end = asked.size();
      std::string name = asked.substr(i, end - i);
      name.erase(0, name.find_first_not_of(" \t"));
      name.erase(name.find_last_not_of(" \t") + 1);
      if (allowed_request_headers().contains(lower(name))) {
        admitted += (admitted.empty() ? "" : ", ") + lower(name);
      }
      i = end + 1;
    }
    res.status = 204;
    res.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, PATCH, DELETE, OPTIONS");
    if (!admitted.empty()) res.set_header("Access-Control-Allow-Headers", admitted);
    res.set_header("Access-Control-Max-Age", "600");
    std::lock_guard lock(self.mutex);
    self.requests.push_back(Json{{"method", "OPTIONS"},
                                 {"path", req.path},
                                 {"target", req.target},
                                 {"headers", Json::object()}});
  });

  auto handle = [this, cors](const httplib::Request& req, httplib::Response& res,
                             const httplib::ContentReader* reader) {
    Json record{{"method", req.method}, {"path", req.path}, {"target", req.target}};
    // When the request's head arrived (the body may still be on its way), in ms of the
    // system clock: tests on the same machine compare it with their own moments.
    record["receivedAtMs"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    Json headers = Json::object();
    for (const auto& [k, v] : req.headers) headers[lower(k)] = v;
    record["headers"] = headers;
    Json parts = Json::array();
    std::string body;
    std::uint64_t size = 0;
    std::string sha;
    if (reader) {
      if (req.is_multipart_form_data()) {
        std::vector<std::string> contents;
        (*reader)(
            [&](const httplib::MultipartFormData& f) {
              parts.push_back(Json{
                  {"name", f.name}, {"filename", f.filename}, {"contentType", f.content_type}});
              contents.emplace_back();
              return true;
            },
            [&](const char* data, std::size_t n) {
              if (!contents.empty()) contents.back().append(data, n);
              size += n;
              return true;
            });
        for (std::size_t i = 0; i < contents.size(); ++i) {
          parts[i]["size"] = contents[i].size();
          parts[i]["sha256"] = sha256_hex(contents[i]);
        }
      } else {
        (*reader)([&](const char* data, std::size_t n) {
          body.append(data, n);
          return true;
        });
      }
    } else {
      body = req.body;
    }
    if (parts.empty()) {
      size = body.size();
      sha = sha256_hex(body);
    }
    record["bodySize"] = size;
    record["bodySha256"] = sha;
    record["parts"] = parts;
    const Json json = Json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (!json.is_discarded()) record["json"] = json;

    Reply reply;
    {
      std::lock_guard lock(impl_->mutex);
      if (req.method == "GET" && req.path == "/__local-cloud/requests") {
        reply = json_reply(200, Json(impl_->requests));
      } else {
        impl_->requests.push_back(record);
        reply = impl_->route(req, json.is_discarded() ? Json() : json, parts, size, sha);
      }
    }
    cors(req, res);
    res.status = reply.status;
    res.set_content(reply.body, reply.content_type);
  };
  server_->Get(
      ".*", [handle](const httplib::Request& q, httplib::Response& s) { handle(q, s, nullptr); });
  auto with_reader = [handle](const httplib::Request& q, httplib::Response& s,
                              const httplib::ContentReader& r) { handle(q, s, &r); };
  server_->Post(".*", with_reader);
  server_->Put(".*", with_reader);
  server_->Patch(".*", with_reader);
  server_->Delete(".*", with_reader);

  const std::string& host = impl_->options.host;
  if (impl_->options.port > 0) {
    if (!server_->bind_to_port(host.c_str(), impl_->options.port)) {
      throw std::runtime_error("port " + std::to_string(impl_->options.port) + " on " + host +
                               " is taken");
    }
    port_ = impl_->options.port;
  } else {
    port_ = server_->bind_to_any_port(host.c_str());
    if (port_ <= 0) throw std::runtime_error("no free port on " + host);
  }
  impl_->origin = origin();
  impl_->seed();
}

LocalCloud::~LocalCloud() {
  stop();
}

std::string LocalCloud::origin() const {
  return std::string(tls_ ? "https://" : "http://") + impl_->options.host + ":" +
         std::to_string(port_);
}

void LocalCloud::run() {
  server_->listen_after_bind();
}

void LocalCloud::stop() {
  if (server_) server_->stop();
}

void LocalCloud::set_update_feed(std::string version, std::string machine, std::string file_bytes,
                                 std::string signature) {
  std::lock_guard lock(impl_->mutex);
  impl_->update = Impl::UpdateFeed{std::move(version), std::move(machine), std::move(file_bytes),
                                   std::move(signature)};
}

Json LocalCloud::demo_token_file() {
  std::lock_guard lock(impl_->mutex);
  const Json tokens = impl_->issue_tokens(impl_->options.demo_email);
  return Json{{"access_token", tokens["accessToken"]},
              {"refresh_token", tokens["refreshToken"]},
              {"auth_api_base_url", origin() + "/auth-api/api/v1"}};
}

Json LocalCloud::recorded() const {
  std::lock_guard lock(impl_->mutex);
  return Json(impl_->requests);
}

std::string test_authority_dir() {
  static const std::string dir = [] {
    if (const char* set = std::getenv("QUORVEL_TEST_AUTHORITY_DIR"); set && *set) {
      return std::string(set);
    }
    const auto made = std::filesystem::temp_directory_path() /
                      ("quorvel-test-authority-" + std::to_string(::getpid()));
    ChildProcess script(
        {"bash", std::string(QUORVEL_SOURCE_DIR) + "/scripts/test_authority.sh", made.string()});
    if (script.wait_for(std::chrono::seconds(60)) != 0) {
      throw std::runtime_error("scripts/test_authority.sh failed");
    }
    return made.string();
  }();
  return dir;
}

}  // namespace quorvel::test
