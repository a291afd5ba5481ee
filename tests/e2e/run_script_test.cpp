// `scripts/run.sh --local-cloud`, past its build step: the stand-in starts beside the program
// and the window opens signed in as the demo user, its update check answered by the stand-in.
// A plain `scripts/run.sh` takes the same road while the settings hold placeholder addresses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

#include "support/process.hpp"
#include "support/webdriver.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

using namespace std::chrono_literals;

class RunScript : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(RunScript, LocalCloudStartsSignedInAsTheDemoUser) {
  ::setenv("QUORVEL_SKIP_BUILD", "1", 1);
  AppSession session(std::string(QUORVEL_SOURCE_DIR) + "/scripts/run.sh", GetParam());
  ::unsetenv("QUORVEL_SKIP_BUILD");
  ASSERT_TRUE(session.started()) << session.start_error();
  ASSERT_TRUE(session.wait_for_bridge());
  Json last;
  const bool signed_in = wait_until(
      [&] {
        auto r = session.execute(R"JS(
          const title = document.querySelector('[data-testid=page-title]');
          const user = JSON.parse(localStorage.getItem('userInfo') || 'null');
          return {title: title && title.textContent, email: user && user.email};
        )JS");
        if (r.ok) last = r.value;
        return r.ok && r.value == Json{{"title", "Dashboard"}, {"email", "demo@quorvel.example"}};
      },
      60s);
  EXPECT_TRUE(signed_in) << last.dump() << "\nsee " << session.log_path();

  // The update check reaches the stand-in's feed (same version: nothing offered), not the
  // maker's site.
  auto check = session.execute_async(R"JS(
    const done = arguments[arguments.length - 1];
    window.__QUORVEL_IPC__.invoke('plugin:updater|check', {})
      .then((u) => done(JSON.stringify(u)), (e) => done('rejected: ' + e));
  )JS");
  ASSERT_TRUE(check.ok) << check.error;
  EXPECT_EQ(check.value, "null");
}

INSTANTIATE_TEST_SUITE_P(Roads, RunScript,
                         ::testing::Values(std::vector<std::string>{"--local-cloud"},
                                           std::vector<std::string>{}),
                         [](const auto& road) {
                           return road.param.empty() ? std::string("PlainWithPlaceholders")
                                                     : std::string("LocalCloud");
                         });

}  // namespace
}  // namespace quorvel::test
