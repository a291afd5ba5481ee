// The fake cloud of the tests as a program of its own, for bench/upload.sh: prints its base
// address, serves until SIGTERM or SIGINT, and lists what it received at GET /bench/requests.
#include <signal.h>

#include <cstdio>

#include "fakes/fake_cloud.hpp"

int main() {
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTERM);
  sigaddset(&stop, SIGINT);
  // Blocked before the server's threads start, so only sigwait below receives them.
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);

  quorvel::test::FakeCloud cloud;
  cloud.set_keep_limit(0);  // hash and count the bodies, keep none
  cloud.on("GET", "/bench/requests", [&cloud](const quorvel::test::RecordedRequest&) {
    quorvel::base::Json list = quorvel::base::Json::array();
    for (const auto& r : cloud.requests()) {
      if (r.path == "/bench/requests") continue;
      quorvel::base::Json parts = quorvel::base::Json::array();
      for (const auto& part : r.parts) parts.push_back(part.sha256);
      list.push_back({{"method", r.method},
                      {"parts", parts},
                      {"path", r.path},
                      {"size", r.body_size},
                      {"sha256", r.body_sha256},
                      {"authorization", r.header("authorization").value_or("")}});
    }
    return quorvel::test::CloudAnswer(200, list.dump());
  });
  std::printf("%s\n", cloud.base_url().c_str());
  std::fflush(stdout);
  int signal_number = 0;
  sigwait(&stop, &signal_number);
  return 0;
}
