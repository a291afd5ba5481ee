// The normal build against the local stand-in of the cloud: even driven by automation and
// handed the test authority, its page may not reach a loopback https origin (its policy names
// none), so nothing of the page arrives there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "fakes/local_cloud.hpp"
#include "support/webdriver.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

TEST(NormalBuild, ThePageCannotReachTheLocalStandIn) {
  const std::string dir = test_authority_dir();
  LocalCloud cloud(LocalCloudOptions{.cert_file = dir + "/local-cloud.crt",
                                     .key_file = dir + "/local-cloud.key"});
  std::thread server([&] { cloud.run(); });
  ::setenv("QUORVEL_TEST_CA_FILE", (dir + "/authority.pem").c_str(), 1);
  {
    AppSession session(app_binary());
    ASSERT_TRUE(session.started()) << session.start_error();
    ASSERT_TRUE(session.wait_for_bridge());
    auto r = session.execute_async(R"JS(
      const done = arguments[arguments.length - 1];
      fetch(arguments[0], {method: 'POST', headers: {'Content-Type': 'application/json'},
                           body: '{}'})
        .then((res) => done('answered ' + res.status), (e) => done('refused: ' + e.name));
    )JS",
                                   Json::array({cloud.origin() + "/auth-api/api/v1/auth/login"}));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.value, "refused: TypeError");
  }
  ::unsetenv("QUORVEL_TEST_CA_FILE");
  for (const auto& q : cloud.recorded()) {
    ADD_FAILURE() << "the stand-in received " << q.value("method", "") << " "
                  << q.value("path", "");
  }
  cloud.stop();
  server.join();
}

}  // namespace
}  // namespace quorvel::test
