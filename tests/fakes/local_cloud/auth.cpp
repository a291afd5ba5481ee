// The authentication service: e-mail sign-in and sign-up, the browser sign-in's code exchange,
// token refresh with rotation, and the signed-in user's record and password.
#include <httplib.h>

#include "fakes/local_cloud/services.hpp"
#include "fakes/text.hpp"

namespace quorvel::test::local_cloud {
namespace {

// fullName is derived from the two names here, so code that changes either must rebuild it, as
// put_user does.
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

// Shared end of the password and code sign-ins. Indexing users would create an empty account for
// an unknown address, which is why login looks the address up first.
Reply signed_in_as(CloudState& s, const std::string& email) {
  const Json tokens = s.issue_tokens(email);
  return ok(Json{{"user", s.users[email].record},
                 {"accessToken", tokens["accessToken"]},
                 {"refreshToken", tokens["refreshToken"]}});
}

Reply login(CloudState& s, const Call& c) {
  const std::string email = lower(text_of(c.body, "email"));
  const std::string password = text_of(c.body, "password");
  if (email.empty() || password.empty()) {
    return fail(400, "Email and password are required", "VALIDATION_ERROR");
  }
  auto it = s.users.find(email);
  if (it == s.users.end() || it->second.password != password) {
    return fail(401, "Invalid email or password", "AUTH002");
  }
  return signed_in_as(s, email);
}

Reply sign_up(CloudState& s, const Call& c) {
  const std::string email = lower(text_of(c.body, "email"));
  const std::string password = text_of(c.body, "password");
  const std::string first = text_of(c.body, "firstName");
  const std::string last = text_of(c.body, "lastName");
  if (email.empty() || password.size() < 6 || first.empty() || last.empty()) {
    return json_reply(
        400, Json{{"success", false},
                  {"statusCode", 400},
                  {"message", "Invalid sign-up data"},
                  {"error", "Invalid sign-up data"},
                  {"code", "VALIDATION_ERROR"},
                  {"details", Json::array({"email, password (6+), firstName, lastName"})}});
  }
  // Checked before next() is called, so a refused sign-up uses up no id. Success answers with the
  // user but no tokens; the client has to sign in afterwards.
  if (s.users.contains(email)) return fail(409, "Email already registered", "AUTH003");
  Json user = user_record(s.next("usr_"), email, first, last, "email");
  s.users[email] = {user, password};
  return json_reply(201, Json{{"success", true}, {"data", {{"user", user}}}});
}

Reply oauth_login(CloudState& s, const Call& c) {
  // The browser flows end on the maker's site; here the code "demo" stands for the demo user.
  if (text_of(c.body, "token") != "demo") {
    return fail(401, "Invalid authorization code", "AUTH004");
  }
  return signed_in_as(s, s.options.demo_email);
}

Reply refresh_token(CloudState& s, const Call& c) {
  auto it = s.refresh.find(text_of(c.body, "refreshToken"));
  if (it == s.refresh.end()) return fail(401, "Token invalid", "AUTH001");
  // The address is copied first because erasing the entry ends the iterator's life. Sending the
  // same refresh token a second time finds nothing and gets 401.
  const std::string email = it->second;
  s.refresh.erase(it);  // rotation: a refresh token works once
  return ok(s.issue_tokens(email));
}

Reply get_user(CloudState& s, const Call& c) {
  return ok(Json{{"user", s.users[c.who].record}});
}

Reply put_user(CloudState& s, const Call& c) {
  // Changes the two names when they are strings and ignores other fields. With {"firstName":"Ada"}
  // the seeded demo user becomes "Ada Demo". Unlike get_user, the answer is the bare record, not
  // wrapped in "user".
  Json& record = s.users[c.who].record;
  for (const char* k : {"firstName", "lastName"}) {
    if (c.body.is_object() && c.body.contains(k) && c.body[k].is_string()) record[k] = c.body[k];
  }
  record["fullName"] =
      record["firstName"].get<std::string>() + " " + record["lastName"].get<std::string>();
  return ok(record);
}

Reply delete_user(CloudState& s, const Call& c) {
  // Drops the user's tokens from every session, not just the calling one, before the account goes,
  // so no token is left pointing at a removed user.
  std::erase_if(s.access, [&](const auto& kv) { return kv.second == c.who; });
  std::erase_if(s.refresh, [&](const auto& kv) { return kv.second == c.who; });
  s.users.erase(c.who);
  return ok(Json{{"success", true}});
}

Reply change_password(CloudState& s, const Call& c) {
  CloudState::User& user = s.users[c.who];
  if (text_of(c.body, "currentPassword") != user.password) {
    return fail(400, "Current password is incorrect", "AUTH005");
  }
  const std::string next_password = text_of(c.body, "newPassword");
  // Stricter than sign_up, which takes 6 bytes: a 7-byte password can be registered but not chosen
  // here. Tokens already issued stay in place after a change.
  if (next_password.size() < 8) return fail(400, "New password is too short", "AUTH006");
  user.password = next_password;
  return ok(Json{{"success", true}});
}

// Handlers here find the user from the request body. One that reads c.who belongs in kRoutes
// instead.
constexpr Route kOpenRoutes[] = {
    {"POST", "auth/login", login},
    {"POST", "auth/sign-up", sign_up},
    {"POST", "auth/oauth-login", oauth_login},
    {"POST", "auth/refresh-token", refresh_token},
};

// These handlers use c.who as the key into users, so it must name an existing account when they
// run.
constexpr Route kRoutes[] = {
    {"GET", "user", get_user},
    {"PUT", "user", put_user},
    {"DELETE", "user", delete_user},
    {"PUT", "user/change-password", change_password},
};

}  // namespace

// Needs demo_id and other_id set beforehand, since the records copy them. The demo address is
// stored as given while login lowers what it receives, so the option has to be in lower case. Both
// accounts share the demo password.
void seed_accounts(CloudState& s) {
  s.users[s.options.demo_email] = {
      user_record(s.demo_id, s.options.demo_email, "Dana", "Demo", "email"),
      s.options.demo_password};
  s.users["colleague@quorvel.example"] = {
      user_record(s.other_id, "colleague@quorvel.example", "Colin", "League", "email"),
      s.options.demo_password};
}

std::span<const Route> auth_open_routes() {
  return kOpenRoutes;
}

std::span<const Route> auth_routes() {
  return kRoutes;
}

}  // namespace quorvel::test::local_cloud
