// The storage upload against the fake cloud: the link request and the signed PUT, the names
// asked for, the failures and their texts, and the signed link's credential kept out of them.
#include <gtest/gtest.h>

#include "cloud/upload.hpp"
#include "cloud_fixture.hpp"

namespace quorvel::test {
using namespace quorvel::base;
using namespace quorvel::cloud;
namespace {

class StorageUpload : public CloudTest {
 protected:
  std::expected<std::string, std::string> upload(const std::filesystem::path& path,
                                                 std::optional<std::string> name = std::nullopt,
                                                 std::string base = "") {
    if (base.empty()) base = cloud_.base_url();
    return upload_to_storage(base, path.string(), name, *auth_);
  }
  // An upload-link answer pointing at `link`.
  static CloudAnswer link_answer(const std::string& link, const std::string& name) {
    return CloudAnswer{200, Json{{"data", {{"link", link}, {"fileName", name}}}}.dump()};
  }
};

TEST_F(StorageUpload, AsksForALinkThenPutsTheWholeFileThereWithoutTheBearer) {
  sign_in("tok-1", std::nullopt, std::nullopt);
  const std::string bytes = pattern_bytes(3 * 1024 * 1024 + 17);
  const auto path = file("meeting_loopback.wav", bytes);
  cloud_.enqueue("POST", "/storage/upload-link",
                 link_answer(cloud_.base_url() +
                                 "/signed-upload/x?X-Quorvel-Signature=" + cloud_.link_secret(),
                             "stored-123.wav"));

  auto stored = upload(path, std::nullopt, cloud_.base_url() + "///");
  ASSERT_TRUE(stored) << stored.error();
  EXPECT_EQ(*stored, "stored-123.wav");

  auto links = cloud_.requests("POST", "/storage/upload-link");
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].target, "/storage/upload-link");
  EXPECT_EQ(links[0].header("authorization"), "Bearer tok-1");
  EXPECT_EQ(links[0].header("content-type"), "application/json");
  EXPECT_EQ(links[0].body, R"({"fileName":"meeting_loopback.wav"})");

  auto puts = cloud_.requests("PUT", "/signed-upload/");
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_FALSE(puts[0].has_header("authorization"));
  EXPECT_EQ(puts[0].header("content-type"), "application/octet-stream");
  EXPECT_EQ(puts[0].body_size, bytes.size());
  EXPECT_EQ(puts[0].body_sha256, sha256_hex(bytes));
  EXPECT_EQ(puts[0].params.find("X-Quorvel-Signature")->second, cloud_.link_secret());
}

TEST_F(StorageUpload, TheNameAskedFor) {
  sign_in("tok", std::nullopt, std::nullopt);
  const auto path = file("local name.wav", "RIFF");
  const auto odd = file("bad\xFF\xFE.wav", "RIFF");
  const struct {
    std::filesystem::path path;
    std::optional<std::string> given;
    std::string asked;
  } cases[] = {
      {path, std::nullopt, "local name.wav"},      {path, "  Weekly sync  ", "  Weekly sync  "},
      {path, " \t\u00A0\u3000", "local name.wav"}, {path, "", "local name.wav"},
      {odd, std::nullopt, "recording.wav"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    cloud_.clear_requests();
    ASSERT_TRUE(upload(c.path, c.given));
    auto links = cloud_.requests("POST", "/storage/upload-link");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].json(), (Json{{"fileName", c.asked}}));
  }
}

TEST_F(StorageUpload, AnEmptyFileIsSentWithAnEmptyBody) {
  sign_in("tok", std::nullopt, std::nullopt);
  ASSERT_TRUE(upload(file("empty.wav", "")));
  auto puts = cloud_.requests("PUT", "/signed-upload/");
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(puts[0].body_size, 0u);
  EXPECT_EQ(puts[0].header("content-length"), "0");
}

TEST_F(StorageUpload, Failures) {
  const auto path = file("a.wav", "RIFF....");
  const auto folder = dir_ / "folder.wav";
  std::filesystem::create_directory(folder);
  const std::string dead = dead_base_url();

  sign_in(std::nullopt, std::nullopt, std::nullopt);
  auto r = upload(dir_ / "missing.wav");
  EXPECT_EQ(r.error(), "No access token available") << "the token is read first";

  sign_in("tok", std::nullopt, std::nullopt);
  EXPECT_EQ(upload(dir_ / "missing.wav").error(),
            "Recorded file does not exist: " + (dir_ / "missing.wav").string());

  cloud_.require_access_tokens({});
  EXPECT_EQ(upload(path).error(),
            R"(Upload link request failed (401 Unauthorized): {"message":"Unauthorized"})")
      << "without a refresh token a 401 is an ordinary failure";
  EXPECT_EQ(cloud_.count("POST", "/auth/refresh-token"), 0u);
  cloud_.require_access_tokens({"tok"});

  for (const char* body : {R"({"data":{"fileName":"a.wav"}})", R"({"data":{"link":"x"}})",
                           "not json", R"({"data":"x"})"}) {
    cloud_.enqueue("POST", "/storage/upload-link", CloudAnswer{200, body});
    EXPECT_EQ(upload(path).error(),
              "Failed to parse upload link response: error decoding response body")
        << body;
  }

  EXPECT_EQ(upload(folder).error(),
            "Failed to read local file for upload: Is a directory (os error 21)");

  r = upload(path, std::nullopt, dead);
  ASSERT_FALSE(r);
  EXPECT_TRUE(r.error().starts_with("Failed to request upload link: ")) << r.error();

  cloud_.enqueue("POST", "/storage/upload-link", CloudAnswer{500, "down", "text/plain"});
  EXPECT_EQ(upload(path).error(), "Upload link request failed (500 Internal Server Error): down");
}

TEST_F(StorageUpload, TheSignedLinksCredentialNeverAppearsInAnErrorText) {
  sign_in("tok", std::nullopt, std::nullopt);
  const auto path = file("a.wav", "RIFF....");
  const std::string secret = cloud_.link_secret();

  // A refusal whose page echoes the signature back.
  cloud_.on("PUT", "/signed-upload/", [&](const RecordedRequest&) {
    return CloudAnswer{403, "<Error><SignatureProvided>" + secret + "</SignatureProvided></Error>",
                       "application/xml"};
  });
  auto refused = upload(path);
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.error().starts_with("Upload to signed URL failed (403 Forbidden): "))
      << refused.error();
  EXPECT_EQ(refused.error().find(secret), std::string::npos) << refused.error();

  // A link that nobody answers.
  const std::string dead_link = dead_base_url() + "/signed-upload/a.wav?X-Quorvel-Credential=" +
                                "user%2F20240101&X-Quorvel-Signature=" + secret;
  cloud_.enqueue("POST", "/storage/upload-link", link_answer(dead_link, "a.wav"));
  auto unreachable = upload(path);
  ASSERT_FALSE(unreachable);
  EXPECT_TRUE(unreachable.error().starts_with("Failed to upload to signed URL: "))
      << unreachable.error();
  EXPECT_EQ(unreachable.error().find(secret), std::string::npos) << unreachable.error();
  EXPECT_EQ(unreachable.error().find("20240101"), std::string::npos) << unreachable.error();
}

TEST_F(StorageUpload, ALinkRequestRefusedWithA401IsRefreshedAndThePutStaysWithoutBearer) {
  sign_in_needing_refresh();
  const std::string bytes = pattern_bytes(1000);
  ASSERT_TRUE(upload(file("a.wav", bytes)));
  auto links = cloud_.requests("POST", "/storage/upload-link");
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[1].header("authorization"), "Bearer " + cloud_.issued_tokens().at(0).first);
  auto puts = cloud_.requests("PUT", "/signed-upload/");
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_FALSE(puts[0].has_header("authorization"));
  EXPECT_EQ(puts[0].body_sha256, sha256_hex(bytes));
}

}  // namespace
}  // namespace quorvel::test
