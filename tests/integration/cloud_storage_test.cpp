// The storage upload against the fake cloud: the link request and the signed PUT, the names
// asked for, the failures and their texts, the signed link's credential kept out of them, and
// the background uploads' tries after a server fault, a cut connection or a stall.
#include <gtest/gtest.h>

#include "cloud/upload.hpp"
#include "cloud_fixture.hpp"

namespace quorvel::test {
using namespace quorvel::base;
using namespace quorvel::cloud;
namespace {

// The foreground tests go through upload(), which makes a single upload_to_storage call with the
// fixture's sign-in state. The background tests call upload_to_storage_with_retry directly and
// read the waits between tries afterwards.
class StorageUpload : public CloudTest {
 protected:
  // Gives back the stored name on success and the error text on failure, so a test can compare
  // either one directly. Without a name the upload has to derive one from the path.
  [[nodiscard]] std::expected<std::string, std::string> upload(
      const std::filesystem::path& path, std::optional<std::string> name = std::nullopt,
      std::string base = "") {
    // An empty base stands for the fake cloud's own address. It is filled in here because a
    // default argument cannot name a non-static member such as cloud_.
    if (base.empty()) base = cloud_.base_url();
    return upload_to_storage(base, path.string(), name, *auth_);
  }
  // An upload-link answer pointing at `link`.
  static CloudAnswer link_answer(const std::string& link, const std::string& name) {
    // The nested braces build an object inside an object, so the body reads
    // {"data":{"fileName":"...","link":"..."}}. Both fields have to be there for the answer to
    // parse.
    return CloudAnswer{200, Json{{"data", {{"link", link}, {"fileName", name}}}}.dump()};
  }
};

TEST_F(StorageUpload, AsksForALinkThenPutsTheWholeFileThereWithoutTheBearer) {
  sign_in("tok-1", std::nullopt, std::nullopt);
  // 3 * 1048576 + 17 = 3145745 bytes. The odd tail means that a body cut at a round block size
  // would show up in both the size and the hash.
  const std::string bytes = pattern_bytes(3 * 1024 * 1024 + 17);
  const auto path = file("meeting_loopback.wav", bytes);
  // The answer names the file differently from the local one, so the check on the result proves
  // that the server's name is returned and not the local name.
  cloud_.enqueue("POST", "/storage/upload-link",
                 link_answer(cloud_.base_url() +
                                 "/signed-upload/x?X-Quorvel-Signature=" + cloud_.link_secret(),
                             "stored-123.wav"));

  // Three trailing slashes on the base must not reach the request: the target checked below has
  // exactly one slash before "storage".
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
  // The signed link carries its own authorisation in its query, so the account's bearer token must
  // not go to the storage address.
  EXPECT_FALSE(puts[0].has_header("authorization"));
  EXPECT_EQ(puts[0].header("content-type"), "application/octet-stream");
  EXPECT_EQ(puts[0].body_size, bytes.size());
  EXPECT_EQ(puts[0].body_sha256, sha256_hex(bytes));
  // The link's query has to arrive at the PUT unchanged, since the signature travels in it.
  EXPECT_EQ(puts[0].params.find("X-Quorvel-Signature")->second, cloud_.link_secret());
}

TEST_F(StorageUpload, TheNameAskedFor) {
  sign_in("tok", std::nullopt, std::nullopt);
  const auto path = file("local name.wav", "RIFF");
  // The bytes FF and FE never occur in valid UTF-8, so this name cannot be put into a JSON string
  // as it stands. The case expects the fixed name "recording.wav" in its place.
  const auto odd = file("bad\xFF\xFE.wav", "RIFF");
  // A given name with visible text is sent exactly as given, outer spaces included. An empty or
  // blank one counts as not given and the file's own name is used; blank includes the no-break
  // space U+00A0 and the ideographic space U+3000, not just ASCII whitespace.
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
    // Requests pile up over the loop, so without this the second case would find two link requests
    // instead of one.
    cloud_.clear_requests();
    ASSERT_TRUE(upload(c.path, c.given));
    auto links = cloud_.requests("POST", "/storage/upload-link");
    ASSERT_EQ(links.size(), 1u);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(links[0].json(), (Json{{"fileName", c.asked}}));
  }
}

TEST_F(StorageUpload, AnEmptyFileIsSentWithAnEmptyBody) {
  sign_in("tok", std::nullopt, std::nullopt);
  ASSERT_TRUE(upload(file("empty.wav", "")));
  auto puts = cloud_.requests("PUT", "/signed-upload/");
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(puts[0].body_size, 0u);
  // The length has to be stated as zero; leaving the header out would not satisfy this check.
  EXPECT_EQ(puts[0].header("content-length"), "0");
}

TEST_F(StorageUpload, Failures) {
  const auto path = file("a.wav", "RIFF....");
  const auto folder = dir_ / "folder.wav";
  std::filesystem::create_directory(folder);
  const std::string dead = dead_base_url();

  // Both faults are present at once, no token and no file, so the text shows which check comes
  // first.
  sign_in(std::nullopt, std::nullopt, std::nullopt);
  auto r = upload(dir_ / "missing.wav");
  EXPECT_EQ(r.error(), "No access token available") << "the token is read first";

  sign_in("tok", std::nullopt, std::nullopt);
  EXPECT_EQ(upload(dir_ / "missing.wav").error(),
            "Recorded file does not exist: " + (dir_ / "missing.wav").string());

  // With an empty set no access token is accepted, so the signed-in "tok" gets a 401.
  cloud_.require_access_tokens({});
  EXPECT_EQ(upload(path).error(),
            R"(Upload link request failed (401 Unauthorized): {"message":"Unauthorized"})")
      << "without a refresh token a 401 is an ordinary failure";
  EXPECT_EQ(cloud_.count("POST", "/auth/refresh-token"), 0u);
  // Accepts the token again; otherwise the cases below would stop at the 401 and never reach their
  // own fault.
  cloud_.require_access_tokens({"tok"});

  // In turn: no link, no file name, a body that is not JSON, and data that is a string instead of
  // an object. They share one error text, so the trace prints the body to tell them apart.
  for (const char* body : {R"({"data":{"fileName":"a.wav"}})", R"({"data":{"link":"x"}})",
                           "not json", R"({"data":"x"})"}) {
    cloud_.enqueue("POST", "/storage/upload-link", CloudAnswer{200, body});
    EXPECT_EQ(upload(path).error(),
              "Failed to parse upload link response: error decoding response body")
        << body;
  }

  // A directory passes the check for existence and fails only when it is read, hence a different
  // text from the missing file's. Error 21 is EISDIR on Linux.
  EXPECT_EQ(upload(folder).error(),
            "Failed to read local file for upload: Is a directory (os error 21)");

  // Only the start of the text is compared, as the rest depends on how the connection failed.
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
  // The start of the text is still checked above, so the error must keep the status while the
  // echoed signature is taken out.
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
  // The digits are searched for without the "user%2F" before them, so the credential is found
  // whether it is printed percent-encoded or decoded.
  EXPECT_EQ(unreachable.error().find("20240101"), std::string::npos) << unreachable.error();
}

// The first link request is refused, the token is refreshed and the request is repeated with the
// first issued access token. That makes two link requests but one PUT, which comes only after a
// link was granted.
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

TEST_F(StorageUpload, InTheBackgroundAServerFaultOrACutConnectionIsTriedAgainWithAFreshLink) {
  using std::chrono::milliseconds;
  using namespace std::chrono_literals;
  sign_in("tok", std::nullopt, std::nullopt);
  const std::string bytes = pattern_bytes(64 * 1024);
  const auto path = file("meeting.wav", bytes);
  const CloudAnswer cut = CloudAnswer::cut_connection();
  const struct {
    const char* name;
    std::vector<CloudAnswer> links;  // answered before the cloud's own, in order
    std::vector<CloudAnswer> puts;
    // Each try begins with a new link request, so this is also the number of tries. put_requests
    // counts only the tries that got a link. For "link 500 and PUT cut": try 1 ends at the link,
    // try 2 at the PUT, try 3 stores the file, giving 3 links and 2 PUTs.
    std::size_t link_requests;
    std::size_t put_requests;
    // One wait between two tries, so always one fewer than the tries: 2s before the second and 8s
    // before the third. A third fault ends the upload without another wait.
    std::vector<milliseconds> waits;
    std::optional<std::string> error;  // nothing: stored
  } cases[] = {
      {"link 500, then stored", {{500, "down", "text/plain"}}, {}, 2, 1, {2s}, std::nullopt},
      {"PUT 502, then stored", {}, {{502, "", "text/plain"}}, 2, 2, {2s}, std::nullopt},
      {"link cut, then stored", {cut}, {}, 2, 1, {2s}, std::nullopt},
      {"PUT cut, then stored", {}, {cut}, 2, 2, {2s}, std::nullopt},
      {"link 500 and PUT cut, then stored",
       {{500, "", "text/plain"}},
       {cut},
       3,
       2,
       {2s, 8s},
       std::nullopt},
      {"three faults",
       {{500, "", "text/plain"}, cut, {503, "later", "text/plain"}},
       {},
       3,
       0,
       {2s, 8s},
       "Upload link request failed (503 Service Unavailable): later"},
      {"a 4xx link answer is final",
       {{403, "no", "text/plain"}},
       {},
       1,
       0,
       {},
       "Upload link request failed (403 Forbidden): no"},
      {"a 4xx PUT answer is final",
       {},
       {{404, "gone", "text/plain"}},
       1,
       1,
       {},
       "Upload to signed URL failed (404 Not Found): gone"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cloud_.clear_requests();
    // Every row makes at least as many requests as it queues answers, so none is left over to
    // disturb the next row.
    for (const auto& a : c.links) cloud_.enqueue("POST", "/storage/upload-link", a);
    for (const auto& a : c.puts) cloud_.enqueue("PUT", "/signed-upload/", a);

    auto stored =
        upload_to_storage_with_retry(cloud_.base_url(), path.string(), std::nullopt, *auth_);
    if (c.error) {
      ASSERT_FALSE(stored);
      // After several faults the last one is reported: "three faults" expects the 503's text, not
      // that of the first 500.
      EXPECT_EQ(stored.error(), *c.error);
    } else {
      ASSERT_TRUE(stored) << stored.error();
      EXPECT_EQ(*stored, "meeting.wav");
      // The last PUT is the one that succeeded. Its hash shows that a repeated try sends the file
      // again from the start.
      EXPECT_EQ(cloud_.requests("PUT", "/signed-upload/").back().body_sha256, sha256_hex(bytes));
    }
    EXPECT_EQ(cloud_.count("POST", "/storage/upload-link"), c.link_requests);
    EXPECT_EQ(cloud_.count("PUT", "/signed-upload/"), c.put_requests);
    EXPECT_EQ(take_retry_waits(), c.waits);
  }
}

TEST_F(StorageUpload, InTheBackgroundAStalledLinkRequestIsTriedAgain) {
  using namespace std::chrono_literals;
  // Generous against a slow machine: only the held answer comes this late.
  net::http::set_timeouts(net::http::Timeouts{30s, 10s});
  sign_in("tok", std::nullopt, std::nullopt);
  // The delay of 600s is far beyond both timeouts, so the first try ends by timing out and not by
  // this status. The second try gets the cloud's ordinary answer, which explains two link
  // requests, one PUT and a single wait of 2s.
  CloudAnswer late = CloudAnswer{500, "", "text/plain"};
  late.delay = 600s;  // cut short when the fake closes
  cloud_.enqueue("POST", "/storage/upload-link", late);

  auto stored = upload_to_storage_with_retry(cloud_.base_url(), file("a.wav", "RIFF").string(),
                                             std::nullopt, *auth_);
  ASSERT_TRUE(stored) << stored.error();
  EXPECT_EQ(cloud_.count("POST", "/storage/upload-link"), 2u);
  EXPECT_EQ(cloud_.count("PUT", "/signed-upload/"), 1u);
  EXPECT_EQ(take_retry_waits(), (std::vector<std::chrono::milliseconds>{2s}));
}

TEST_F(StorageUpload, InTheBackgroundALocalFaultOrARefusedSignInIsNotTriedAgain) {
  const auto path = file("a.wav", "RIFF");
  sign_in(std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(
      upload_to_storage_with_retry(cloud_.base_url(), path.string(), std::nullopt, *auth_).error(),
      "No access token available");

  sign_in("tok", std::nullopt, std::nullopt);
  EXPECT_FALSE(upload_to_storage_with_retry(cloud_.base_url(), (dir_ / "gone.wav").string(),
                                            std::nullopt, *auth_));

  // The refresh token is refused: the state is emptied, and a second try could not sign in.
  sign_in_needing_refresh();
  // No refresh token is accepted from here on, so the 401 on the link request cannot be cured by a
  // refresh.
  cloud_.require_refresh_tokens({});
  EXPECT_EQ(
      upload_to_storage_with_retry(cloud_.base_url(), path.string(), std::nullopt, *auth_).error(),
      "Failed to request upload link: Session expired. Please log in again.");
  // Nothing is listening: the connection is refused, not cut.
  sign_in("tok", std::nullopt, std::nullopt);
  EXPECT_FALSE(upload_to_storage_with_retry(dead_base_url(), path.string(), std::nullopt, *auth_));

  // The count covers all four calls. Only the refused sign-in reached this cloud's link address:
  // the first two calls ended before any request, and the last went to the dead address.
  EXPECT_EQ(cloud_.count("POST", "/storage/upload-link"), 1u);
  EXPECT_TRUE(take_retry_waits().empty());
}

}  // namespace
}  // namespace quorvel::test
