// The local stand-in of the cloud over https: the core's client reaches it only with the test
// authority, and the stand-in keeps the contract the program relies on (errors and codes,
// paging, token rotation, the summary's progress, preflights for the page's headers).
#include <gtest/gtest.h>

#include <future>
#include <map>
#include <thread>

#include "fakes/local_cloud.hpp"
#include "fakes/local_cloud/state.hpp"
#include "net/http_client.hpp"
#include "support/process.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

class LocalCloudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string dir = test_authority_dir();
    authority_ = dir + "/authority.pem";
    cloud_ = std::make_unique<LocalCloud>(LocalCloudOptions{.cert_file = dir + "/local-cloud.crt",
                                                            .key_file = dir + "/local-cloud.key"});
    // run() occupies its thread until stop() is called, which is why the server cannot run on the
    // test's own thread.
    thread_ = std::thread([this] { cloud_->run(); });
    net::http::set_trusted_authority_file(authority_);
    // Must follow the setting of the authority, because the probe goes over https with the same
    // client and would be refused without it.
    ASSERT_TRUE(wait_ready());
  }
  void TearDown() override {
    // The order matters: stop() makes run() return, and only then can join() finish. Destroying a
    // std::thread that is still joinable would end the process.
    cloud_->stop();
    thread_.join();
    net::http::set_trusted_authority_file(std::nullopt);
  }
  // Polls for up to five seconds, since the thread may not be serving yet when SetUp gets here.
  // The probed route answers without a sign-in.
  bool wait_ready() {
    return wait_until(
        [&] {
          auto r = send("GET", "/__local-cloud/requests");
          return r && r->status == 200;
        },
        std::chrono::seconds(5));
  }
  [[nodiscard]] std::expected<net::http::Response, std::string> send(
      const std::string& method, const std::string& path, const Json& body = nullptr,
      const std::string& bearer = "") {
    net::http::Request r;
    r.method = method;
    r.url = cloud_->origin() + path;
    // A null body means no body and no content type, so passing nullptr lets a caller reach the
    // bearer argument on a GET.
    if (!body.is_null()) {
      r.headers.push_back({"Content-Type", "application/json"});
      r.body = body.dump();
    }
    if (!bearer.empty()) r.headers.push_back({"Authorization", "Bearer " + bearer});
    return net::http::send(r);
  }
  // A failed request gives null and a body that is not JSON gives a discarded value instead of an
  // exception. Answers with an error status are parsed too, which is how tests read their codes.
  static Json json(const std::expected<net::http::Response, std::string>& r) {
    return r ? Json::parse(r->body, nullptr, false) : Json();
  }
  // One recording by id, as the signed-in user reads it.
  Json recording(const std::string& token, const std::string& id) {
    // The indexed value is a temporary Json that is not const, so an answer without "data" yields
    // null here and does not throw.
    return json(send("GET", "/summary-api/api/v1/recordings/" + id, nullptr, token))["data"];
  }
  // Gives the answer's "data", which holds the access token, the refresh token and the user. Tests
  // that need a signed-in user take "accessToken" from it.
  Json sign_in() {
    return json(send("POST", "/auth-api/api/v1/auth/login",
                     {{"email", "demo@quorvel.example"}, {"password", "quorvel-demo"}}))["data"];
  }

  std::string authority_;
  std::unique_ptr<LocalCloud> cloud_;
  std::thread thread_;
};

TEST_F(LocalCloudTest, TheCoreClientTrustsTheStandInOnlyThroughTheTestAuthority) {
  // Undoes what SetUp installed, so this request meets the certificate with no test authority to
  // vouch for it.
  net::http::set_trusted_authority_file(std::nullopt);
  auto refused = send("GET", "/summary-api/api/v1/tags");
  // The failure must be a transport error and not a status: the handshake ends before any HTTP
  // answer.
  ASSERT_FALSE(refused);
  EXPECT_NE(refused.error().find("certificate"), std::string::npos) << refused.error();

  net::http::set_trusted_authority_file(authority_);
  auto reached = send("GET", "/summary-api/api/v1/tags");
  ASSERT_TRUE(reached) << reached.error();
  EXPECT_EQ(reached->status, 401);
}

TEST_F(LocalCloudTest, SignInRefreshRotatesAndErrorsCarryTheirCodes) {
  auto wrong = send("POST", "/auth-api/api/v1/auth/login",
                    {{"email", "demo@quorvel.example"}, {"password", "nope"}});
  ASSERT_TRUE(wrong);
  EXPECT_EQ(wrong->status, 401);
  EXPECT_EQ(json(wrong)["code"], "AUTH002");

  const Json tokens = sign_in();
  EXPECT_EQ(tokens["user"]["email"], "demo@quorvel.example");
  // Holds the first refresh token and is sent twice on purpose: the first use spends it, so the
  // second must be refused.
  const Json body{{"refreshToken", tokens["refreshToken"]}};
  auto first = send("POST", "/auth-api/api/v1/auth/refresh-token", body);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->status, 200);
  // Rotation means a refresh hands out a different refresh token, which the caller has to keep in
  // place of the old one.
  EXPECT_NE(json(first)["data"]["refreshToken"], tokens["refreshToken"]);
  auto again = send("POST", "/auth-api/api/v1/auth/refresh-token", body);
  EXPECT_EQ(again->status, 401);
  // Both failures are 401, so only the code tells them apart: AUTH002 for a wrong password,
  // AUTH001 for a spent refresh token.
  EXPECT_EQ(json(again)["code"], "AUTH001");
}

TEST_F(LocalCloudTest, ListsPageSearchAndSort) {
  const std::string token = sign_in()["accessToken"];
  // The query is appended as it stands, so it carries its own question mark.
  const auto page = [&](const std::string& query) {
    return json(send("GET", "/summary-api/api/v1/recordings/all" + query, nullptr, token))["data"];
  };
  const Json first = page("?limit=10&skip=0&sortKey=createdAt&sortType=desc");
  const std::size_t total = first["metadata"]["total"];
  // The last-page check below depends on this bound. With a limit of 10, skipping 20 leaves total
  // - 20 entries only when the total is between 21 and 30; a total of 25, for example, leaves 5.
  // Growing the seeded list past 30 would break that check.
  EXPECT_GT(total, 20u);
  EXPECT_EQ(first["list"].size(), 10u);
  // The dates are compared as text, so their format has to sort in time order. Strictly greater
  // means the first and the tenth entry may not share a date.
  EXPECT_GT(first["list"][0]["createdAt"].get<std::string>(),
            first["list"][9]["createdAt"].get<std::string>());
  EXPECT_EQ(page("?limit=10&skip=20")["list"].size(), total - 20);
  // A recording has two identifiers: the id for the signed-in routes and the key for the public
  // ones. They must not be mixed up.
  EXPECT_NE(first["list"][0]["id"], first["list"][0]["key"]);

  // The search ignores case: the upper-case query finds names that contain "Pricing".
  const Json found = page("?key=PRICING");
  for (const auto& r : found["list"]) {
    EXPECT_NE(r["name"].get<std::string>().find("Pricing"), std::string::npos);
  }
  // The total counts the matches and not the whole library, and without a limit all of them are in
  // the list.
  EXPECT_EQ(found["metadata"]["total"], found["list"].size());

  const Json shared =
      json(send("GET", "/summary-api/api/v1/recordings/shared-with-me", nullptr, token))["data"];
  ASSERT_FALSE(shared["list"].empty());
  // This is the signed-in user's own id, so nothing the user made may appear among the shared
  // recordings.
  for (const auto& r : shared["list"]) EXPECT_NE(r["createdBy"], "usr_demo_7f3a");
}

TEST_F(LocalCloudTest, SummaryUploadsAnswerTheirErrorCodes) {
  const std::string token = sign_in()["accessToken"];
  auto no_link =
      send("POST", "/summary-api/api/v1/summary/link", {{"link", "http://x/a.mp4"}}, token);
  // The request itself is well formed and signed in, so the refusal concerns the link alone and
  // has a code of its own.
  EXPECT_EQ(no_link->status, 400);
  EXPECT_EQ(json(no_link)["code"], "SUM004");

  // Built by hand because send() can only carry JSON.
  net::http::Request multipart;
  multipart.method = "POST";
  multipart.url = cloud_->origin() + "/summary-api/api/v1/summary";
  multipart.headers.push_back({"Authorization", "Bearer " + token});
  multipart.headers.push_back({"Content-Type", "multipart/form-data; boundary=b0"});
  // The boundary b0 from the header appears here with two leading dashes, and with two more at the
  // end to close the body. Lines end in CRLF and an empty line parts the headers from the content,
  // as multipart requires.
  multipart.body =
      "--b0\r\nContent-Disposition: form-data; name=\"file\"; filename=\"notes.txt\"\r\n"
      "Content-Type: text/plain\r\n\r\nhello\r\n--b0--\r\n";
  auto wrong_type = net::http::send(multipart);
  ASSERT_TRUE(wrong_type) << wrong_type.error();
  EXPECT_EQ(wrong_type->status, 400);
  EXPECT_EQ(json(wrong_type)["code"], "SUM002");
  // The message lists the accepted formats in brackets; only the start of that list is checked.
  EXPECT_NE(json(wrong_type)["message"].get<std::string>().find("[MP4, WebM"), std::string::npos);
}

// A recording summarised now, from a file or a link, carries the moment it was made, so the
// newest-first list begins with it.
TEST_F(LocalCloudTest, ANewRecordingCarriesTheMomentItWasMade) {
  const std::string token = sign_in()["accessToken"];
  net::http::Request file;
  file.method = "POST";
  file.url = cloud_->origin() + "/summary-api/api/v1/summary";
  file.headers = {{"Authorization", "Bearer " + token},
                  {"Content-Type", "multipart/form-data; boundary=b0"}};
  file.body =
      "--b0\r\nContent-Disposition: form-data; name=\"file\"; filename=\"meeting.wav\"\r\n"
      "Content-Type: audio/wav\r\n\r\nRIFF\r\n--b0--\r\n";
  net::http::Request link;
  link.method = "POST";
  link.url = cloud_->origin() + "/summary-api/api/v1/summary/link";
  link.headers = {{"Authorization", "Bearer " + token}, {"Content-Type", "application/json"}};
  link.body = Json{{"link", "https://media.example/talk.mp4"}}.dump();
  // The table refers to the two requests above without copying them, so they must stay alive while
  // it is used. The name is what the new recording should be called: the file's name, or the whole
  // link.
  const struct {
    const char* kind;
    const net::http::Request& request;
    const char* name;
  } kUploads[] = {{"file", file, "meeting.wav"}, {"link", link, "https://media.example/talk.mp4"}};
  for (const auto& upload : kUploads) {
    const std::string before = local_cloud::now_date();
    auto sent = net::http::send(upload.request);
    const std::string after = local_cloud::now_date();
    ASSERT_TRUE(sent) << upload.kind << ": " << sent.error();
    ASSERT_EQ(sent->status, 200) << upload.kind << ": " << sent->body;
    // Asking for one entry, newest first, must give the recording just made. In the second round
    // the link's recording has to come before the file's.
    const Json newest = json(send("GET",
                                  "/summary-api/api/v1/recordings/all?limit=1&skip=0&"
                                  "sortKey=createdAt&sortType=desc",
                                  nullptr, token))["data"]["list"][0];
    EXPECT_EQ(newest["name"], upload.name) << upload.kind;
    const std::string made = newest.value("createdAt", "");
    // Equal dates are allowed, because the upload may finish within one step of the clock.
    EXPECT_LE(before, made) << upload.kind;
    EXPECT_LE(made, after) << upload.kind;
  }
}

// A held path's request is recorded at once but answered only once it is let go; other requests
// are answered meanwhile.
TEST_F(LocalCloudTest, AHeldPathIsAnsweredOnlyOnceLetGo) {
  // Signing in comes before the hold, so the token is at hand for both the held request and the
  // others.
  const std::string token = sign_in()["accessToken"];
  const std::string path = "/summary-api/api/v1/summary/link";
  const auto held = send("POST", "/__local-cloud/hold", {{"path", path}});
  ASSERT_TRUE(held && held->status == 200);
  // The held call blocks until it is answered, so it needs a thread of its own. The async policy
  // makes it start now; a deferred call would not run until get().
  auto answer = std::async(std::launch::async, [&] {
    return send("POST", path, {{"link", "https://media.example/held.mp4"}}, token);
  });
  ASSERT_TRUE(wait_until(
      [&] {
        for (const auto& q : json(send("GET", "/__local-cloud/requests"))) {
          if (q.value("path", "") == path) return true;
        }
        return false;
      },
      std::chrono::seconds(10)))
      << "the held request was not recorded";
  const auto other = send("GET", "/summary-api/api/v1/tags", nullptr, token);
  EXPECT_TRUE(other && other->status == 200);
  // A wait of zero only asks for the state. Timeout means no answer so far, and the other request
  // above was answered in the meantime.
  EXPECT_EQ(answer.wait_for(std::chrono::seconds(0)), std::future_status::timeout)
      << "the held request was answered before it was let go";

  const auto released = send("POST", "/__local-cloud/release", {{"path", path}});
  ASSERT_TRUE(released && released->status == 200);
  // The wait is bounded so that a release that does not work fails the test here, since get()
  // alone would block without end.
  ASSERT_EQ(answer.wait_for(std::chrono::seconds(30)), std::future_status::ready);
  const auto answered = answer.get();
  ASSERT_TRUE(answered) << answered.error();
  EXPECT_EQ(answered->status, 200) << answered->body;
  // The released request is processed in the normal way and gets the key with which its progress
  // is tracked.
  EXPECT_TRUE(json(answered)["data"]["trackingKey"].is_string()) << answered->body;
}

TEST_F(LocalCloudTest, StatusTrackingFinishesAfterAFewPollsWithResults) {
  const std::string token = sign_in()["accessToken"];
  Json status;
  int polls = 0;
  // Each poll moves the seeded job on: the first two answers are unfinished and the third is
  // finished. The cap of ten ends the loop if it never finishes. An answer without "finished"
  // reads as null, which is not equal to false, so the loop stops at once and the count below
  // fails.
  do {
    status = json(send("GET", "/summary-api/api/v1/status-tracking/trk_seed_inprogress", nullptr,
                       token))["data"];
    ++polls;
  } while (status["finished"] == false && polls < 10);
  EXPECT_EQ(polls, 3);
  EXPECT_EQ(status["success"], true);
  // The finished status names the recording, and the results are read from there, not from the
  // status.
  const Json rec =
      json(send("GET", "/summary-api/api/v1/recordings/" + status["recordingId"].get<std::string>(),
                nullptr, token))["data"];
  EXPECT_EQ(rec["status"], "success");
  EXPECT_FALSE(rec["transcriptions"].empty());
  EXPECT_FALSE(rec["chapters"].empty());

  auto failed = json(
      send("GET", "/summary-api/api/v1/status-tracking/trk_seed_failed", nullptr, token))["data"];
  // Finished says only that the work is over; success tells how it ended. A client that waits for
  // success alone would poll a failed job forever.
  EXPECT_EQ(failed["finished"], true);
  EXPECT_EQ(failed["success"], false);
  auto unknown = send("GET", "/summary-api/api/v1/status-tracking/nope", nullptr, token);
  EXPECT_EQ(unknown->status, 404);
  // A key that was never issued is a 404 with its own code, unlike a failed job, which is a normal
  // answer.
  EXPECT_EQ(json(unknown)["code"], "STT001");
}

// A finished recording carries what the detail screen reads, in the forms it reads them.
TEST_F(LocalCloudTest, ARecordingCarriesTheDetailScreensFields) {
  const std::string token = sign_in()["accessToken"];
  const Json rec = recording(token, "rec_1001");
  ASSERT_TRUE(rec.is_object());
  // Each row is a JSON pointer and the exact type expected there. The two action items cover both
  // forms: item 0 has a list of tasks with a person and a deadline, item 1 has its task as plain
  // text and null for the other two.
  const struct {
    const char* pointer;
    Json::value_t type;
  } kFields[] = {
      {"/summaryData/keyPoints/0", Json::value_t::string},
      {"/summaryData/conclusions", Json::value_t::string},
      {"/summaryData/description", Json::value_t::string},
      {"/actionItemsData/0/personAssigned", Json::value_t::string},
      {"/actionItemsData/0/taskDescription/0", Json::value_t::string},
      {"/actionItemsData/0/deadline", Json::value_t::string},
      {"/actionItemsData/1/personAssigned", Json::value_t::null},
      {"/actionItemsData/1/taskDescription", Json::value_t::string},
      {"/actionItemsData/1/deadline", Json::value_t::null},
      {"/structuredTranscription/segments/0/speaker", Json::value_t::string},
      {"/structuredTranscription/segments/0/transcription", Json::value_t::string},
      {"/structuredTranscription/segments/0/start_time", Json::value_t::string},
      {"/transcriptions/0/structuredContent/segments/0/transcription", Json::value_t::string},
      {"/fullTranscription", Json::value_t::string},
      {"/chapters/0/title", Json::value_t::string},
      {"/chapters/0/content", Json::value_t::string},
      {"/chapters/0/timeRange", Json::value_t::string},
      {"/chapters/1/content/0", Json::value_t::string},
  };
  for (const auto& field : kFields) {
    const Json::json_pointer at(field.pointer);
    // Presence is checked before the value is read, so a missing field is reported by its pointer.
    // A field that is present but null passes this line and is judged by its type below.
    ASSERT_TRUE(rec.contains(at)) << field.pointer;
    EXPECT_EQ(rec[at].type(), field.type) << field.pointer << ": " << rec[at].dump();
  }
  // The full text holds the segments, one "speaker: words" line each.
  const Json& first = rec["structuredTranscription"]["segments"][0];
  const std::string full = rec["fullTranscription"];
  // The text up to the first line break must equal the first segment. If there is no break, find
  // gives npos and the whole text is compared.
  EXPECT_EQ(full.substr(0, full.find('\n')),
            first["speaker"].get<std::string>() + ": " + first["transcription"].get<std::string>());

  // One recording's transcript is the full text alone; the public route answers it the same.
  const Json only_text = recording(token, "rec_1003");
  EXPECT_FALSE(only_text.value("fullTranscription", std::string()).empty());
  for (const char* absent : {"structuredTranscription", "transcriptions", "chapters"}) {
    // The parts must be missing altogether; a null or an empty list would fail.
    EXPECT_FALSE(only_text.contains(absent)) << absent;
  }
  // Reads by key and without a token. The whole objects are compared, so the public answer may
  // neither drop nor add a field.
  EXPECT_EQ(json(send("GET", "/summary-api/api/v1/public/recordings/" +
                                 only_text["key"].get<std::string>()))["data"],
            only_text);

  // One recording's chapters sit under its structured transcription alone, without content.
  const Json nested = recording(token, "rec_1005");
  EXPECT_FALSE(nested.contains("chapters"));
  const Json& st_chapters = nested["structuredTranscription"]["chapters"];
  // The size is checked before indexing, as reading past the end of a const array is undefined.
  ASSERT_EQ(st_chapters.size(), 2u) << nested.dump();
  // The two chapters differ in form: the first is checked for a description as text, the second
  // for a list of updates.
  EXPECT_TRUE(st_chapters[0]["description"].is_string());
  EXPECT_TRUE(st_chapters[1]["updates"][0].is_string());
  EXPECT_FALSE(st_chapters[0].contains("content"));
}

TEST_F(LocalCloudTest, TranslationsComeInTheRecordingsForms) {
  const std::string token = sign_in()["accessToken"];
  // Looks up the recording's key as the signed-in user, then asks the public route for the French
  // translation by that key, without a token.
  const auto translated = [&](const std::string& id) {
    const std::string key = recording(token, id)["key"];
    return json(
        send("GET", "/summary-api/api/v1/public/recording-translation/" + key + "/fr"))["data"];
  };
  const Json full = translated("rec_1001");
  EXPECT_EQ(full["language"], "fr");
  EXPECT_TRUE(full["structuredTranscription"]["segments"][0]["transcription"]
                  .get<std::string>()
                  .starts_with("[fr] "));
  // This chapter's content is a list, so the mark has to be on the entries themselves.
  EXPECT_TRUE(full["chapters"][1]["content"][0].get<std::string>().starts_with("[fr] "));
  EXPECT_TRUE(full["summaryData"]["conclusions"].get<std::string>().starts_with("[fr] "));
  EXPECT_TRUE(
      full["actionItemsData"][1]["taskDescription"].get<std::string>().starts_with("[fr] "));
  // The summary and the action items also as HTML, which the page strips.
  EXPECT_TRUE(full["summaryContent"].get<std::string>().starts_with("<p>[fr] "));
  EXPECT_TRUE(full["actionItemsContent"].get<std::string>().starts_with("<ul><li>[fr] "));

  // Without segments or chapters the translation is the text, each line keeping its speaker.
  const Json text = translated("rec_1003");
  EXPECT_FALSE(text.contains("structuredTranscription"));
  EXPECT_FALSE(text.contains("chapters"));
  const std::string lines = text["transcription"];
  // The colon before the mark shows that the speaker's name stays outside the translated words. A
  // mark at the start of the line would mean that the name was translated too.
  EXPECT_NE(lines.find(": [fr] Point 1 about"), std::string::npos) << lines;

  // Chapters under the structured transcription get their description and updates translated.
  const Json nested = translated("rec_1005")["structuredTranscription"]["chapters"];
  EXPECT_TRUE(nested[0]["description"].get<std::string>().starts_with("[fr] ")) << nested.dump();
  EXPECT_TRUE(nested[1]["updates"][1].get<std::string>().starts_with("[fr] ")) << nested.dump();
}

// The detail screen's edits come back as they were sent, beside what was not sent.
TEST_F(LocalCloudTest, AnUpdatedRecordingReadsBackEveryFieldSent) {
  const std::string token = sign_in()["accessToken"];
  const Json before = recording(token, "rec_1001");
  // Used twice below, under the structured transcription and at the top level, since a recording
  // can carry chapters in both places.
  const Json chapters = Json::array(
      {Json{{"title", "Only chapter"}, {"content", Json::array({"a", "b"})}, {"timeRange", ""}}});
  // The tags and the creation date are left out on purpose, so that the checks at the end can show
  // they survive the update.
  const Json edit{
      {"name", "Renamed meeting"},
      {"description", "New description"},
      {"summaryData", {{"keyPoints", Json::array({"One"})}, {"conclusions", "Done."}}},
      {"actionItemsData", Json::array({Json{{"personAssigned", nullptr},
                                            {"taskDescription", Json::array({"Call back"})},
                                            {"deadline", nullptr}}})},
      {"structuredTranscription",
       {{"segments", Json::array({Json{{"speaker", "Ada Park"}, {"transcription", "Hello."}}})},
        {"chapters", chapters}}},
      {"chapters", chapters},
      {"fullTranscription", "Ada Park: Hello."},
      {"participants", Json::array({"Ada Park"})},
      {"moreInformation", {{"source", "desktop"}}},
  };
  auto put = send("PUT", "/summary-api/api/v1/recordings/rec_1001", edit, token);
  ASSERT_TRUE(put) << put.error();
  EXPECT_EQ(put->status, 200);
  // The same edit must show in three views: the answer to the PUT, a later read by id, and the
  // public read by key. Checking the answer alone would not prove that the change was stored.
  for (const Json& after : {json(put)["data"], recording(token, "rec_1001"),
                            json(send("GET", "/summary-api/api/v1/public/recordings/" +
                                                 before["key"].get<std::string>()))["data"]}) {
    // Equality is exact, so a sent field replaces the old one whole and is not merged. The seeded
    // summary has a description and the edit's summaryData has none, so a merge would leave it
    // there and fail.
    for (const auto& [name, value] : edit.items()) EXPECT_EQ(after[name], value) << name;
    EXPECT_EQ(after["id"], "rec_1001");
    EXPECT_EQ(after["createdAt"], before["createdAt"]);
    EXPECT_EQ(after["tags"], before["tags"]);
  }
}

TEST_F(LocalCloudTest, FoldersCarryTheirCreationAndLastChange) {
  const std::string token = sign_in()["accessToken"];
  const std::string base = "/summary-api/api/v1/folders";
  // The seeded folders have all been changed since they were made, so the comparison is strict.
  for (const auto& f : json(send("GET", base, nullptr, token))["data"]["list"]) {
    EXPECT_LT(f["createdAt"].get<std::string>(), f["updatedAt"].get<std::string>()) << f.dump();
  }
  const Json made = json(send("POST", base, {{"name", "Fresh"}}, token))["data"];
  ASSERT_TRUE(made["createdAt"].is_string()) << made.dump();
  // A new folder counts its creation as its last change, so both dates are the same.
  EXPECT_EQ(made["createdAt"], made["updatedAt"]);
  // The rename must get a date that is strictly later than the creation, so some time has to pass
  // between the two requests.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const Json renamed = json(send("PUT", base + "/" + made["id"].get<std::string>(),
                                 {{"name", "Renamed"}}, token))["data"];
  // A rename moves the last change only and leaves the creation date as it was.
  EXPECT_EQ(renamed["createdAt"], made["createdAt"]);
  EXPECT_GT(renamed["updatedAt"].get<std::string>(), made["updatedAt"].get<std::string>());
}

// A recording's tags are copies of the user's tags: a new name or colour reaches them, and a
// recording without the tag keeps its own.
TEST_F(LocalCloudTest, ATagsNewNameAndColourReachTheRecordingsThatCarryIt) {
  const std::string token = sign_in()["accessToken"];
  // Reads the recording afresh each time and gives null when it lacks the tag, so a lost tag fails
  // the comparison and does not throw.
  const auto tag_on = [&](const std::string& id) {
    const Json tags = recording(token, id)["tags"];
    for (const auto& t : tags) {
      if (t["id"] == "tag_urgent_1") return t;
    }
    return Json();
  };
  // The whole object is compared, so a recording's copy of a tag has these three fields and no
  // more.
  ASSERT_EQ(tag_on("rec_1001"),
            (Json{{"id", "tag_urgent_1"}, {"name", "Urgent"}, {"color", "red"}}));
  const Json untagged = recording(token, "rec_1002")["tags"];

  // The first change sends the colour alone and must keep the name, giving "Urgent" in green; the
  // second sends both. Each is compared with the tag the PUT itself returned.
  for (const Json& change : {Json{{"color", "green"}}, Json{{"name", "Now"}, {"color", "green"}}}) {
    auto put = send("PUT", "/summary-api/api/v1/tags/tag_urgent_1", change, token);
    ASSERT_TRUE(put) << put.error();
    EXPECT_EQ(put->status, 200);
    EXPECT_EQ(tag_on("rec_1001"), json(put)["data"]) << change.dump();
  }
  EXPECT_EQ(tag_on("rec_1001"),
            (Json{{"id", "tag_urgent_1"}, {"name", "Now"}, {"color", "green"}}));
  // This recording does not carry the changed tag, so its tags must be exactly as they were
  // before.
  EXPECT_EQ(recording(token, "rec_1002")["tags"], untagged);
}

// A recording names its folders as they are now: a rename reaches the recordings filed in the
// folder, in the lists and one by one, and leaves those of another folder alone.
TEST_F(LocalCloudTest, AFoldersNewNameReachesTheRecordingsFiledInIt) {
  const std::string token = sign_in()["accessToken"];
  // The names of the folders a recording is filed in, by folder id.
  const auto folders_of = [](const Json& rec) {
    // A map by folder id makes the comparison independent of the order of the folders, and an
    // extra or missing folder still shows.
    std::map<std::string, std::string> names;
    for (const auto& m : rec["file"]) names[m["folder"]["id"]] = m["folder"]["name"];
    return names;
  };
  // Finds the recording in the full list, asked for without paging so that it cannot fall on
  // another page. Gives null when it is not there.
  const auto listed = [&](const std::string& id) {
    const Json all = json(send("GET", "/summary-api/api/v1/recordings/all", nullptr, token));
    for (const auto& r : all["data"]["list"]) {
      if (r["id"] == id) return r;
    }
    return Json();
  };
  using Names = std::map<std::string, std::string>;
  // Confirms where the two recordings are filed before the rename, since the checks below mean
  // nothing without it.
  ASSERT_EQ(folders_of(recording(token, "rec_1002")), (Names{{"fld_sales_01", "Sales calls"}}));
  ASSERT_EQ(folders_of(recording(token, "rec_1003")), (Names{{"fld_team_02", "Team syncs"}}));

  auto put =
      send("PUT", "/summary-api/api/v1/folders/fld_sales_01", {{"name", "Key accounts"}}, token);
  ASSERT_TRUE(put) << put.error();
  ASSERT_EQ(put->status, 200);
  // The list and the single read are checked separately, because a name updated in one could still
  // be old in the other.
  for (const Json& rec : {recording(token, "rec_1002"), listed("rec_1002")}) {
    EXPECT_EQ(folders_of(rec), (Names{{"fld_sales_01", "Key accounts"}})) << rec["file"].dump();
  }
  // The recording in the other folder is the control: a rename that touched every folder would
  // show here.
  EXPECT_EQ(folders_of(listed("rec_1003")), (Names{{"fld_team_02", "Team syncs"}}));
}

TEST_F(LocalCloudTest, ConnectorsAuthorizeSaveSettingsAndDisconnect) {
  const std::string token = sign_in()["accessToken"];
  const std::string base = "/auth-api/api/v1/integrations/";
  const Json authorize = json(
      send("POST", base + "notion/authorize",
           {{"requestedRedirectUri", "quorvel://quorvel.desktop/integrations"}}, token))["data"];
  // The answer is an address to open for consent, not a finished connection.
  EXPECT_TRUE(authorize["authUrl"].get<std::string>().starts_with("https://"));

  auto saved =
      json(send("POST", base + "slack/more/information",
                {{"moreInformation", {{"slackChannelId", nullptr}, {"note", "x"}}}}, token));
  // Settings are merged into the stored ones: a key sent as null is removed, a new key is added,
  // and one that was not sent, such as "connectedAs", stays.
  const Json kept = saved["data"]["userConnector"]["moreInformation"];
  EXPECT_FALSE(kept.contains("slackChannelId"));
  EXPECT_EQ(kept["note"], "x");
  EXPECT_TRUE(kept.contains("connectedAs"));

  auto gone = send("DELETE", base + "slack/disconnect", nullptr, token);
  EXPECT_EQ(gone->status, 200);
  // Disconnecting removes the user's link and not the connector, so the entry is looked for in the
  // list and must have lost its "userConnector".
  for (const auto& c :
       json(send("GET", "/auth-api/api/v1/integrations", nullptr, token))["data"]["list"]) {
    if (c["type"] == "slack") {
      EXPECT_FALSE(c.contains("userConnector"));
    }
  }
}

TEST_F(LocalCloudTest, TheInsightsServiceAnswersTheAnalyticsScreensShapes) {
  const std::string token = sign_in()["accessToken"];
  const std::string base = "/insights-api/api/v1/";
  // Without a token the service refuses, so the two reads below depend on the sign-in.
  EXPECT_EQ(send("GET", base + "insights/me")->status, 401);
  const Json insights = json(send("GET", base + "insights/me", nullptr, token))["data"];
  const Json usage = json(send("GET", base + "usage/me", nullptr, token))["data"];
  // Each row names the answer to look in, a JSON pointer, and the Json method that tests the type.
  // Using is_number and not an exact type lets whole numbers and fractions both pass. The rows
  // point at the two answers above, which must outlive the table.
  const struct {
    const Json* answer;
    const char* pointer;
    bool (Json::*is)() const noexcept;
  } kFields[] = {
      {&insights, "/meetings/total", &Json::is_number},
      {&insights, "/meetings/inRange", &Json::is_number},
      {&insights, "/meetings/weekOverWeekDelta", &Json::is_number},
      {&insights, "/meetings/avgPerWeek", &Json::is_number},
      {&insights, "/meetings/bySource", &Json::is_object},
      {&insights, "/actionItems/extracted", &Json::is_number},
      {&insights, "/actionItems/avgPerMeeting", &Json::is_number},
      {&insights, "/actionItems/pctMeetingsWithAi", &Json::is_number},
      {&insights, "/streakWeeks", &Json::is_number},
      {&insights, "/bestStreakWeeks", &Json::is_number},
      {&insights, "/daysWithQai", &Json::is_number},
      {&insights, "/transcript/estimatedWords", &Json::is_number},
      {&insights, "/transcript/estimatedPages", &Json::is_number},
      {&insights, "/personalBestWeek/count", &Json::is_number},
      {&insights, "/personalBestWeek/weekStart", &Json::is_string},
      {&insights, "/hoursCovered/inRange", &Json::is_number},
      {&insights, "/hoursCovered/total", &Json::is_number},
      {&insights, "/hoursCovered/coveredRecordingsInRange", &Json::is_number},
      {&insights, "/languagesHandled/0/code", &Json::is_string},
      {&insights, "/languagesHandled/0/count", &Json::is_number},
      {&insights, "/cadence/0/weekStart", &Json::is_string},
      {&insights, "/cadence/0/count", &Json::is_number},
      {&insights, "/heatmap/0/dow", &Json::is_number},
      {&insights, "/heatmap/0/hour", &Json::is_number},
      {&insights, "/heatmap/0/count", &Json::is_number},
      {&insights, "/topCollaborators/0/name", &Json::is_string},
      {&insights, "/topCollaborators/0/count", &Json::is_number},
      {&insights, "/topTags/0/name", &Json::is_string},
      {&insights, "/topTags/0/color", &Json::is_string},
      {&insights, "/topTags/0/count", &Json::is_number},
      {&insights, "/topFolders/0/name", &Json::is_string},
      {&insights, "/topFolders/0/count", &Json::is_number},
      {&insights, "/topics/0/topic", &Json::is_string},
      {&insights, "/topics/0/count", &Json::is_number},
      {&insights, "/perSourceActionItemRate/0/source", &Json::is_string},
      {&insights, "/perSourceActionItemRate/0/meetings", &Json::is_number},
      {&insights, "/perSourceActionItemRate/0/actionItems", &Json::is_number},
      {&insights, "/perSourceActionItemRate/0/avgPerMeeting", &Json::is_number},
      {&insights, "/integrationShares/total", &Json::is_number},
      {&insights, "/integrationShares/byType", &Json::is_object},
      {&insights, "/integrationShares/avgTimeToShareSeconds", &Json::is_number},
      {&usage, "/plan/name", &Json::is_string},
      {&usage, "/plan/interval", &Json::is_string},
      {&usage, "/plan/currentPeriodEnd", &Json::is_string},
      {&usage, "/plan/cancelAtPeriodEnd", &Json::is_boolean},
      {&usage, "/usage/connectors/used", &Json::is_number},
      {&usage, "/usage/connectors/max", &Json::is_null},
      {&usage, "/usage/meetings/used", &Json::is_number},
      {&usage, "/usage/meetings/max", &Json::is_number},
      {&usage, "/usage/meetings/pctConsumed", &Json::is_number},
      {&usage, "/usage/meetings/pctElapsed", &Json::is_number},
      {&usage, "/usage/meetings/windowEnd", &Json::is_string},
      {&usage, "/recommendations/connectors/0/type", &Json::is_string},
      {&usage, "/recommendations/connectors/0/popularity", &Json::is_number},
  };
  for (const auto& field : kFields) {
    const Json::json_pointer at(field.pointer);
    // The answers are const, so each path is checked before it is read. Paths with /0/ also
    // require that the list is not empty.
    ASSERT_TRUE(field.answer->contains(at)) << field.pointer;
    // Calls the row's type test on the value found. A maximum can be null, as for the connectors,
    // or a number, as for the meetings, and the table expects one of each.
    EXPECT_TRUE(((*field.answer)[at].*field.is)()) << field.pointer << ": " << (*field.answer)[at];
  }
  // Meetings ever are the user's own recordings, as the library counts them.
  const Json mine = json(send("GET", "/summary-api/api/v1/recordings", nullptr, token));
  // Two services must agree on one figure, so a recording added to the seeded data has to be
  // counted by both.
  EXPECT_EQ(insights["meetings"]["total"], mine["data"]["metadata"]["total"]);
}

TEST_F(LocalCloudTest, MailGoesThroughAConnectedConnectorButNotOneThatNeedsReconnecting) {
  const std::string token = sign_in()["accessToken"];
  const std::string base = "/auth-api/api/v1/integrations/";
  // The inner braces around the recipient make a list of one, while "cc" is an explicit empty
  // list. This is the accepted form, and the refused bodies below each change one field of it.
  const Json mail{{"to", {"ann@quorvel.example"}},
                  {"cc", Json::array()},
                  {"subject", "Meeting summary: Demo"},
                  {"html", "<!doctype html>\n<html><body><div>Hi</div></body></html>"}};
  struct Case {
    std::string type;
    Json body;
    int status;
  };
  // A bare address where a list belongs must be refused.
  Json cc_text = mail;
  cc_text["cc"] = "bo@quorvel.example";
  // An empty list of recipients is refused, although an empty "cc" is fine.
  Json no_to = mail;
  no_to["to"] = Json::array();
  // The first two cases send the same mail and differ only in the connector, so the 400 of the
  // second comes from the connector's state. The last two keep the working connector and spoil the
  // body.
  const Case cases[] = {
      {"outlook_email", mail, 200},
      {"gmail", mail, 400},
      {"outlook_email", cc_text, 400},
      {"outlook_email", no_to, 400},
  };
  for (const auto& [type, body, status] : cases) {
    auto r = send("POST", base + type + "/send", body, token);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, status) << type << " " << body.dump();
    const Json answer = Json::parse(r->body, nullptr, false);
    // The body's flag must agree with the status, true for 200 and false for 400, and a message is
    // given in both cases.
    EXPECT_EQ(answer["success"], status == 200) << type;
    EXPECT_TRUE(answer["message"].is_string()) << type;
  }
}

}  // namespace
}  // namespace quorvel::test
