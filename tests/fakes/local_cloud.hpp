#pragma once
// A stateful stand-in of the maker's services for trying the program and for the whole-program
// suite: authentication (with the connectors), storage, summary (with folders and tags),
// calendar, subscription and insights under their usual base paths, and the update feed, in
// memory, seeded with a demo account. Each service is one file under local_cloud/ with its
// route table. It speaks HTTPS with a certificate the test set-up issues, answers CORS
// preflights for the page, and records every request so that tests can read them back
// (GET /__local-cloud/requests). A test may hold the answers to a path, to see the program
// wait for them: POST /__local-cloud/hold with {path}, then /__local-cloud/release with {path}.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"

namespace httplib {
class Server;
}

namespace quorvel::test {

struct LocalCloudOptions {
  std::string host = "127.0.0.1";
  int port = 0;           // 0: an ephemeral port
  std::string cert_file;  // PEM; both empty: plain HTTP (the tests of the stand-in itself)
  std::string key_file;
  std::string demo_email = "demo@quorvel.example";
  std::string demo_password = "quorvel-demo";
  int polls_until_done = 3;  // status-tracking answers before a summary finishes
};

class LocalCloud {
 public:
  explicit LocalCloud(LocalCloudOptions options);
  ~LocalCloud();
  LocalCloud(const LocalCloud&) = delete;
  LocalCloud& operator=(const LocalCloud&) = delete;

  int port() const { return port_; }
  std::string origin() const;  // "https://127.0.0.1:{port}"
  // Serves until stop() (another thread) ends it.
  void run();
  void stop();

  // The Linux update feed at "/en/download/desktop-app/updates/linux/latest.json": a manifest
  // offering `version` for the machine `machine`, its file's bytes and their minisign signature
  // (Base64 of the signature file). Without it the feed answers 404.
  void set_update_feed(std::string version, std::string machine, std::string file_bytes,
                       std::string signature);

  // A fresh token pair of the demo user, as the program's token file holds it
  // ({access_token, refresh_token, auth_api_base_url}): a start that finds it is signed in.
  base::Json demo_token_file();

  // Every request received so far, oldest first, in the shape the inspection route answers.
  base::Json recorded() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::unique_ptr<httplib::Server> server_;
  int port_ = 0;
  bool tls_ = false;
};

// The folder with the throw-away test authority (authority.pem, local-cloud.crt, local-cloud.key):
// QUORVEL_TEST_AUTHORITY_DIR when the services script made one, else one made for this process
// by scripts/test_authority.sh.
std::string test_authority_dir();

}  // namespace quorvel::test
