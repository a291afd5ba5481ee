// The real window over a page whose script never lets go of its web process: a close asks the
// page first, which never answers, so the user's next close must end the window all the same.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/process.hpp"
#include "support/process.hpp"
#include "support/webdriver.hpp"
#include "support/window_close.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

using namespace std::chrono_literals;

// Answers first, then keeps the page's thread busy for good.
constexpr const char* kHangThePage = R"JS(
  const done = arguments[arguments.length - 1];
  setTimeout(() => { for (;;) {} }, 100);
  done(true);
)JS";

TEST(HungPage, ClosingTheWindowAgainEndsItThoughThePageNeverAnswers) {
  AppSession session(app_binary());
  ASSERT_TRUE(session.started()) << session.start_error();
  ASSERT_TRUE(session.wait_for_bridge());
  const auto app = session.app_pid();
  ASSERT_TRUE(app.has_value());
  const auto r = session.execute_async(kHangThePage);
  ASSERT_TRUE(r.ok) << r.error;

  // The first close waits on the page's answer, which never comes.
  std::this_thread::sleep_for(500ms);
  ASSERT_GT(request_window_close(*app), 0);
  // A user who finds the window stuck presses keys in it and closes it again; the keys are what
  // tells the program that its web process no longer answers.
  const bool closed = wait_until(
      [&] {
        if (const auto window = shown_window_with(*app, "WM_NAME", "Quorvel AI")) {
          (void)platform::run_process({"timeout",
                                       {"10", "xdotool", "windowfocus", "--sync",
                                        std::to_string(*window), "key", "shift"}});
        }
        (void)request_window_close(*app);
        return wait_until([&] { return process_gone(*app); }, 3s);
      },
      60s);
  EXPECT_TRUE(closed) << "the window stayed open over a hung page";
}

}  // namespace
}  // namespace quorvel::test
