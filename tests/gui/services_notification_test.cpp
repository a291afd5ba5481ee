// Desktop notifications from the real executable reach a notification daemon stand-in on the
// test's session bus: through the notification service and through the page's own
// Notification API once the permission was asked for.
#include <gtest/gtest.h>

#include "fakes/notification_daemon.hpp"
#include "fakes/session_bus.hpp"
#include "fakes/update_feed.hpp"
#include "gui/services_page.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

class ServicesNotificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A bus of this test's own, so no other daemon answers; a fresh data folder, so the
    // permission starts undecided.
    ASSERT_TRUE(bus.started());
    env.set("DBUS_SESSION_BUS_ADDRESS", bus.address());
    env.set("XDG_DATA_HOME", dir.file("data"));
    env.set("XDG_CACHE_HOME", dir.file("cache"));
  }

  SessionBus bus;
  ScopedEnv env;
  ScratchDir dir;
};

TEST_F(ServicesNotificationTest, PermissionFlowAndNotificationsReachTheDaemon) {
  NotificationDaemon daemon;
  ASSERT_TRUE(daemon.ready());
  AppSession session(app_binary());
  ASSERT_TRUE(session.started()) << session.start_error();
  ASSERT_TRUE(session.wait_for_bridge());

  EXPECT_EQ(page_invoke(session, "plugin:notification|is_permission_granted"), page_value(false));
  // WebKit asks only from a user gesture; a native event is delivered as one (so is the
  // interface's "Enable" click), a WebDriver script is not.
  auto asked = session.execute_async(R"JS(
    const done = arguments[arguments.length - 1];
    const ipc = window.__QUORVEL_IPC__;
    const before = Notification.permission;
    ipc.listen('quorvel-test-ask', () => {
      Notification.requestPermission().then((answer) => done({ before, answer,
                                                               after: Notification.permission }));
    }).then(() => ipc.invoke('plugin:event|emit', { event: 'quorvel-test-ask' }));
  )JS");
  ASSERT_TRUE(asked.ok) << asked.error;
  EXPECT_EQ(asked.value,
            (Json{{"before", "default"}, {"answer", "granted"}, {"after", "granted"}}));
  EXPECT_EQ(page_invoke(session, "plugin:notification|is_permission_granted"), page_value(true));

  // The page's own notification.
  auto shown = session.execute(
      "new Notification('Summary ready', { body: 'Your recording \"Weekly sync\" has been "
      "transcribed and summarised.' }); return true;");
  ASSERT_TRUE(shown.ok) << shown.error;
  ASSERT_TRUE(daemon.wait_for(1)) << "the page's notification never reached the daemon";

  // The service's.
  EXPECT_EQ(page_invoke(session, "plugin:notification|notify",
                        {{"title", "Recording couldn't be processed"},
                         {"body", "Your recording \"Weekly sync\" failed."}}),
            page_value(nullptr));
  ASSERT_TRUE(daemon.wait_for(2));

  const auto got = daemon.received();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].app_name, "Quorvel AI");
  EXPECT_EQ(got[0].summary, "Summary ready");
  EXPECT_EQ(got[0].body, "Your recording \"Weekly sync\" has been transcribed and summarised.");
  EXPECT_EQ(got[0].desktop_entry, "quorvel-ai");
  EXPECT_EQ(got[1].summary, "Recording couldn't be processed");
  EXPECT_EQ(got[1].body, "Your recording \"Weekly sync\" failed.");
}

TEST_F(ServicesNotificationTest, TheGrantOutlivesTheRunAndBodiesAreEscapedForMarkupDaemons) {
  NotificationDaemon daemon(/*markup=*/true);
  ASSERT_TRUE(daemon.ready());
  {
    AppSession first(app_binary());
    ASSERT_TRUE(first.started()) << first.start_error();
    ASSERT_TRUE(first.wait_for_bridge());
    EXPECT_EQ(page_invoke(first, "plugin:notification|request_permission"), page_value("granted"));
  }
  AppSession second(app_binary());
  ASSERT_TRUE(second.started()) << second.start_error();
  ASSERT_TRUE(second.wait_for_bridge());
  EXPECT_EQ(page_invoke(second, "plugin:notification|permission_state"), page_value("granted"));
  auto permission = second.execute("return Notification.permission;");
  ASSERT_TRUE(permission.ok);
  EXPECT_EQ(permission.value, "granted");

  EXPECT_EQ(page_invoke(second, "plugin:notification|notify",
                        {{"title", "Summary ready"}, {"body", "Your recording \"<b>A & B</b>\""}}),
            page_value(nullptr));
  ASSERT_TRUE(daemon.wait_for(1));
  EXPECT_EQ(daemon.received()[0].body, "Your recording &quot;&lt;b&gt;A &amp; B&lt;/b&gt;&quot;");
}

}  // namespace
}  // namespace quorvel::test
