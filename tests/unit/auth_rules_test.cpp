// The small rules of the account and upload code: when a refresh token counts as invalid, how
// a file name travels to the summary service, the names asked of the storage service, status
// texts, keeping a signed link's credential out of texts, and which addresses may carry a token.
#include <gtest/gtest.h>

#include "auth/auth_client.hpp"
#include "base/helpers.hpp"
#include "base/log.hpp"
#include "base/test_overrides.hpp"
#include "cloud/summary.hpp"
#include "cloud/upload.hpp"
#include "cloud/upload_commands.hpp"
#include "net/http_client.hpp"

namespace quorvel {
using namespace quorvel::base;
using namespace quorvel::auth;
using namespace quorvel::cloud;
namespace {

TEST(RefreshClassification, WhenTheRefreshTokenCountsAsInvalid) {
  const struct {
    long status;
    std::string body;
    bool invalid;
  } cases[] = {
      {401, "", true},
      {401, R"({"code":"OK"})", true},
      {400, R"({"code":"AUTH001"})", true},
      {400, R"({"code":"auth001"})", false},
      {400, R"({"code":"auth001","message":"Refresh INVALID"})", true},
      {400, R"({"error":"invalid_grant"})", true},
      {400, R"({"error":null,"code":null,"message":null})", false},
      {400, R"({"detail":"token invalid","hint":"AUTH001"})", false},
      {400, R"(["a",null,"b"])", false},
      {400, R"([null,"AUTH001",null])", true},
      {400, R"(["a","b"])", false},
      {400, R"(["token invalid","b"])", true},
      {400, "Token Invalid", true},
      {400, "TO\u212AEN INVALID", true},  // the Kelvin sign lower-cases to "k"
      {400, "error AuTh001", true},
      {400, "token is invalid", false},
      {400, R"({"code":5,"note":"token invalid"})", true},
      {500, R"({"message":"Invalid refresh token"})", true},
      {503, "Service Unavailable", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(refresh_token_rejected(c.status, c.body), c.invalid) << c.status << " " << c.body;
  }
}

TEST(SummaryClassification, TheTypeKindAndPartsOfAName) {
  const struct {
    std::string name;
    std::string type, kind;
    bool video, audio;
  } cases[] = {
      {"a.mp4", "video/mp4", "video", true, false},
      {"A.MOV", "video/mp4", "video", true, false},
      {"a.mkv", "video/mp4", "video", true, false},
      {"Meeting.WEBM", "video/webm", "ambiguous(webm)", true, true},
      {"a.wav", "audio/wav", "audio", false, true},
      {"a.m4a", "audio/mp4", "audio", false, true},
      {"a.AAC", "audio/mp4", "audio", false, true},
      {"a.mp3", "audio/mp4", "audio", false, true},
      {"a.opus", "audio/mp4", "audio", false, true},
      {"a.flac", "video/mp4", "video", true, false},
      {"wav", "video/mp4", "video", true, false},
      {"", "video/mp4", "video", true, false},
      {"x.m\u212Av", "video/mp4", "video", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto got = classify_for_summary(c.name);
    EXPECT_EQ(got.file_type, c.type);
    EXPECT_EQ(got.kind, c.kind);
    EXPECT_EQ(got.sends_video(), c.video);
    EXPECT_EQ(got.sends_audio(), c.audio);
  }
  EXPECT_EQ(classify_for_summary("a.webm").video_type, "video/webm");
  EXPECT_EQ(classify_for_summary("a.webm").audio_type, "audio/webm");
  EXPECT_EQ(classify_for_summary("a.wav").audio_type, "audio/wav");
  EXPECT_EQ(classify_for_summary("a.mp3").audio_type, "audio/mp4");
}

TEST(UploadNames, TheNameAskedOfTheStorageService) {
  const struct {
    std::string path;
    std::optional<std::string> given;
    std::string asked;
  } cases[] = {
      {"/r/meeting.wav", std::nullopt, "meeting.wav"},
      {"/r/meeting.wav", " x ", " x "},
      {"/r/meeting.wav", "\u2003\u00A0 ", "meeting.wav"},
      {"/r/meeting.wav", "", "meeting.wav"},
      {"/r/bad\xFF.wav", std::nullopt, "recording.wav"},
      {"/r/dir/", std::nullopt, "dir"},
      {"/r/dir/.", std::nullopt, "dir"},
      {"/r/..", std::nullopt, "recording.wav"},
      {"/", std::nullopt, "recording.wav"},
      {"", std::nullopt, "recording.wav"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(remote_name_for(c.path, c.given), c.asked) << c.path;
  }
}

TEST(ServiceTexts, StatusAndSizeTexts) {
  EXPECT_EQ(net::http::status_text(401), "401 Unauthorized");
  EXPECT_EQ(net::http::status_text(500), "500 Internal Server Error");
  EXPECT_EQ(net::http::status_text(599), "599 <unknown status code>");
  EXPECT_EQ(summary_status_text(422), "Request failed.");
  EXPECT_EQ(summarize_file_too_small_text(511'999),
            "File too small: The file size (500.00 KB) is too small. Minimum file size is 500.00 "
            "KB (500KB).");
  EXPECT_EQ(summarize_file_too_small_text(102'400),
            "File too small: The file size (100.00 KB) is too small. Minimum file size is 500.00 "
            "KB (500KB).");
  EXPECT_EQ(base::strip_trailing_slashes("https://a/b///"), "https://a/b");
  EXPECT_EQ(logging::debug_text("a\"b\\c\n\x01"), R"("a\"b\\c\n\u{1}")");
}

TEST(LinkCredentials, AreReplacedWhereverTheyAppear) {
  const std::string link =
      "https://user:pa%40ss@store.example/bucket/a.wav?X-Credential=AKID%2F2024&X-Expires=3600"
      "&X-Signature=0123456789abcdef";
  EXPECT_EQ(net::http::redact_url(link),
            "https://[redacted]@store.example/bucket/a.wav?[redacted]");
  const std::string text = "failed for " + link + "; signature 0123456789abcdef; cred AKID/2024" +
                           "; user pa@ss; expires 3600";
  const std::string scrubbed = net::http::scrub_url_secrets(text, link);
  for (const char* secret : {"0123456789abcdef", "AKID", "pa%40ss", "pa@ss", "user:"}) {
    EXPECT_EQ(scrubbed.find(secret), std::string::npos) << secret << " in " << scrubbed;
  }
  EXPECT_NE(scrubbed.find("store.example/bucket/a.wav"), std::string::npos) << scrubbed;
}

TEST(TokenAddresses, HttpsAnywherePlainHttpOnlyToLoopbackWhileTheTestOverridesCount) {
  const struct {
    const char* url;
    bool with_overrides;
    bool without;
  } cases[] = {
      {"https://api.quorvel.example/storage/upload-link", true, true},
      {"HTTPS://API.QUORVEL.EXAMPLE/summary", true, true},
      {"https://127.0.0.1:9/auth/refresh-token", true, true},
      {"http://127.0.0.1:8080/summary", true, false},
      {"http://127.45.6.7/summary", true, false},
      {"HTTP://[::1]:8080/summary", true, false},
      {"http://LocalHost:8080/summary", true, false},
      {"http://api.quorvel.example/summary", false, false},
      {"http://0.0.0.0:8080/summary", false, false},
      {"http://10.0.0.1/summary", false, false},
      {"http://[::2]/summary", false, false},
      // Loopback-looking names and addresses that are not the host.
      {"http://127.0.0.1.quorvel.example/summary", false, false},
      {"http://127.0.0.1@quorvel.example/summary", false, false},
      {"http://quorvel.example/127.0.0.1", false, false},
      {"http://quorvel.example?h=127.0.0.1", false, false},
      {"http://localhost.quorvel.example/summary", false, false},
      // Not http at all, or no address to speak of.
      {"ftp://127.0.0.1/summary", false, false},
      {"127.0.0.1:8080/summary", false, false},
      {"/storage/upload-link", false, false},
      {"", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    base::allow_test_overrides(true);
    EXPECT_EQ(net::http::may_carry_token(c.url), c.with_overrides);
    base::allow_test_overrides(false);
    EXPECT_EQ(net::http::may_carry_token(c.url), c.without);
  }

  // The refusal names the service and the address without its credentials.
  const auto refused = net::http::check_token_address(
      "The storage service address", "http://user:secret@127.0.0.1:9/storage?key=abcdefgh12");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(),
            "The storage service address must use https: "
            "http://[redacted]@127.0.0.1:9/storage?[redacted]");
  EXPECT_TRUE(net::http::check_token_address("The storage service address", "https://a.example"));
}

}  // namespace
}  // namespace quorvel
