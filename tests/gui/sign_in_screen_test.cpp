// The real executable under Xvfb: the embedded interface starts under the served security
// policy and, with no stored sign-in, shows the sign-in screen.
#include <gtest/gtest.h>

#include <chrono>

#include "support/app_suite.hpp"
#include "support/process.hpp"
#include "support/webdriver.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

// The tests share one session, so each starts on the page the previous one left. A test that
// navigates away has to return to the sign-in screen, as the sign-up test does.
class SignInScreenTest : public SharedAppSuite<SignInScreenTest> {
 protected:
  // Polls a page expression until it yields `expected`; answers the last value seen.
  static Json wait_for(const std::string& expression, const Json& expected) {
    // On a timeout the caller compares the last value itself, so the failure message shows what
    // the page really held.
    return session_->wait_for_value(expression, expected, std::chrono::seconds(20));
  }
};

// Yields null while no h1 exists, so polling goes on instead of failing on a missing element.
constexpr const char* kHeading =
    "document.querySelector('h1') && document.querySelector('h1').textContent";

TEST_F(SignInScreenTest, ShowsTheSignInScreenOnTheDashboardRoute) {
  EXPECT_EQ(wait_for(kHeading, "LOGIN TO QUORVEL AI"), "LOGIN TO QUORVEL AI");
  // This script reads the page once without waiting, so it relies on the heading having appeared.
  // Button names must match the whole trimmed text.
  auto r = session_->execute(R"JS(
    const buttons = [...document.querySelectorAll('button')].map((b) => b.textContent.trim());
    return {
      path: location.pathname,
      email: !!document.querySelector('input[type=email][placeholder="Work email"]'),
      password: !!document.querySelector('input[type=password][placeholder="Password"]'),
      providers: ['Continue with Google', 'Continue with Microsoft', 'Continue with Apple']
          .every((name) => buttons.includes(name)),
      submit: buttons.includes('CONTINUE WITH EMAIL'),
      overlay: document.querySelector('[data-fatal-error-overlay]') !== null,
    };
  )JS");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value, (Json{{"path", "/dashboard"},
                           {"email", true},
                           {"password", true},
                           {"providers", true},
                           {"submit", true},
                           {"overlay", false}}));
}

TEST_F(SignInScreenTest, TheEmbeddedStyleSheetIsApplied) {
  // An assertion, because without the screen there is no submit button and getComputedStyle would
  // throw.
  ASSERT_EQ(wait_for(kHeading, "LOGIN TO QUORVEL AI"), "LOGIN TO QUORVEL AI");
  // The brand colour of the submit button comes from the built style sheet.
  auto r = session_->execute(R"JS(
    const submit = document.querySelector('button[type=submit]');
    return getComputedStyle(submit).backgroundColor;
  )JS");
  ASSERT_TRUE(r.ok) << r.error;
  // Computed colours are reported in rgb() form, whatever notation the style sheet uses.
  EXPECT_EQ(r.value, "rgb(71, 226, 190)");
}

TEST_F(SignInScreenTest, SwitchesToTheSignUpFormAndBack) {
  ASSERT_EQ(wait_for(kHeading, "LOGIN TO QUORVEL AI"), "LOGIN TO QUORVEL AI");
  // Answers false when no button has the text, which tells a missing button from a script that
  // failed.
  const std::string click = R"JS(
    const target = [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === arguments[0]);
    if (!target) return false;
    target.click();
    return true;
  )JS";
  auto r = session_->execute(click, Json::array({"SIGN UP"}));
  ASSERT_TRUE(r.ok && r.value == true) << r.error;
  EXPECT_EQ(wait_for(kHeading, "SIGN UP FOR QUORVEL AI"), "SIGN UP FOR QUORVEL AI");
  // Uses the form's own link back, and leaves the shared page on the sign-in screen.
  r = session_->execute(click, Json::array({"LOG IN"}));
  ASSERT_TRUE(r.ok && r.value == true) << r.error;
  EXPECT_EQ(wait_for(kHeading, "LOGIN TO QUORVEL AI"), "LOGIN TO QUORVEL AI");
}

}  // namespace
}  // namespace quorvel::test
