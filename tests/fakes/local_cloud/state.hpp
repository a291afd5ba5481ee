#pragma once
// What the stand-in's services hold between requests, in memory, and the helpers they share.
// One lock (`mutex`) guards all of it: the server holds it for the whole of a request.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/json.hpp"
#include "fakes/local_cloud.hpp"
#include "fakes/local_cloud/routing.hpp"

namespace quorvel::test::local_cloud {

struct CloudState {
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
  // Paths whose requests are recorded at once but answered only once a test releases them
  // (POST /__local-cloud/hold, /__local-cloud/release), and the signal of a release.
  std::set<std::string> held_paths;
  std::condition_variable released;
  struct UpdateFeed {
    std::string version, machine, bytes, signature;
  };
  std::optional<UpdateFeed> update;
  std::string link_secret;
  std::uint64_t serial = 5000;
  std::string demo_id = "usr_demo_7f3a";
  std::string other_id = "usr_other_42c1";

  CloudState();
  // Every service's records, in the order they refer to each other.
  void seed();

  std::string next(const char* prefix) { return prefix + std::to_string(++serial); }
  // The e-mail of the bearer, when its token is one we issued.
  std::optional<std::string> bearer(const httplib::Request& req) const;
  Json issue_tokens(const std::string& email);
  // The id of the user with this e-mail.
  std::string user_id(const std::string& email);
  Json* recording_by_id(const std::string& id);
  Json* recording_by_key(const std::string& key);
};

std::string random_hex(std::size_t bytes);
// ISO 8601 in UTC for a day offset from a fixed start, so seeded dates never depend on the clock.
std::string seeded_date(int day, int hour, int minute);
// The current moment in the same form.
std::string now_date();

// A record as the services answer it: without the stand-in's own markers.
Json visible(Json record);
// One page of `items`, searched (`key`), sorted (`sortKey`, `sortType`) and cut (`skip`,
// `limit`) as the request's query asks, in the list envelope {list, metadata}.
Reply list_page(std::vector<Json> items, const Call& call);

}  // namespace quorvel::test::local_cloud
