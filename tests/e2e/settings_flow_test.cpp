// The settings screen and the subscription page in the real window against the local stand-in
// of the cloud, through the screens alone: the About tab shows the program's version and the
// system it runs on, the subscription page the plan the service answers; a first-name edit
// reaches the service and the header and outlasts a reload; a changed password is the one that
// signs in afterwards.
#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <chrono>
#include <string>

#include "base/version.hpp"
#include "e2e/local_cloud_session.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

using namespace std::chrono_literals;

constexpr const char* kUserPath = "/auth-api/api/v1/user";
constexpr const char* kHeaderName = "[data-testid=header-user-name]";
constexpr const char* kLoginHeading = "(document.querySelector('h1')?.textContent ?? null)";
// The demo user's id (tests/fakes/local_cloud/state.hpp).
constexpr const char* kDemoId = "usr_demo_7f3a";

// The value beside the label `label` in a list of terms, as a page expression.
std::string value_beside(const std::string& label) {
  return "([...document.querySelectorAll('dt')].find((e) => e.textContent === '" + label +
         "')?.nextElementSibling?.textContent ?? null)";
}

class SettingsFlow : public LocalCloudSession {
 protected:
  // Signs in as the demo user and opens the settings screen on the tab `tab`.
  void open_settings(const std::string& tab) {
    ASSERT_FALSE(sign_in_through_form().empty());
    ASSERT_NO_FATAL_FAILURE(go_to("/settings"));
    ASSERT_NO_FATAL_FAILURE(click_once_clickable("[data-testid=settings-tab-" + tab + "]"));
  }
};

// The About tab shows the version the program was built with and the system's name, kernel and
// processor, as the diagnostic text does with the account and the recordings folder; the
// subscription page, reached from the header, shows the service's plan as active with its cycle
// and dates.
TEST_F(SettingsFlow, AboutAndTheSubscriptionPageShowWhatTheProgramAndTheServiceSay) {
  ASSERT_NO_FATAL_FAILURE(open_settings("about"));
  const std::string version(kVersion);
  const std::string shown_version = "Version " + version;
  EXPECT_EQ(wait_for_page(text_of("[data-testid=about-version]"), shown_version, 60s),
            shown_version);
  struct utsname system {};
  ASSERT_EQ(::uname(&system), 0);
  const std::string platform =
      std::string("Linux (") + system.release + ") " + std::string(system.machine);
  EXPECT_EQ(wait_for_page(value_beside("Platform"), platform, 60s), platform);
  const std::string email = LocalCloudOptions{}.demo_email;
  EXPECT_EQ(wait_for_page(value_beside("Account"), email, 60s), email);

  click_text("button", "Show info");
  const std::string first_lines =
      "(document.querySelector('[data-testid=diagnostic-text]')?.textContent ?? '')"
      ".split('\\n').slice(0, 6)";
  auto padded = [](std::string label) {
    label.resize(22, ' ');
    return label;
  };
  const Json expected = Json::array({
      padded("Quorvel AI") + version,
      padded("Platform:") + platform,
      padded("Server:") + "127.0.0.1",
      padded("Account:") + email,
      padded("Account ID:") + kDemoId,
      padded("Recordings directory:") + recordings_folder().string(),
  });
  EXPECT_EQ(wait_for_page(first_lines, expected, 60s), expected);
  click_once_clickable("[role=dialog] button[aria-label='Close diagnostic info']");
  ASSERT_EQ(wait_for_page("document.querySelectorAll('[role=dialog]').length", 0, 60s), 0);

  ASSERT_NO_FATAL_FAILURE(go_to("/subscription"));
  const Json asked = wait_for_request(
      [](const Json& q) { return is_request(q, "GET", "/subscription-api/api/v2/subscriptions/"); },
      60s);
  ASSERT_TRUE(asked.is_object()) << "no subscription request";
  EXPECT_TRUE(asked["headers"].value("authorization", "").starts_with("Bearer acc_"));
  EXPECT_EQ(wait_for_page(text_of("[data-testid=subscription-plan]"), "Pro", 60s), "Pro");
  EXPECT_EQ(wait_for_page(text_of("[data-testid=subscription-details] > div > span"), "Active"),
            "Active");
  // The stand-in's dates in the web view's own short form.
  const Json started = page_value("new Date('2026-01-01T00:00:00.000Z').toLocaleDateString()");
  const Json renews = page_value("new Date('2027-01-01T00:00:00.000Z').toLocaleDateString()");
  const Json rows =
      Json::array({Json::array({"Billing cycle", "Monthly"}), Json::array({"Started on", started}),
                   Json::array({"Next billing", renews})});
  EXPECT_EQ(wait_for_page("[...document.querySelectorAll('[data-testid=subscription-details] dl "
                          "> div')].map((d) => [d.querySelector('dt').textContent, "
                          "d.querySelector('dd').textContent])",
                          rows),
            rows);
}

// A first name typed with spaces around it is sent trimmed beside the unchanged last name; the
// header and the card show the new name, and so does the window after a reload, which asks the
// service for the user again.
TEST_F(SettingsFlow, AFirstNameEditReachesTheServiceAndTheHeader) {
  ASSERT_NO_FATAL_FAILURE(open_settings("account"));
  ASSERT_EQ(wait_for_page(text_of(kHeaderName), "Dana Demo", 60s), "Dana Demo");

  click_once_clickable("button[aria-label='Edit personal information']");
  ASSERT_NO_FATAL_FAILURE(replace_text("input[name=firstName]", "  Ada  "));
  click_text("button[type=submit]", "Save");
  const Json put =
      wait_for_request([](const Json& q) { return is_request(q, "PUT", kUserPath); }, 60s);
  ASSERT_TRUE(put.is_object()) << "no profile update";
  EXPECT_EQ(put.value("json", Json()), (Json{{"firstName", "Ada"}, {"lastName", "Demo"}}));
  EXPECT_TRUE(put["headers"].value("authorization", "").starts_with("Bearer acc_"));

  EXPECT_EQ(wait_for_page(toast_shown("Profile updated"), true, 60s), true);
  EXPECT_EQ(wait_for_page(text_of(kHeaderName), "Ada Demo", 60s), "Ada Demo");
  EXPECT_EQ(wait_for_page(value_beside("First name"), "Ada", 60s), "Ada")
      << "the card did not leave editing with the new name";

  auto user_reads = [&] {
    int n = 0;
    for (const auto& q : received()) n += is_request(q, "GET", kUserPath) ? 1 : 0;
    return n;
  };
  const int read_before = user_reads();
  auto reloaded = session_->execute("location.reload(); return true;");
  ASSERT_TRUE(reloaded.ok) << reloaded.error;
  ASSERT_TRUE(wait_until([&] { return user_reads() > read_before; }, 60s))
      << "the reloaded window never asked the service for the user";
  EXPECT_EQ(wait_for_page(text_of(kHeaderName), "Ada Demo", 60s), "Ada Demo")
      << "the reload lost the new name";
}

// The password is changed through the form (the confirmation is not sent); after a logout the
// old password is refused with the service's text and the new one signs in.
TEST_F(SettingsFlow, ANewPasswordSignsInAndTheOldOneIsRefused) {
  const std::string old_password = LocalCloudOptions{}.demo_password;
  const std::string new_password = "a-new-pass-2026";
  ASSERT_NO_FATAL_FAILURE(open_settings("security"));
  ASSERT_EQ(
      wait_for_page("document.querySelector('input[name=currentPassword]') !== null", true, 60s),
      true);
  type_into("input[name=currentPassword]", old_password);
  type_into("input[name=newPassword]", new_password);
  type_into("input[name=confirmPassword]", new_password);
  click_text("button[type=submit]", "Update password");

  const Json put = wait_for_request(
      [](const Json& q) {
        return is_request(q, "PUT", std::string(kUserPath) + "/change-password");
      },
      60s);
  ASSERT_TRUE(put.is_object()) << "no password change";
  EXPECT_EQ(put.value("json", Json()),
            (Json{{"currentPassword", old_password}, {"newPassword", new_password}}));
  EXPECT_EQ(wait_for_page(toast_shown("Password updated"), true, 60s), true);
  EXPECT_EQ(wait_for_page("document.querySelector('input[name=newPassword]').value", "", 60s), "")
      << "the form kept the passwords";

  click_text("header button", "Logout");
  ASSERT_NO_FATAL_FAILURE(submit_sign_in(old_password));
  EXPECT_EQ(wait_for_page(toast_shown("Invalid email or password"), true, 60s), true)
      << "the old password was not refused";
  EXPECT_EQ(page_value(kLoginHeading), "LOGIN TO QUORVEL AI");

  // Signed in again, the user is back on the screen they left.
  ASSERT_NO_FATAL_FAILURE(submit_sign_in(new_password));
  EXPECT_EQ(wait_for_page(text_of(kHeaderName), "Dana Demo", 60s), "Dana Demo")
      << "the new password did not sign in";
  EXPECT_EQ(wait_for_page("location.pathname", "/settings", 60s), "/settings");
  EXPECT_FALSE(held_bearer().empty());
}

}  // namespace
}  // namespace quorvel::test
