// The video download to a file the user chose: the save dialog's path is the only one written,
// the media comes over https from a small server on 127.0.0.1 (certificate of the test
// authority) straight into a temporary file beside the target, renamed at the end; a failure
// leaves no part of a file and keeps what was there before.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "base/test_overrides.hpp"
#include "cloud_fixture.hpp"
#include "fakes/local_cloud.hpp"
#include "net/http_client.hpp"
#include "platform/dialog.hpp"
#include "support/test_app.hpp"
#include "unit/media_test_env.hpp"
#include "video/media_download.hpp"
#include "video/media_locations.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

namespace fs = std::filesystem;

// That is 4194427 bytes, or 64 pieces of 65536 and a tail of 123, so the last piece is a short
// one.
constexpr std::size_t kVideoSize = 4 * 1024 * 1024 + 123;

// A dialog double that answers as told, from another thread as the main loop would.
class ScriptedDialogs final : public platform::DialogService {
 public:
  // Until a test sets another answer, the dialog behaves as if the user cancelled it.
  platform::SaveDialogChoice answer{platform::SaveDialogChoice::Kind::cancelled, {}};
  platform::SaveDialogRequest last;

  void save_file(base::EventSink&, platform::SaveDialogRequest request,
                 platform::SaveDialogCallback done) override {
    // The request is kept so that tests can check the name, filter and folder the command
    // proposed.
    last = request;
    // The callback runs on a different thread, yet the join means it has finished before save_file
    // returns. A caller holding a lock that the callback also needs would deadlock here.
    std::thread([answer = answer, done = std::move(done)] { done(answer); }).join();
  }
};

// The media server: the whole video, one that breaks off after a quarter, and a 404.
class MediaServer {
 public:
  MediaServer() : video_(pattern_bytes(kVideoSize)) {
    const std::string dir = test_authority_dir();
    tls_ = std::make_unique<httplib::SSLServer>((dir + "/local-cloud.crt").c_str(),
                                                (dir + "/local-cloud.key").c_str());
    plain_ = std::make_unique<httplib::Server>();
    // Both servers get the same routes and share one hit counter, so a request over plain http is
    // noticed just like one over https.
    for (httplib::Server* server : {static_cast<httplib::Server*>(tls_.get()), plain_.get()}) {
      server->Get("/video.mp4", [this](const httplib::Request&, httplib::Response& res) {
        ++hits_;
        res.set_content(video_, "video/mp4");
      });
      server->Get("/broken.mp4", [this](const httplib::Request&, httplib::Response& res) {
        ++hits_;
        // The full size is announced although only part is sent, which lets the client tell a
        // broken transfer from a short file.
        res.set_content_provider(
            video_.size(), "video/mp4",
            [this](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
              // A quarter of the video is 1048606 bytes. Sent in pieces of 65536, the offset
              // 1048576 is still below it, so a 17th piece goes out and the transfer stops at
              // 1114112.
              if (offset >= video_.size() / 4) return false;  // cut off
              sink.write(video_.data() + offset, std::min<std::size_t>(length, 65536));
              return true;
            });
      });
      server->Get("/missing.mp4", [this](const httplib::Request&, httplib::Response& res) {
        ++hits_;
        res.status = 404;
        res.set_content("not here", "text/plain");
      });
    }
    // The system picks free ports, so parallel runs do not collide. Binding comes before the
    // threads start, which makes the port numbers known to the URL helpers by the time the
    // constructor ends.
    tls_port_ = tls_->bind_to_any_port("127.0.0.1");
    plain_port_ = plain_->bind_to_any_port("127.0.0.1");
    tls_thread_ = std::thread([this] { tls_->listen_after_bind(); });
    plain_thread_ = std::thread([this] { plain_->listen_after_bind(); });
    // Bound and listening already: a request waits in the backlog until the loop takes it.
  }
  ~MediaServer() {
    // The listening calls return only after a stop, so both stops come before the joins.
    tls_->stop();
    plain_->stop();
    tls_thread_.join();
    plain_thread_.join();
  }
  std::string https(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(tls_port_) + path;
  }
  std::string http(const std::string& host, const std::string& path) const {
    return "http://" + host + ":" + std::to_string(plain_port_) + path;
  }
  const std::string& video() const { return video_; }
  // Counts requests to either server since the suite began. It is never reset, so tests compare a
  // value taken before a call with one taken after.
  int hits() const { return hits_; }

 private:
  std::string video_;
  std::unique_ptr<httplib::SSLServer> tls_;
  std::unique_ptr<httplib::Server> plain_;
  int tls_port_ = 0;
  int plain_port_ = 0;
  std::thread tls_thread_;
  std::thread plain_thread_;
  std::atomic<int> hits_{0};
};

class MediaDownload : public ::testing::Test {
 protected:
  // One server serves all tests of the suite; the app, the dialogs and the folder are new for each
  // test.
  static void SetUpTestSuite() { server_ = new MediaServer(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    net::http::set_trusted_authority_file(test_authority_dir() + "/authority.pem");
    base::allow_test_overrides(true);
    char pattern[] = "/tmp/quorvel-download-XXXXXX";
    // mkdtemp writes the final name into its argument, so the pattern has to be a writable array
    // rather than a string literal.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    // Registered under the interface type, which the call names explicitly, while the fixture
    // keeps the concrete object to script answers and read the last request.
    app_->states().manage<platform::DialogService>(dialogs_);
  }
  void TearDown() override {
    // The tag source, the override switch and the trusted authority are set outside the fixture
    // object, so they are put back here even for a test that failed midway.
    video::set_temporary_tag_source({});
    base::allow_test_overrides(false);
    net::http::set_trusted_authority_file(std::nullopt);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // The dialog answers `path`; the command's answer. The arguments not given are the name
  // "meeting" and the address of the served MP4.
  Answer choose(const fs::path& path, Json args = Json::object()) {
    // emplace leaves a key that is already there alone, so these defaults only fill gaps: a test
    // that passes its own url keeps it.
    args.emplace("defaultFileName", "meeting");
    args.emplace("url", server_->https("/video.mp4"));
    dialogs_->answer = {platform::SaveDialogChoice::Kind::chosen, path.string()};
    return call_command(app_, "choose_video_download_path", args);
  }
  // Does not open a dialog or register the path; a test that expects success must call choose()
  // first.
  Answer download(const std::string& url, const fs::path& path) {
    return call_command(app_, "download_video_to_path",
                        {{"url", url}, {"filePath", path.string()}});
  }
  // The names in the folder, sorted.
  std::vector<std::string> listing() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, so sorting makes the result comparable. Names starting with
    // a dot are listed too, which is how a leftover temporary file would show up.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<Json> progress() const {
    std::vector<Json> out;
    for (const auto& e : app_->events_named(video::kVideoDownloadProgressEvent)) {
      out.push_back(Json::parse(e.payload));
    }
    return out;
  }

  static MediaServer* server_;
  std::shared_ptr<TestApp> app_ = std::make_shared<TestApp>();
  std::shared_ptr<ScriptedDialogs> dialogs_ = std::make_shared<ScriptedDialogs>();
  fs::path dir_;
};

MediaServer* MediaDownload::server_ = nullptr;

TEST_F(MediaDownload, WritesTheVideoByteForByteWithProgress) {
  const fs::path target = dir_ / "meeting.mp4";
  auto chosen = choose(target);
  ASSERT_TRUE(chosen.ok) << chosen.error;
  EXPECT_EQ(chosen.json(), target.string());

  auto done = download(server_->https("/video.mp4"), target);
  ASSERT_TRUE(done.ok) << done.error;
  EXPECT_EQ(done.json(), target.string());
  // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of binary data.
  EXPECT_TRUE(read_bytes(target) == server_->video()) << "the file differs from the served one";
  EXPECT_EQ(listing(), std::vector<std::string>{"meeting.mp4"});

  const auto events = progress();
  ASSERT_FALSE(events.empty());
  std::uint64_t before = 0;
  for (const auto& e : events) {
    EXPECT_EQ(e["filePath"], target.string());
    EXPECT_EQ(e["totalBytes"], kVideoSize);
    // The count may stay the same between two events but must not go back.
    EXPECT_GE(e["receivedBytes"].get<std::uint64_t>(), before);
    before = e["receivedBytes"].get<std::uint64_t>();
  }
  EXPECT_EQ(events.back()["receivedBytes"], kVideoSize);
}

TEST_F(MediaDownload, TheDialogProposesASafeNameUnderTheGivenFilter) {
  const struct {
    Json args;
    std::string proposed;
    std::string filter;
  } cases[] = {
      {{{"defaultFileName", "Team/Sync: Q1"}}, "Team_Sync: Q1.mp4", "Video"},
      {{{"defaultFileName", "../../etc/x.mp4"}, {"filterName", "Vidéo"}},
       ".._.._etc_x.mp4",
       "Vidéo"},
      {{{"defaultFileName", "  \n "}, {"filterName", nullptr}}, "recording.mp4", "Video"},
      {{{"defaultFileName", ".."}}, "recording.mp4", "Video"},
      {{{"defaultFileName", "a\tb.MP4"}}, "a_b.mp4", "Video"},
  };
  // A slash or tab becomes an underscore while a colon stays, so "Team/Sync: Q1" gives "Team_Sync:
  // Q1.mp4". An existing extension is not doubled, and "MP4" comes out in lower case. A blank name
  // or ".." falls back to "recording", and a null filter name to "Video".
  for (const auto& c : cases) {
    auto answer = choose(dir_ / "x.mp4", c.args);
    ASSERT_TRUE(answer.ok) << answer.error;
    EXPECT_EQ(dialogs_->last.default_file_name, c.proposed) << c.args.dump();
    EXPECT_EQ(dialogs_->last.filter_name, c.filter) << c.args.dump();
    EXPECT_EQ(dialogs_->last.extensions, std::vector<std::string>{"mp4"});
  }
}

// The dialog opens in Downloads, not in the program's working folder, and asks for a file of
// the kind the address serves: a WAV is saved as a WAV.
TEST_F(MediaDownload, TheDialogOpensInDownloadsForTheKindOfFileServed) {
  const fs::path downloads = media_test_home() / "Downloads";
  fs::create_directories(downloads);
  const struct {
    std::string url;
    std::string extension;
  } cases[] = {
      {server_->https("/media/rec_1001.wav?X-Signature=s"), "wav"},
      {server_->https("/media/rec_1001.webm"), "webm"},
      {server_->https("/video.mp4"), "mp4"},
      {server_->https("/media/rec_1001"), "mp4"},
  };
  // The extension comes from the path of the address without its query:
  // "rec_1001.wav?X-Signature=s" gives wav. An address with no extension counts as mp4. The
  // scripted path must carry the same extension, or the choice would be refused.
  for (const auto& c : cases) {
    auto answer =
        choose(dir_ / ("x." + c.extension), {{"defaultFileName", "Weekly sync"}, {"url", c.url}});
    ASSERT_TRUE(answer.ok) << c.url << ": " << answer.error;
    EXPECT_EQ(dialogs_->last.folder, downloads.string()) << c.url;
    EXPECT_EQ(dialogs_->last.default_file_name, "Weekly sync." + c.extension) << c.url;
    EXPECT_EQ(dialogs_->last.extensions, std::vector<std::string>{c.extension}) << c.url;
  }
  // Only a file of that kind is taken.
  EXPECT_EQ(choose(dir_ / "x.mp4", {{"url", server_->https("/media/rec_1001.wav")}}).error,
            "Only .wav files are allowed");
  // Without a Downloads folder the dialog opens in the home folder.
  fs::rename(downloads, media_test_home() / "Downloads.away");
  EXPECT_TRUE(choose(dir_ / "x.mp4").ok);
  EXPECT_EQ(dialogs_->last.folder, media_test_home().string());
  // The test home outlives this test, so the folder gets its name back for whatever runs next.
  fs::rename(media_test_home() / "Downloads.away", downloads);
}

TEST_F(MediaDownload, ACancelledDialogAnswersNullAndLeavesNothingToDownloadTo) {
  dialogs_->answer = {platform::SaveDialogChoice::Kind::cancelled, {}};
  const Json args = {{"defaultFileName", "m"}, {"url", server_->https("/video.mp4")}};
  auto answer = call_command(app_, "choose_video_download_path", args);
  ASSERT_TRUE(answer.ok) << answer.error;
  // Cancelling is a success with a null value here, not an error; a busy dialog below is an error.
  EXPECT_EQ(answer.value, "null");
  dialogs_->answer = {platform::SaveDialogChoice::Kind::busy, {}};
  answer = call_command(app_, "choose_video_download_path", args);
  EXPECT_EQ(answer.error, "A save dialog is already open");
  // A picked path can still be turned down, for a wrong extension or, on the next line, for a
  // folder that does not exist.
  EXPECT_EQ(choose(dir_ / "clip.mov").error, "Only .mp4 files are allowed");
  EXPECT_EQ(choose(dir_ / "missing" / "x.mp4").error, "Invalid file path selected");

  const int hits = server_->hits();
  // The .mov file was picked but turned down, and this x.mp4 was never picked: the one above lay
  // in the missing folder. Neither may be downloaded to.
  for (const char* name : {"clip.mov", "x.mp4"}) {
    EXPECT_EQ(download(server_->https("/video.mp4"), dir_ / name).error,
              video::unchosen_path_text((dir_ / name).string()));
  }
  // The path is checked before the network is touched, so the refusals cost no request.
  EXPECT_EQ(server_->hits(), hits);
  EXPECT_TRUE(listing().empty());
}

TEST_F(MediaDownload, OnlyAPathTheDialogGaveIsWrittenAndOnlyOnce) {
  const fs::path chosen = dir_ / "chosen.mp4";
  ASSERT_TRUE(choose(chosen).ok);
  fs::create_directory(dir_ / "sub");
  // The link points back at its own parent, so alias/chosen.mp4 and chosen.mp4 are one file under
  // two spellings.
  fs::create_directory_symlink(dir_, dir_ / "alias");
  const struct {
    fs::path path;
    bool refused;
  } cases[] = {
      {dir_ / "other.mp4", true},              // never chosen
      {dir_ / "sub" / "chosen.mp4", true},     // the same name elsewhere
      {"chosen.mp4", true},                    // relative
      {dir_ / "alias" / "chosen.mp4", false},  // the chosen file through a linked folder
      {chosen, true},                          // already downloaded to once
  };
  // The order matters. The first three refusals must not use up the choice, the linked spelling
  // then spends it, and the last case finds it gone although it is the very path the dialog gave.
  for (const auto& c : cases) {
    auto answer = download(server_->https("/video.mp4"), c.path);
    if (c.refused) {
      EXPECT_EQ(answer.error, video::unchosen_path_text(c.path.string())) << c.path;
    } else {
      EXPECT_TRUE(answer.ok) << c.path << ": " << answer.error;
    }
  }
  EXPECT_TRUE(read_bytes(chosen) == server_->video());
  EXPECT_FALSE(fs::exists(dir_ / "other.mp4"));
  EXPECT_FALSE(fs::exists(dir_ / "sub" / "chosen.mp4"));
}

TEST_F(MediaDownload, AFailedDownloadLeavesNoPartAndKeepsTheEarlierFile) {
  const fs::path target = dir_ / "meeting.mp4";
  const struct {
    std::string path;
    std::string error_start;
  } cases[] = {
      {"/broken.mp4", "Failed to download file: "},
      {"/missing.mp4", "Failed to download file: 404"},
  };
  for (const auto& c : cases) {
    write_bytes(target, "the earlier file");
    // Chosen again in each round, so the second case does not depend on whether a failed download
    // uses up the choice.
    ASSERT_TRUE(choose(target).ok);
    auto answer = download(server_->https(c.path) + "?X-Signature=secret-sig", target);
    ASSERT_FALSE(answer.ok) << c.path;
    EXPECT_TRUE(answer.error.starts_with(c.error_start)) << answer.error;
    // The query carries a signature, which must not end up in an error text that may be shown or
    // logged.
    EXPECT_EQ(answer.error.find("secret-sig"), std::string::npos) << answer.error;
    EXPECT_EQ(read_bytes(target), "the earlier file") << c.path;
    // The earlier file is the only entry, so the temporary file was removed after the failure.
    EXPECT_EQ(listing(), std::vector<std::string>{"meeting.mp4"}) << c.path;
  }
}

TEST_F(MediaDownload, LinksAtTheTemporaryNameOrTheTargetAreNotWrittenThrough) {
  write_bytes(dir_ / "victim", "keep me");
  // A fixed tag makes the temporary name predictable: a dot, the target name, the tag and ".part"
  // give ".meeting.mp4.fixed.part". The test can then place a link there beforehand.
  video::set_temporary_tag_source([] { return std::string("fixed"); });
  const fs::path target = dir_ / "meeting.mp4";
  const fs::path temporary = dir_ / ".meeting.mp4.fixed.part";
  fs::create_symlink(dir_ / "victim", temporary);
  ASSERT_TRUE(choose(target).ok);
  auto answer = download(server_->https("/video.mp4"), target);
  EXPECT_FALSE(answer.ok);
  EXPECT_TRUE(answer.error.starts_with("Failed to write file: ")) << answer.error;
  // The download must fail rather than follow the link, or the video would replace this content.
  EXPECT_EQ(read_bytes(dir_ / "victim"), "keep me");
  EXPECT_FALSE(fs::exists(target));
  // Removes the link, not the file it points to, so that the second half gets past the temporary
  // name and meets the link at the target.
  fs::remove(temporary);

  fs::create_symlink(dir_ / "victim", target);
  ASSERT_TRUE(choose(target).ok);
  answer = download(server_->https("/video.mp4"), target);
  EXPECT_EQ(answer.error,
            "Failed to write file: " + target.string() + " is a link; it is never written through");
  EXPECT_EQ(read_bytes(dir_ / "victim"), "keep me");
  // A plain rename would have replaced the link with the video and left the victim intact, so the
  // link itself is checked as well.
  EXPECT_TRUE(fs::is_symlink(target));
}

TEST_F(MediaDownload, PlainHttpIsRefusedBeforeAnythingIsSent) {
  const fs::path target = dir_ / "meeting.mp4";
  const struct {
    const char* name;
    bool overrides;
    std::string url;
    bool allowed;
  } cases[] = {
      {"elsewhere", true, server_->http("0.0.0.0", "/video.mp4"), false},
      {"loopback, overrides off", false, server_->http("127.0.0.1", "/video.mp4"), false},
      {"loopback in a test run", true, server_->http("127.0.0.1", "/video.mp4"), true},
  };
  // The allowed case comes last because the refused ones check that no target file exists yet.
  for (const auto& c : cases) {
    ASSERT_TRUE(choose(target).ok) << c.name;
    base::allow_test_overrides(c.overrides);
    const int hits = server_->hits();
    auto answer = download(c.url, target);
    // Restored before the assertions, since a failing ASSERT leaves the test at once.
    base::allow_test_overrides(true);
    if (c.allowed) {
      ASSERT_TRUE(answer.ok) << c.name << ": " << answer.error;
      EXPECT_TRUE(read_bytes(target) == server_->video()) << c.name;
    } else {
      EXPECT_EQ(answer.error, "The media address must use https: " + c.url) << c.name;
      // An unchanged count shows the address was refused before a request went out, not after a
      // reply came back.
      EXPECT_EQ(server_->hits(), hits) << c.name;
      EXPECT_FALSE(fs::exists(target)) << c.name;
    }
  }
}

}  // namespace
}  // namespace quorvel::test
