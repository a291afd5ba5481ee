// The requests that carry a token refuse a plain-http address before sending anything: one that
// is not loopback always, a loopback one unless the test overrides count. "http://0.0.0.0:{port}"
// reaches the fake cloud all the same, so a token that went out would show in its records.
#include <gtest/gtest.h>

#include <functional>

#include "cloud/summary.hpp"
#include "cloud/upload.hpp"
#include "cloud_fixture.hpp"

namespace quorvel::test {
using namespace quorvel::base;
using namespace quorvel::cloud;
namespace {

class PlainHttp : public CloudTest {
 protected:
  std::string elsewhere() const { return "http://0.0.0.0:" + std::to_string(cloud_.port()); }
};

TEST_F(PlainHttp, IsRefusedForStorageSummaryAndRefreshAndNoTokenLeaves) {
  const auto path = file("meeting.wav", pattern_bytes(4096));
  const std::string loopback = cloud_.base_url();
  const std::string other = elsewhere();
  using Run = std::function<std::string(const std::string&)>;
  const Run storage = [&](const std::string& base) {
    auto r = upload_to_storage_with_retry(base, path.string(), std::nullopt, *auth_);
    return r ? std::string("stored") : r.error();
  };
  const Run summary = [&](const std::string& base) {
    auto r = upload_file_to_summarize_api(base, path.string(), *auth_);
    return r ? std::string("summarizing") : r.error();
  };
  const Run refresh_command = [&](const std::string&) {
    return call_command(app_, "refresh_auth_and_get_headers").error;
  };
  const struct {
    const char* name;
    bool overrides;
    std::string storage_base;
    std::optional<std::string> auth_base;  // with a refresh token when present
    Run run;
    std::string base;  // handed to `run`
    std::string error;
    std::string unasked;  // the route the token would have gone to
  } cases[] = {
      {"storage elsewhere", true, other, std::nullopt, storage, other,
       "Failed to request upload link: The storage service address must use https: " + other +
           "/storage/upload-link",
       "/storage/upload-link"},
      {"storage on loopback, overrides off", false, loopback, std::nullopt, storage, loopback,
       "Failed to request upload link: The storage service address must use https: " + loopback +
           "/storage/upload-link",
       "/storage/upload-link"},
      {"summary elsewhere", true, other, std::nullopt, summary, other,
       "Failed to upload file to summarize API: The summary service address must use https: " +
           other + "/summary",
       "/summary"},
      {"summary on loopback, overrides off", false, loopback, std::nullopt, summary, loopback,
       "Failed to upload file to summarize API: The summary service address must use https: " +
           loopback + "/summary",
       "/summary"},
      {"refresh elsewhere, after the storage service's 401", true, loopback, other, storage,
       loopback,
       "Failed to request upload link: Token refresh failed: The authentication service address "
       "must use https: " +
           other + "/auth/refresh-token",
       "/auth/refresh-token"},
      {"refresh command elsewhere", true, loopback, other, refresh_command, other,
       "The authentication service address must use https: " + other + "/auth/refresh-token",
       "/auth/refresh-token"},
      {"refresh command on loopback, overrides off", false, loopback, loopback, refresh_command,
       loopback,
       "The authentication service address must use https: " + loopback + "/auth/refresh-token",
       "/auth/refresh-token"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cloud_.clear_requests();
    // With a refresh token the storage service refuses "tok", so the upload has to refresh.
    cloud_.require_access_tokens(c.auth_base ? std::set<std::string>{}
                                             : std::set<std::string>{"tok"});
    sign_in("tok", c.auth_base ? std::optional<std::string>("refresh-0") : std::nullopt,
            c.auth_base);
    base::allow_test_overrides(c.overrides);
    const std::string error = c.run(c.base);
    base::allow_test_overrides(true);

    EXPECT_EQ(error, c.error);
    EXPECT_EQ(cloud_.count("POST", c.unasked), 0u);
    for (const auto& r : cloud_.requests()) {
      EXPECT_NE(r.path, c.unasked);
      EXPECT_EQ(r.body.find("refresh-0"), std::string::npos) << r.path;
    }
    // The refusal says nothing about the tokens: the sign-in is kept.
    EXPECT_EQ(state().access_token, "tok");
  }
  EXPECT_TRUE(take_retry_waits().empty()) << "a refused address is not tried again";
}

TEST_F(PlainHttp, LoopbackIsAllowedWhileTheTestOverridesCount) {
  sign_in("tok", std::nullopt, std::nullopt);
  const auto path = file("meeting.wav", pattern_bytes(4096));
  ASSERT_TRUE(upload_to_storage(cloud_.base_url(), path.string(), std::nullopt, *auth_));
  ASSERT_TRUE(upload_file_to_summarize_api(cloud_.base_url(), path.string(), *auth_));
  EXPECT_EQ(cloud_.requests("POST", "/storage/upload-link").at(0).header("authorization"),
            "Bearer tok");
  EXPECT_EQ(cloud_.requests("POST", "/summary").at(0).header("authorization"), "Bearer tok");
}

}  // namespace
}  // namespace quorvel::test
