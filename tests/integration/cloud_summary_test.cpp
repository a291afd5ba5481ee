// The summary upload against the fake cloud: the multipart parts by file name, the status
// texts, the four ways a 2xx answer is read, and the file checks before anything is sent.
#include <gtest/gtest.h>

#include "cloud/summary.hpp"
#include "cloud_fixture.hpp"

namespace quorvel::test {
using namespace quorvel::base;
using namespace quorvel::cloud;
namespace {

// Signs in ahead of each test with an access token alone, so a 401 is final unless a test signs in
// again through sign_in_needing_refresh. Tests go through upload() and judge the returned value or
// error text together with the requests the fake cloud recorded.
class SummaryUpload : public CloudTest {
 protected:
  void SetUp() override {
    CloudTest::SetUp();
    sign_in("tok-s", std::nullopt, std::nullopt);
  }
  // An empty base stands for the fake cloud's own address; a test passes one only to vary the
  // address. The result is handed back untouched, so refusals and transport failures alike arrive
  // as error text.
  [[nodiscard]] std::expected<SummaryResponse, std::string> upload(
      const std::filesystem::path& path, std::string base = "") {
    if (base.empty()) base = cloud_.base_url();
    return upload_file_to_summarize_api(base, path.string(), *auth_);
  }
};

TEST_F(SummaryUpload, ThePartsFollowTheFileName) {
  using Parts = std::vector<std::pair<std::string, std::string>>;
  // The extension decides, whatever its letter case: clip.MoV is sent as video/mp4, and so is a
  // name without an extension. Only the .webm row has three parts, and there the audio part has a
  // type of its own, audio/webm beside video/webm. The byte 0xFF cannot occur in UTF-8; that name
  // is replaced by recording.wav, and the parts follow the replacement, not the .mp4 it ended in.
  const struct {
    std::string name;
    Parts parts;
  } cases[] = {
      {"meeting.wav", {{"file", "audio/wav"}, {"audio", "audio/wav"}}},
      {"Meeting.WEBM", {{"file", "video/webm"}, {"video", "video/webm"}, {"audio", "audio/webm"}}},
      {"screen.mp4", {{"file", "video/mp4"}, {"video", "video/mp4"}}},
      {"clip.MoV", {{"file", "video/mp4"}, {"video", "video/mp4"}}},
      {"take.mkv", {{"file", "video/mp4"}, {"video", "video/mp4"}}},
      {"voice.opus", {{"file", "audio/mp4"}, {"audio", "audio/mp4"}}},
      {"memo.M4A", {{"file", "audio/mp4"}, {"audio", "audio/mp4"}}},
      {"song.mp3", {{"file", "audio/mp4"}, {"audio", "audio/mp4"}}},
      {"track.aac", {{"file", "audio/mp4"}, {"audio", "audio/mp4"}}},
      {"noextension", {{"file", "video/mp4"}, {"video", "video/mp4"}}},
      {"odd\xFF.mp4", {{"file", "audio/wav"}, {"audio", "audio/wav"}}},
  };
  const std::string bytes = pattern_bytes(70'000);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Forgetting the earlier cases' requests lets the count of one below speak for this upload
    // alone.
    cloud_.clear_requests();
    auto r = upload(file(c.name, bytes));
    ASSERT_TRUE(r) << r.error();
    auto sent = cloud_.requests("POST", "/summary");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header("authorization"), "Bearer tok-s");
    EXPECT_TRUE(sent[0].header("content-type")->starts_with("multipart/form-data; boundary="));
    const std::string sent_name = c.name.starts_with("odd") ? "recording.wav" : c.name;
    Parts got;
    // Each part must carry the whole file under the same file name; only the part's name and type
    // may differ.
    for (const auto& part : sent[0].parts) {
      got.emplace_back(part.name, part.content_type);
      EXPECT_EQ(part.filename, sent_name);
      EXPECT_EQ(part.size, bytes.size());
      EXPECT_EQ(part.sha256, sha256_hex(bytes));
    }
    // Comparing the vectors checks the number and order of the parts as well as their types.
    EXPECT_EQ(got, c.parts);
  }
}

// 422, 503 and 302 have no text of their own and share the general one, so a redirect answer
// counts as a failure too. The comparison is exact, which also shows that nothing of the answer's
// body reaches the message.
TEST_F(SummaryUpload, AStatusOutsideSuccessBecomesItsFixedText) {
  const std::pair<int, std::string> cases[] = {
      {400, "Bad request. Please verify the file and parameters."},
      {401, "Unauthorized. Your session may have expired. Please log in again."},
      {403, "Forbidden. Your account does not have access to this feature."},
      {404, "Endpoint not found. Please check the API URL configuration."},
      {413, "File too large. Please try a smaller file."},
      {415, "Unsupported media type. Please upload a supported audio/video format."},
      {429, "Too many requests. Please wait a moment and try again."},
      {500, "Server error. Please try again later."},
      {422, "Request failed."},
      {503, "Request failed."},
      {302, "Request failed."},
  };
  const auto path = file("a.wav", pattern_bytes(100));
  for (const auto& [status, text] : cases) {
    // One answer is queued per upload, immediately before it, so each status meets its own text.
    cloud_.enqueue("POST", "/summary", CloudAnswer{status, R"({"secret":"body"})"});
    EXPECT_EQ(upload(path).error(), "Summarize API upload failed: " + text) << status;
  }
  EXPECT_EQ(cloud_.count("POST", "/auth/refresh-token"), 0u)
      << "without a refresh token the 401 is not refreshed";
}

// The order of the four readings matters. The third row has failed true beside a complete
// acknowledgement and still yields API_ERROR:m, while a message beside an acknowledgement changes
// nothing as long as failed is not true.
TEST_F(SummaryUpload, TheFourWaysASuccessfulAnswerIsRead) {
  // A row with an ack expects success and its error is not looked at; in the others the full error
  // text counts, position included. For the body with only failed false, column 41 is the brace
  // closing the inner object: 8 characters up to the first inner brace, 17 more through
  // statusConvert and its colon, then 16 for the object itself.
  const struct {
    std::string body;
    std::optional<std::pair<bool, std::string>> ack;
    std::string error;
  } cases[] = {
      // 1. An error answer with failed true wins, with or without its message.
      {R"({"data":{"statusConvert":{"failed":true,"message":"Audio is silent"}}})",
       {},
       "API_ERROR:Audio is silent"},
      {R"({"data":{"statusConvert":{"failed":true}}})",
       {},
       "API_ERROR:An error occurred while processing your recording"},
      {R"({"data":{"statusConvert":{"failed":true,"message":"m","isConverting":true,"trackingKey":"k"}}})",
       {},
       "API_ERROR:m"},
      // 2. The acknowledgement; a message beside it is ignored.
      {R"({"data":{"statusConvert":{"isConverting":true,"trackingKey":"k-1"}}})",
       std::pair{true, std::string("k-1")}, ""},
      {R"({"ok":1,"data":{"statusConvert":{"isConverting":false,"trackingKey":"k-2","message":"x","failed":null}}})",
       std::pair{false, std::string("k-2")}, ""},
      // 3. Not an acknowledgement, but an error answer with a message.
      {R"({"data":{"statusConvert":{"failed":false,"message":"Quota exceeded"}}})",
       {},
       "API_ERROR:Quota exceeded"},
      // 4. Neither.
      {"",
       {},
       "Failed to decode summarize API response: EOF while parsing a value at line 1 column 0 "
       "(response was: )"},
      {R"({"data":{"statusConvert":{"failed":false}}})",
       {},
       R"(Failed to decode summarize API response: missing field `isConverting` at line 1 column 41 (response was: {"data":{"statusConvert":{"failed":false}}}))"},
      {"<html>oops</html>",
       {},
       "Failed to decode summarize API response: expected value at line 1 column 1 (response was: "
       "<html>oops</html>)"},
  };
  const auto path = file("a.wav", pattern_bytes(100));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    cloud_.enqueue("POST", "/summary", CloudAnswer{200, c.body});
    auto r = upload(path);
    if (c.ack) {
      ASSERT_TRUE(r) << r.error();
      EXPECT_EQ(r->data.statusConvert.isConverting, c.ack->first);
      EXPECT_EQ(r->data.statusConvert.trackingKey, c.ack->second);
    } else {
      ASSERT_FALSE(r);
      EXPECT_EQ(r.error(), c.error);
    }
  }
}

// Existence is checked first, then reading, then emptiness, then size. The smallest accepted file
// has 12 bytes: 11 are refused, 12 are sent.
TEST_F(SummaryUpload, FileChecksComeBeforeAnythingIsSent) {
  // A folder passes the existence check and fails only when it is read, hence the system's own
  // error text in its row.
  const auto folder = dir_ / "folder.wav";
  std::filesystem::create_directory(folder);
  const struct {
    std::filesystem::path path;
    std::string error;  // empty: sent
  } cases[] = {
      {dir_ / "missing.wav", "File does not exist: " + (dir_ / "missing.wav").string()},
      {folder, "Failed to read file for upload: Is a directory (os error 21)"},
      {file("empty.wav", ""), "File is empty: " + (dir_ / "empty.wav").string()},
      {file("one.wav", "1"), "File too small to be valid: 1 bytes"},
      {file("eleven.wav", pattern_bytes(11)), "File too small to be valid: 11 bytes"},
      {file("twelve.wav", pattern_bytes(12)), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    cloud_.clear_requests();
    auto r = upload(c.path);
    if (c.error.empty()) {
      EXPECT_TRUE(r) << r.error();
      EXPECT_EQ(cloud_.count("POST", "/summary"), 1u);
    } else {
      EXPECT_EQ(r.error(), c.error);
      // The unfiltered list is used here, so a request to some other path would be noticed as
      // well.
      EXPECT_EQ(cloud_.requests().size(), 0u);
    }
  }
  // Signed out and with a missing file, two errors are possible; the token's is expected, so the
  // token is checked before the file.
  sign_in(std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(upload(dir_ / "missing.wav").error(), "No access token available");
}

TEST_F(SummaryUpload, AddressAndTransport) {
  const auto path = file("a.wav", pattern_bytes(100));
  // Trailing slashes on the base must not end up in the target: three of them still give /summary.
  ASSERT_TRUE(upload(path, cloud_.base_url() + "///"));
  EXPECT_EQ(cloud_.requests("POST", "/summary").at(0).target, "/summary");
  // Only the beginning is compared, because the rest of the text comes from the failed connection.
  auto r = upload(path, dead_base_url());
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().starts_with("Failed to upload file to summarize API: ")) << r.error();
}

TEST_F(SummaryUpload, A401IsRefreshedAndTheWholeFormSentAgain) {
  sign_in_needing_refresh();
  const std::string bytes = pattern_bytes(200'000);
  auto r = upload(file("talk.webm", bytes));
  ASSERT_TRUE(r) << r.error();
  auto sent = cloud_.requests("POST", "/summary");
  // The refused request and its repeat.
  ASSERT_EQ(sent.size(), 2u);
  // The repeat must carry the newly issued access token, not the one that was refused.
  EXPECT_EQ(sent[1].header("authorization"), "Bearer " + cloud_.issued_tokens().at(0).first);
  // Three parts, as for any .webm name. The hashes show that the repeat sends the file's bytes
  // from the start again, not what the first attempt left unread.
  ASSERT_EQ(sent[1].parts.size(), 3u);
  for (const auto& part : sent[1].parts) EXPECT_EQ(part.sha256, sha256_hex(bytes));
}

}  // namespace
}  // namespace quorvel::test
