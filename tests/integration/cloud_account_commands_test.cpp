// The account commands through the dispatcher: what each leaves in memory and in the token
// file, their answers and rejections, and the summarize command.
#include <gtest/gtest.h>

#include <future>

#include "base/panic.hpp"
#include "cloud/upload_commands.hpp"
#include "cloud_fixture.hpp"

namespace quorvel::test {
using namespace quorvel::base;
using namespace quorvel::auth;
using namespace quorvel::cloud;
namespace {

// Runs account and summarize commands by name, as the page would, against a fake cloud on
// loopback, and compares the answer with two separate stores: the sign-in state in memory and the
// token file read back from disk. The stores can differ, because the fixture's sign_in changes
// only memory while the update and refresh commands also write the file. Several tests are one
// long sequence in which each step starts from what the step before it left, so the order of calls
// matters. The last tests cover what the summarize upload returns to its caller and what happens
// when its event cannot be delivered.
class AccountCommands : public CloudTest {
 protected:
  void SetUp() override { CloudTest::SetUp(); }
  // Leaving out args sends an empty object, not null. The result carries ok with either value, as
  // JSON text, or error.
  Answer call(std::string_view name, const Json& args = Json::object()) {
    return call_command(app_, name, args);
  }
  // Loads from disk on each call, so a comparison shows what was really persisted. It is nullopt
  // once the file is gone.
  std::optional<PersistedAuth> stored() const { return load_persisted_auth(); }
  // Builds the expected text with the JSON writer instead of a literal, so key order and escaping
  // follow the serializer. Token "a1" gives "Bearer a1"; an empty token gives "Bearer " with its
  // trailing space.
  static std::string headers_for(const std::string& token) {
    return to_json_text(
               Json{{"Authorization", "Bearer " + token}, {"Content-Type", "application/json"}})
        .text;
  }
};

TEST_F(AccountCommands, UpdateReadAndClear) {
  const std::string base = "https://auth.example.invalid/";
  // The rows share one fixture and run top to bottom, so inserting or moving a row changes the
  // starting point of those after it. In the last two columns {} means no tokens in memory and no
  // file. For example, the update without arguments empties memory but leaves a1/r1 on disk, and
  // the following a2 row then replaces both.
  const struct {
    std::string step;
    std::string command;
    Json args;
    std::string answer;  // JSON text, or the rejection
    bool ok;
    AuthState memory;
    std::optional<PersistedAuth> file;
  } steps[] = {
      {"signed out", "get_auth_headers", Json::object(), "null", true, {}, {}},
      {"sign in",
       "update_auth_tokens",
       {{"accessToken", "a1"}, {"refreshToken", "r1"}, {"authApiBaseUrl", base}},
       "null",
       true,
       AuthState{"a1", "r1", base},
       PersistedAuth{"a1", "r1", base}},
      {"status", "get_auth_status", Json::object(), "true", true, AuthState{"a1", "r1", base},
       PersistedAuth{"a1", "r1", base}},
      {"headers", "get_auth_headers", Json::object(), headers_for("a1"), true,
       AuthState{"a1", "r1", base}, PersistedAuth{"a1", "r1", base}},
      {"tokens, never the refresh token", "get_auth_tokens_command", Json::object(),
       R"({"accessToken":"a1","authApiBaseUrl":"https://auth.example.invalid/"})", true,
       AuthState{"a1", "r1", base}, PersistedAuth{"a1", "r1", base}},
      {"no arguments: memory emptied, the file untouched",
       "update_auth_tokens",
       Json::object(),
       "null",
       true,
       {},
       PersistedAuth{"a1", "r1", base}},
      {"status when empty",
       "get_auth_status",
       Json::object(),
       "false",
       true,
       {},
       PersistedAuth{"a1", "r1", base}},
      {"a null refresh token is written as null",
       "update_auth_tokens",
       {{"accessToken", "a2"}, {"refreshToken", nullptr}},
       "null",
       true,
       AuthState{"a2", std::nullopt, std::nullopt},
       PersistedAuth{"a2", std::nullopt, std::nullopt}},
      {"no base address", "get_auth_tokens_command", Json::object(),
       R"({"accessToken":"a2","authApiBaseUrl":null})", true,
       AuthState{"a2", std::nullopt, std::nullopt},
       PersistedAuth{"a2", std::nullopt, std::nullopt}},
      {"a wrong type rejects before the body",
       "update_auth_tokens",
       {{"accessToken", 5}},
       "invalid args `accessToken` for command `update_auth_tokens`: invalid type: integer `5`, "
       "expected a string",
       false,
       AuthState{"a2", std::nullopt, std::nullopt},
       PersistedAuth{"a2", std::nullopt, std::nullopt}},
      {"an empty access token is present",
       "update_auth_tokens",
       {{"accessToken", ""}},
       "null",
       true,
       AuthState{"", std::nullopt, std::nullopt},
       PersistedAuth{"", std::nullopt, std::nullopt}},
      {"with a bare bearer", "get_auth_headers", Json::object(), headers_for(""), true,
       AuthState{"", std::nullopt, std::nullopt}, PersistedAuth{"", std::nullopt, std::nullopt}},
      {"sign out", "clear_auth_tokens", Json::object(), "null", true, {}, {}},
      {"sign out again", "clear_auth_tokens", Json::object(), "null", true, {}, {}},
      {"tokens when empty", "get_auth_tokens_command", Json::object(), "null", true, {}, {}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    auto a = call(s.command, s.args);
    // Checked apart from the text, since the answer column holds a value or a rejection and the
    // text alone would not tell which arrived.
    EXPECT_EQ(a.ok, s.ok);
    EXPECT_EQ(a.ok ? a.value : a.error, s.answer);
    // Both stores are compared after rejections and read-only commands too, which shows that those
    // leave them as they were.
    EXPECT_EQ(state(), s.memory);
    EXPECT_EQ(stored(), s.file);
  }
}

TEST_F(AccountCommands, AFailedSaveKeepsTheNewValuesInMemory) {
  // A regular file stands where the path needs a directory, so creating anything beneath it fails
  // with ENOTDIR, 20 on Linux. TearDown puts the environment variable back.
  write_bytes(dir_ / "not-a-folder", "x");
  ::setenv("XDG_DATA_HOME", (dir_ / "not-a-folder").c_str(), 1);
  auto a = call("update_auth_tokens", {{"accessToken", "a"}});
  EXPECT_EQ(a.error, "Persist failed: Create dir failed: Not a directory (os error 20)");
  // Memory is updated even though the command reports failure. The refresh token and base address
  // are absent because the arguments did not name them.
  EXPECT_EQ(state(), (AuthState{"a", std::nullopt, std::nullopt}));
}

TEST_F(AccountCommands, RefreshOutcomes) {
  cloud_.require_refresh_tokens({"r0"});
  const std::string base = cloud_.base_url();

  // Neither a base address nor a refresh token is set here, and the answer names the address, so
  // that check comes first.
  EXPECT_EQ(call("refresh_auth_and_get_headers").error, "No auth API URL");
  sign_in("a0", "r0", std::nullopt);
  EXPECT_EQ(call("refresh_auth_and_get_headers").error, "No auth API URL");
  sign_in("a0", std::nullopt, base);
  EXPECT_EQ(call("refresh_auth_and_get_headers").error, "No refresh token");
  // All three rejections above happen before any network traffic.
  EXPECT_EQ(cloud_.requests().size(), 0u);

  // Success: memory and file hold the new pair; the next refresh uses the new refresh token.
  sign_in("a0", "r0", base);
  auto first = call("refresh_auth_and_get_headers");
  ASSERT_TRUE(first.ok) << first.error;
  // The binding copies the pair, so it still names the first issued tokens after the second
  // refresh below.
  const auto [a1, r1] = cloud_.issued_tokens().at(0);
  EXPECT_EQ(first.value, headers_for(a1));
  EXPECT_EQ(call("get_auth_headers").value, headers_for(a1));
  EXPECT_EQ(state(), (AuthState{a1, r1, base}));
  // sign_in wrote no file, so this pair can only have been persisted by the refresh command
  // itself.
  EXPECT_EQ(stored(), (PersistedAuth{a1, r1, base}));
  auto second = call("refresh_auth_and_get_headers");
  ASSERT_TRUE(second.ok) << second.error;
  EXPECT_EQ(cloud_.requests("POST", "/auth/refresh-token").back().json(),
            (Json{{"refreshToken", r1}}));

  // Another failure keeps memory and file.
  const AuthState before = state();
  cloud_.enqueue("POST", "/auth/refresh-token", CloudAnswer{503, "busy", "text/plain"});
  // The message is built from the status code, its reason phrase and the response body as
  // received.
  EXPECT_EQ(call("refresh_auth_and_get_headers").error,
            "Token refresh failed (503 Service Unavailable): busy");
  EXPECT_EQ(state(), before);
  EXPECT_TRUE(stored());

  // An invalid refresh token empties memory and deletes the file.
  sign_in("a9", "dead", base);
  EXPECT_EQ(
      call("refresh_auth_and_get_headers").error,
      R"(Token refresh failed (401 Unauthorized): {"code":"AUTH001","message":"Token invalid"})");
  EXPECT_EQ(state(), AuthState{});
  // The file still held the pair from the second refresh, not a9/dead, so deletion does not depend
  // on the file matching memory.
  EXPECT_FALSE(stored());

  // So does an empty refresh token, without a request.
  ASSERT_TRUE(save_persisted_auth("a", std::string(""), base));
  sign_in("a", "", base);
  // The request log already holds the earlier refreshes, so the check compares against this count
  // instead of zero.
  const auto sent = cloud_.requests().size();
  EXPECT_EQ(call("refresh_auth_and_get_headers").error, "Refresh token is empty");
  EXPECT_EQ(cloud_.requests().size(), sent);
  EXPECT_EQ(state(), AuthState{});
  // The file was saved again for this case because the previous one had deleted it; otherwise this
  // would hold without the command doing anything.
  EXPECT_FALSE(stored());
}

TEST_F(AccountCommands, ANewSignInIsJudgedByTheServiceNotByAnEarlierRefusal) {
  // Empty lists make the fake refuse all tokens, so an upload is refused first with its access
  // token and then again when it tries to refresh.
  cloud_.require_access_tokens({});
  cloud_.require_refresh_tokens({});
  const std::string base = cloud_.base_url();
  // Reuses the unique name mkdtemp gave the test folder, so simultaneous runs do not share a
  // folder under Documents.
  const UserFolder folder(dir_.filename().string());
  const auto path = folder.path() / "meeting.wav";
  write_bytes(path, pattern_bytes(4096));
  auto upload = [&] {
    return call("upload_to_summarize_api",
                {{"summarizeApiBaseUrl", base}, {"localFilePath", path.string()}});
  };

  ASSERT_TRUE(call("update_auth_tokens",
                   {{"accessToken", "a1"}, {"refreshToken", "r1"}, {"authApiBaseUrl", base}})
                  .ok);
  EXPECT_EQ(upload().error,
            "Failed to upload file to summarize API: Session expired. Please log in again.");
  // The refused refresh signs the user out in memory, which is why a new sign-in has to follow
  // before the next upload.
  EXPECT_EQ(state(), AuthState{});
  ASSERT_EQ(cloud_.count("POST", "/auth/refresh-token"), 1u);

  // The service accepts the refresh token again (it hands out the same one at a new sign-in).
  cloud_.require_refresh_tokens({"r1"});
  // The refresh token is deliberately the same "r1" that was just refused. If the earlier refusal
  // were still remembered for that token, the upload would fail without asking the service.
  ASSERT_TRUE(call("update_auth_tokens",
                   {{"accessToken", "a2"}, {"refreshToken", "r1"}, {"authApiBaseUrl", base}})
                  .ok);
  // a2 is refused as well, so this upload refreshes with r1, receives a new pair and then succeeds
  // with it.
  auto again = upload();
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_EQ(cloud_.count("POST", "/auth/refresh-token"), 2u) << "the service is asked again";
  // Index 0 is right although this is the second refresh request: the first was refused and issued
  // nothing.
  const auto [access, refresh] = cloud_.issued_tokens().at(0);
  EXPECT_EQ(state(), (AuthState{access, refresh, base}));
}

TEST_F(AccountCommands, ANewSignInDoesNotJoinARefreshOfTheOldOneInFlight) {
  cloud_.require_access_tokens({});
  cloud_.require_refresh_tokens({"r-new"});
  const std::string base = cloud_.base_url();
  sign_in("a-old", "r-old", base);
  // Held requests arrive and are counted but get no answer until release, which keeps the old
  // refresh in flight while the new sign-in happens.
  cloud_.hold("POST", "/auth/refresh-token");
  auto old_refresh =
      std::async(std::launch::async, [&] { return refresh_tokens_shared(base, "r-old"); });
  // Waiting for arrival fixes the order: without it the sign-in could overtake the old refresh,
  // and the last request checked below might be the old one.
  ASSERT_TRUE(cloud_.wait_for("POST", "/auth/refresh-token", 1));
  ASSERT_TRUE(call("update_auth_tokens",
                   {{"accessToken", "a-new"}, {"refreshToken", "r-new"}, {"authApiBaseUrl", base}})
                  .ok);
  auto fresh = std::async(std::launch::async, [&] { return refresh_tokens_shared(base, "r-new"); });
  // A second request can only show up if the r-new call did not attach itself to the pending r-old
  // call.
  ASSERT_TRUE(cloud_.wait_for("POST", "/auth/refresh-token", 2))
      << "the new sign-in's refresh goes to the service";
  // Must come before the get() calls, which would otherwise wait on answers that are still held.
  cloud_.release("POST", "/auth/refresh-token");
  // r-old is not among the accepted tokens, so its own caller gets the refusal while the newer
  // call succeeds independently.
  EXPECT_EQ(old_refresh.get().error().kind, RefreshError::Kind::Invalid);
  auto renewed = fresh.get();
  ASSERT_TRUE(renewed) << renewed.error().message;
  EXPECT_EQ(cloud_.requests("POST", "/auth/refresh-token").back().json(),
            (Json{{"refreshToken", "r-new"}}));
}

TEST_F(AccountCommands, UploadToSummarizeApiAnswersTheAcknowledgementOnly) {
  sign_in("tok", std::nullopt, std::nullopt);
  const UserFolder folder(dir_.filename().string());
  const auto small = folder.path() / "tiny.wav";
  write_bytes(small, pattern_bytes(20));
  cloud_.enqueue("POST", "/summary",
                 CloudAnswer{200, R"({"success":true,"data":{"statusConvert":{"trackingKey":"k",)"
                                  R"("extra":1,"isConverting":false},"more":[]}})"});
  auto a = call("upload_to_summarize_api",
                {{"summarizeApiBaseUrl", cloud_.base_url()}, {"localFilePath", small.string()}});
  ASSERT_TRUE(a.ok) << a.error;
  // Only isConverting and trackingKey survive: "success", "extra" and "more" from the service's
  // response are dropped.
  EXPECT_EQ(a.value, R"({"data":{"statusConvert":{"isConverting":false,"trackingKey":"k"}}})");
  // The outcome goes back through the answer alone; this command emits no events to the page.
  EXPECT_TRUE(app_->events().empty());

  const auto none = folder.path() / "none.wav";
  // The missing file is named inside the user's folder, so the rejection concerns its existence
  // and not its location.
  auto missing = call("upload_to_summarize_api", {{"summarizeApiBaseUrl", cloud_.base_url()},
                                                  {"localFilePath", none.string()}});
  EXPECT_EQ(missing.error, "File does not exist: " + none.string());
  EXPECT_EQ(call("upload_to_summarize_api", {{"summarizeApiBaseUrl", cloud_.base_url()}}).error,
            "invalid args `localFilePath` for command `upload_to_summarize_api`: command "
            "upload_to_summarize_api missing required key localFilePath");
}

TEST_F(AccountCommands, ASummaryEventThatCannotBeSentIsAnInternalFault) {
  app_->fail_emits("no window is open to receive the event");
  const auto path = file("short.wav", pattern_bytes(1000));
  // Calls the background upload directly, not through the dispatcher, so the Panic reaches the
  // test as an exception.
  EXPECT_THROW(background_summarize_upload(app_, path.string(), cloud_.base_url(), auth_), Panic);
  // No request was sent, so the failing event is emitted before the upload first contacts the
  // service.
  EXPECT_EQ(cloud_.requests().size(), 0u);
}

}  // namespace
}  // namespace quorvel::test
