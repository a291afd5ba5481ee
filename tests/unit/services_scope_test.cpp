// The address scopes: fetched addresses and opened addresses.
#include <gtest/gtest.h>

#include "framework/services/scope.hpp"

namespace quorvel::test {
namespace {

using framework::services::check_fetch_url;
using framework::services::check_open_url;
using framework::services::glob_match;

// Exercises the two address checks and the wildcard matcher beneath such patterns as plain
// functions, with the patterns passed in and no host or network. A permitted address gives a
// verdict that tests true; a refused one carries an error ending in the address exactly as given.
TEST(ServicesUrlScope, HttpFetchesHttpsOnly) {
  const std::vector<std::string> patterns{"https://*"};
  for (const char* url : {"https://cdn.example/video.mp4", "https://127.0.0.1:8443/x?y=z",
                          "https://storage.googleapis.com/bucket/key"}) {
    EXPECT_TRUE(check_fetch_url(patterns, url)) << url;
  }
  for (const char* url : {"http://cdn.example/video.mp4", "file:///etc/passwd", "ftp://x/y",
                          "HTTPS://cdn.example/x", "https:/cdn.example", "data:text/plain,hi",
                          " https://cdn.example", "javascript:alert(1)", ""}) {
    auto verdict = check_fetch_url(patterns, url);
    ASSERT_FALSE(verdict) << url;
    EXPECT_EQ(verdict.error(), std::string("url not allowed on the configured scope: ") + url);
  }
}

TEST(ServicesUrlScope, OpenerAdmitsItsFourPatternsAndTheNotificationSettings) {
  const std::vector<std::string> patterns{"mailto:*", "tel:*", "http://*", "https://*",
                                          "ms-settings:notifications"};
  for (const char* url : {"mailto:support@quorvel.example", "tel:+15550100",
                          "http://quorvel.example/en/changelog/desktop-windows",
                          "https://quorvel.example/", "ms-settings:notifications"}) {
    EXPECT_TRUE(check_open_url(patterns, url)) << url;
  }
  for (const char* url :
       {"file:///etc/passwd", "ms-settings:privacy-microphone", "ms-settings:notifications2",
        "smb://server/share", "javascript:alert(1)", "quorvel://quorvel.desktop/auth/result",
        "/usr/bin/xterm", "MAILTO:x@y", "x-scheme-handler:https://x", ""}) {
    auto verdict = check_open_url(patterns, url);
    ASSERT_FALSE(verdict) << url;
    EXPECT_EQ(verdict.error(), std::string("Not allowed to open url ") + url);
  }
}

TEST(ServicesUrlScope, GlobStarsMatchAnyRun) {
  EXPECT_TRUE(glob_match("*", ""));
  // The first star takes "XX" and the second "YY"; in "abc" below both take nothing. "acb" fails
  // because no c follows its b.
  EXPECT_TRUE(glob_match("a*b*c", "aXXbYYc"));
  EXPECT_TRUE(glob_match("a*b*c", "abc"));
  EXPECT_FALSE(glob_match("a*b*c", "acb"));
  EXPECT_TRUE(glob_match("https://*", "https://"));
  EXPECT_FALSE(glob_match("https://*", "https:/"));
  EXPECT_FALSE(glob_match("exact", "exact2"));
  // Long inputs stay cheap: no exponential backtracking.
  EXPECT_FALSE(glob_match("*a*a*a*a*a*a*b", std::string(10000, 'a')));
}

}  // namespace
}  // namespace quorvel::test
