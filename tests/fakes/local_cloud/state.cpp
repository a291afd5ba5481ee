#include "fakes/local_cloud/state.hpp"

#include <httplib.h>
#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "fakes/local_cloud/services.hpp"
#include "fakes/text.hpp"

namespace quorvel::test::local_cloud {

CloudState::CloudState() : link_secret("sig" + random_hex(16)) {}

void CloudState::seed() {
  seed_accounts(*this);
  seed_folders_and_tags(*this);  // before the recordings, which carry them
  seed_recordings(*this);
  seed_connectors(*this);
}

std::optional<std::string> CloudState::bearer(const httplib::Request& req) const {
  const std::string auth = req.get_header_value("Authorization");
  if (!auth.starts_with("Bearer ")) return std::nullopt;
  // The token starts after the seven characters of "Bearer ", which must match in case and
  // spacing.
  auto it = access.find(auth.substr(7));
  if (it == access.end()) return std::nullopt;
  return it->second;
}

// Both tokens lead to the e-mail, and earlier ones stay usable because nothing is removed. The
// times are constants 3600 seconds apart.
Json CloudState::issue_tokens(const std::string& email) {
  const std::string a = "acc_" + random_hex(16);
  const std::string r = "ref_" + random_hex(16);
  access[a] = email;
  refresh[r] = email;
  return Json{{"accessToken", a}, {"refreshToken", r}, {"iat", 1767225600}, {"exp", 1767229200}};
}

// Pass only the e-mail of an existing account: operator[] would add an entry for an unknown one.
std::string CloudState::user_id(const std::string& email) {
  return users[email].record["id"].get<std::string>();
}

// The pointer leads into the store, so changes through it last; use it before recordings are added
// or removed.
Json* CloudState::recording_by_id(const std::string& id) {
  for (auto& r : recordings)
    if (r["id"] == id) return &r;
  return nullptr;
}

Json* CloudState::recording_by_key(const std::string& key) {
  for (auto& r : recordings)
    if (r["key"] == key) return &r;
  return nullptr;
}

std::string random_hex(std::size_t bytes) {
  std::vector<unsigned char> raw(bytes);
  randombytes_buf(raw.data(), raw.size());
  return hex(raw.data(), raw.size());
}

std::string seeded_date(int day, int hour, int minute) {
  // 2026-01-01 plus `day` days; months kept simple by walking a table.
  static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Day 45 passes January's 31 days, leaving 14 in month 1, which prints as 2026-02-15. The year
  // is fixed, so day must stay from 0 to 364.
  int month = 0;
  int d = day;
  while (d >= kMonthDays[month % 12]) d -= kMonthDays[month++ % 12];
  char out[64];
  std::snprintf(out, sizeof out, "2026-%02d-%02dT%02d:%02d:00.000Z", month % 12 + 1, d + 1, hour,
                minute);
  return out;
}

std::string now_date() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) %
                  std::chrono::seconds(1);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char out[64];
  std::snprintf(out, sizeof out, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(ms.count()));
  return out;
}

// Takes the record by value, so the stored one keeps the mark that own_recordings relies on.
Json visible(Json record) {
  record.erase("__shared");
  return record;
}

// Searches, sorts, counts and then cuts, in that order: total covers all that matched the search,
// not just the page returned.
Reply list_page(std::vector<Json> items, const Call& call) {
  const std::string key = lower(call.query("key"));
  if (!key.empty()) {
    std::erase_if(items, [&](const Json& r) {
      return lower(r.value("name", std::string())).find(key) == std::string::npos &&
             lower(r.value("description", std::string())).find(key) == std::string::npos;
    });
  }
  const std::string sort_key = call.query("sortKey");
  const bool desc = call.query("sortType") == "desc";
  if (!sort_key.empty()) {
    // Descending order swaps the comparison instead of negating it, since equal items must compare
    // false both ways. Ties keep their stored order.
    std::stable_sort(items.begin(), items.end(), [&](const Json& a, const Json& b) {
      const std::string x = lower(a.value(sort_key, std::string()));
      const std::string y = lower(b.value(sort_key, std::string()));
      return desc ? x > y : x < y;
    });
  }
  const std::size_t total = items.size();
  // A missing, malformed or negative skip becomes 0. A missing limit means all items, and a
  // negative one gives an empty page.
  const long skip = std::max(0L, to_long(call.query("skip")).value_or(0));
  const long limit = to_long(call.query("limit")).value_or(static_cast<long>(total));
  Json list = Json::array();
  // With 5 items, skip 3 and limit 10 the page holds items 3 and 4; a skip past the end gives an
  // empty list.
  for (std::size_t i = static_cast<std::size_t>(skip);
       i < total && list.size() < static_cast<std::size_t>(std::max(0L, limit)); ++i) {
    list.push_back(visible(items[i]));
  }
  return ok(
      Json{{"list", list}, {"metadata", {{"total", total}, {"limit", limit}, {"skip", skip}}}});
}

}  // namespace quorvel::test::local_cloud
