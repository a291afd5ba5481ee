// The permission table of window "main" and the router that applies it before any service.
#include <gtest/gtest.h>

#include "fakes/service_host.hpp"
#include "framework/services/acl.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

using framework::services::check_permission;

// Checks who may call which service operation, first by asking check_permission about the
// configured table, then by sending whole calls through call_service to a fake host. A call passes
// the permission check first, then the check for platform support or for its arguments, and only
// then reaches the service, so the error text tells which stage stopped it. The host records sent
// events in its emitted list. Each test that needs a host makes its own, because start arguments,
// sent events and the once-only start link are state that later calls see.
const framework::AppConfig& config() {
  return service_config();
}

using HostApp = ServiceHostApp;

// Rows are asked straight from check_permission, without a host, so a failure here points to the
// table or its lookup and not to the router. A new grant in the configuration needs a row here,
// and so does a neighbouring operation that must stay refused.
TEST(ServicesAcl, PermissionTableOfTheMainWindow) {
  struct Case {
    std::string window;
    std::string name;
    bool allowed;
  };
  // Names must match exactly, in case too: "plugin:fs|exists" is granted, while "plugin:FS|exists"
  // and "plugin:fs|Exists" are not. A name that lacks the service or the operation is refused like
  // an unknown one.
  const Case cases[] = {
      // What the interface uses.
      {"main", "plugin:app|version", true},
      {"main", "plugin:event|listen", true},
      {"main", "plugin:event|unlisten", true},
      {"main", "plugin:deep-link|get_current", true},
      {"main", "plugin:dialog|message", true},
      {"main", "plugin:dialog|save", true},
      {"main", "plugin:fs|exists", true},
      {"main", "plugin:fs|mkdir", true},
      {"main", "plugin:fs|write_file", true},
      {"main", "plugin:fs|write_text_file", true},
      {"main", "plugin:http|fetch", true},
      {"main", "plugin:http|fetch_cancel_body", true},
      {"main", "plugin:notification|is_permission_granted", true},
      {"main", "plugin:notification|list_channels", true},
      {"main", "plugin:opener|open_url", true},
      {"main", "plugin:opener|reveal_item_in_dir", true},
      {"main", "plugin:os|arch", true},
      {"main", "plugin:updater|check", true},
      {"main", "plugin:updater|download_and_install", true},
      {"main", "plugin:window|is_maximized", true},
      {"main", "plugin:window|internal_toggle_maximize", true},
      {"main", "plugin:resources|close", true},
      // Operations of the same services outside the table.
      {"main", "plugin:fs|read_file", false},
      {"main", "plugin:fs|remove", false},
      {"main", "plugin:fs|read_dir", false},
      {"main", "plugin:http|fetch_everything", false},
      {"main", "plugin:opener|open_path", false},
      {"main", "plugin:window|set_title", false},
      {"main", "plugin:window|close", false},
      {"main", "plugin:webview|create_webview", false},
      {"main", "plugin:os|hostname", false},
      {"main", "plugin:app|set_theme", false},
      // Services not granted at all, and malformed names.
      {"main", "plugin:shell|execute", false},
      {"main", "plugin:process|restart", false},
      {"main", "plugin:clipboard|read_text", false},
      {"main", "plugin:fs", false},
      {"main", "plugin:|exists", false},
      {"main", "plugin:fs|", false},
      {"main", "plugin:FS|exists", false},
      {"main", "plugin:fs|Exists", false},
      // Another window holds nothing.
      {"settings", "plugin:app|version", false},
      {"settings", "plugin:fs|exists", false},
      {"", "plugin:event|listen", false},
  };
  for (const auto& c : cases) {
    auto verdict = check_permission(config().permissions, c.window, c.name);
    EXPECT_EQ(verdict.has_value(), c.allowed) << c.window << " " << c.name;
    if (!c.allowed) {
      // The refusal reads the same whether the window, the service or the operation is at fault.
      // For window "settings" and "plugin:app|version" it is "Command plugin:app|version not
      // allowed by ACL", with no mention of the window.
      EXPECT_EQ(verdict.error(), "Command " + c.name + " not allowed by ACL");
    }
  }
}

TEST(ServicesAcl, ScopesOfTheTableAreTheConfiguredPatterns) {
  // A granted verdict leads to the table entry, whose scope holds the patterns that later limit
  // paths or addresses. Each verdict is asserted before it is dereferenced, since a refused one
  // has no entry to read.
  auto fs = check_permission(config().permissions, "main", "plugin:fs|write_file");
  ASSERT_TRUE(fs);
  // The vectors are compared element by element, so reordering the patterns in the configuration
  // fails this test even though the same set is granted.
  EXPECT_EQ((*fs)->scope, (std::vector<std::string>{"$DOWNLOAD/**", "$HOME/**", "$DOCUMENT/**"}));
  auto http = check_permission(config().permissions, "main", "plugin:http|fetch");
  ASSERT_TRUE(http);
  EXPECT_EQ((*http)->scope, std::vector<std::string>{"https://*"});
  auto opener = check_permission(config().permissions, "main", "plugin:opener|open_url");
  ASSERT_TRUE(opener);
  EXPECT_EQ((*opener)->scope, (std::vector<std::string>{"mailto:*", "tel:*", "http://*",
                                                        "https://*", "ms-settings:notifications"}));
}

TEST(ServicesAcl, RouterChecksPermissionBeforeArgumentsOrSupport) {
  auto app = std::make_shared<HostApp>();
  // Refused before its (missing) arguments are looked at.
  auto refused = call_service(app, "plugin:fs|read_text_file");
  // A missing path would give an "invalid args" error, as the last call of this test shows.
  // Getting the ACL text instead proves that the permission check came first.
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error, "Command plugin:fs|read_text_file not allowed by ACL");
  // The last argument is the calling window. The operation is granted to "main" and its path is
  // supplied, so the window is the only thing left to refuse.
  auto other = call_service(app, "plugin:fs|exists", {{"path", "/tmp"}}, "second");
  EXPECT_EQ(other.error, "Command plugin:fs|exists not allowed by ACL");
  // Permitted but not served on this platform.
  auto menu = call_service(app, "plugin:menu|new");
  // The different text is the evidence here: the call got past the permission check and stopped at
  // the lack of support.
  EXPECT_EQ(menu.error, "plugin:menu|new is not supported on this platform");
  auto tray = call_service(app, "plugin:tray|new");
  EXPECT_EQ(tray.error, "plugin:tray|new is not supported on this platform");
  // Permitted and served.
  auto version = call_service(app, "plugin:app|version");
  ASSERT_TRUE(version.ok) << version.error;
  // Answers are JSON text, so a string result keeps its quotes: the value is "2.0.0" with the
  // quote marks included.
  EXPECT_EQ(version.value, "\"2.0.0\"");
  auto name = call_service(app, "plugin:app|name");
  EXPECT_EQ(name.value, "\"Quorvel AI\"");
  auto missing = call_service(app, "plugin:fs|exists");
  EXPECT_EQ(missing.error,
            "invalid args `path` for command `plugin:fs|exists`: command plugin:fs|exists missing "
            "required key path");
}

TEST(ServicesAcl, NamesOutsideThePluginFormAreLeftToTheCommands) {
  auto handler = framework::services::service_handler();
  auto app = std::make_shared<HostApp>();
  auto responder = std::make_shared<PromiseResponder>();
  Call call{"toggle_captions", InvokeArgs{}, "main", app, responder};
  // False means that the handler did not take the call. "toggle_captions" has no "plugin:" prefix,
  // so the service handler has to leave it for others instead of answering it with a refusal.
  EXPECT_FALSE(handler(call));
  EXPECT_FALSE(app->handler(call));
}

TEST(ServicesDeepLink, StartLinkIsAnsweredAndSentOnceOnTheFirstListen) {
  auto app = std::make_shared<HostApp>();
  // With no link among the start arguments the answer is JSON null, not an empty list.
  EXPECT_EQ(call_service(app, "plugin:deep-link|get_current").value, "null");

  // The arguments are set after the host was made and after a first query, so get_current must
  // read them at the time of the call. Of the three, only the one with the quorvel scheme counts
  // as a link; the flag and the https address are dropped.
  app->args = {"--verbose", "quorvel://quorvel.desktop/auth/result?code=abc", "https://x.example"};
  auto current = call_service(app, "plugin:deep-link|get_current");
  EXPECT_EQ(current.value, R"(["quorvel://quorvel.desktop/auth/result?code=abc"])");
  // Asking for the link neither sends it nor uses it up, because the listen below must still
  // deliver it.
  EXPECT_TRUE(app->emitted.empty());

  // Listening to some other event must not release the start link, or it would go out before
  // anyone listens for it.
  EXPECT_TRUE(call_service(app, "plugin:event|listen", {{"event", "caption-status"}}).ok);
  EXPECT_TRUE(app->emitted.empty());
  EXPECT_TRUE(call_service(app, "plugin:event|listen", {{"event", "deep-link://new-url"}}).ok);
  EXPECT_TRUE(call_service(app, "plugin:event|listen", {{"event", "deep-link://new-url"}}).ok);
  // Two listens on the link event produce one event. Sending it again on the second listen would
  // make the page handle the same sign-in result twice.
  ASSERT_EQ(app->emitted.size(), 1u);
  EXPECT_EQ(app->emitted[0].first, "deep-link://new-url");
  EXPECT_EQ(app->emitted[0].second, R"(["quorvel://quorvel.desktop/auth/result?code=abc"])");
}

TEST(ServicesDeepLink, LinksReachingTheRunningProgramGoOutOnTheLinkEvent) {
  auto app = std::make_shared<HostApp>();
  // The return value tells whether any link was found. With none, nothing is sent, not even an
  // empty list.
  EXPECT_FALSE(framework::services::deliver_deep_links(*app, {"https://x.example", "--flag"}));
  EXPECT_TRUE(app->emitted.empty());
  // The scheme is matched without regard to case, and the link is passed on as it was written,
  // capitals included. The program name in front is skipped.
  EXPECT_TRUE(framework::services::deliver_deep_links(
      *app, {"quorvel-ai", "QUORVEL://quorvel.desktop/integrations?connected=slack"}));
  ASSERT_EQ(app->emitted.size(), 1u);
  EXPECT_EQ(app->emitted[0].second,
            R"(["QUORVEL://quorvel.desktop/integrations?connected=slack"])");
}

TEST(ServicesEvent, EventNamesAreCheckedAndEmitsReachListeners) {
  auto app = std::make_shared<HostApp>();
  auto bad = call_service(app, "plugin:event|emit", {{"event", "bad name"}});
  EXPECT_FALSE(bad.ok);
  // Only the start of the message is looked for, so the list of permitted characters after it can
  // change freely.
  EXPECT_NE(bad.error.find("Event name must include only"), std::string::npos) << bad.error;
  auto ok = call_service(app, "plugin:event|emit", {{"event", "page-said"}, {"payload", {1, 2}}});
  EXPECT_TRUE(ok.ok) << ok.error;
  ASSERT_EQ(app->emitted.size(), 1u);
  // The payload is recorded as compact JSON text, so the list of 1 and 2 arrives as "[1,2]".
  EXPECT_EQ(app->emitted[0], (std::pair<std::string, std::string>{"page-said", "[1,2]"}));
}

TEST(ServicesArguments, MalformedArgumentsAreRefusedBeforeAnythingIsShownOrSent) {
  auto app = std::make_shared<HostApp>();
  struct Case {
    const char* name;
    Json args;
    const char* error;
  };
  // Every row is a granted operation, so each error comes from the argument check or the id
  // lookup. The filter row has a name but no extensions, and the header value carries a line break
  // that would otherwise start a second header. No request or resource was opened on this host, so
  // id 999 is unknown.
  const Case cases[] = {
      {"plugin:dialog|message",
       {{"message", "Hi"}, {"kind", "fatal"}},
       "invalid args `kind` for command `plugin:dialog|message`: expected \"info\", \"warning\" "
       "or \"error\""},
      {"plugin:dialog|ask", Json::object(),
       "invalid args `message` for command `plugin:dialog|ask`: command plugin:dialog|ask missing "
       "required key message"},
      {"plugin:dialog|save",
       {{"filters", "mp4"}},
       "invalid args `filters` for command `plugin:dialog|save`: expected a list"},
      {"plugin:dialog|save",
       {{"filters", {{{"name", "Video"}}}}},
       "invalid args `filters` for command `plugin:dialog|save`: each filter is {name, "
       "extensions}"},
      {"plugin:http|fetch",
       {{"url", "https://x.example"}, {"headers", {{"X-A", "1\r\nX-B: 2"}}}},
       "invalid args `headers` for command `plugin:http|fetch`: invalid header X-A"},
      {"plugin:http|fetch",
       {{"url", "https://x.example"}, {"method", "GET /x"}},
       "invalid args `method` for command `plugin:http|fetch`: invalid method"},
      {"plugin:http|fetch_send", {{"rid", 999}}, "invalid request id"},
      {"plugin:resources|close", {{"rid", 999}}, "invalid resource id"},
      {"plugin:notification|notify",
       {{"body", "no title"}},
       "invalid args `title` for command `plugin:notification|notify`: command "
       "plugin:notification|notify missing required key title"},
  };
  for (const auto& c : cases) {
    auto answer = call_service(app, c.name, c.args);
    EXPECT_FALSE(answer.ok) << c.name;
    EXPECT_EQ(answer.error, c.error) << c.name;
  }
}

}  // namespace
}  // namespace quorvel::test
