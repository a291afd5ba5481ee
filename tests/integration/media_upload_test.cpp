// The combine-and-upload flows against real FFmpeg and the fake cloud on 127.0.0.1: the answer
// comes at once, the combined MP4 reaches storage and the summary service, exactly one
// "summarize-status" event reaches the page, only consumed sound files are removed, no earlier
// recording is replaced and only the user's own files are read.
#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "cloud_fixture.hpp"
#include "platform/process.hpp"
#include "support/recorded_files.hpp"
#include "unit/media_test_env.hpp"
#include "video/media_recorder.hpp"
#include "video/media_upload.hpp"

namespace quorvel::test {
using namespace quorvel::base;
using namespace quorvel::video;
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// FFmpeg's generated test picture stands in for a recorded page, so no sample file is needed. The
// argument order matters: FFmpeg applies options to the next file named, so the sound input has to
// be added before the video codec options and the output path.
void make_webm(const fs::path& path, double seconds, bool with_sound) {
  const std::string d = std::to_string(seconds);
  std::vector<std::string> args = {"-f", "lavfi", "-i",
                                   "testsrc=size=160x120:rate=15:duration=" + d};
  if (with_sound) {
    // The options after this second input already belong to the output: the sine tone is spread to
    // two channels and encoded as Opus. Without this block the WebM has no sound stream at all,
    // which the tests on silent video rely on.
    args.insert(args.end(),
                {"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=" + d, "-ac",
                 "2", "-c:a", "libopus"});
  }
  args.insert(args.end(),
              {"-c:v", "libvpx", "-deadline", "realtime", "-cpu-used", "8", path.string()});
  ffmpeg_make(args);
}

// Noise compresses badly: its MP4 passes the summary task's 500 KB minimum.
const std::string& large_webm_bytes() {
  // The encode runs once, on the first call, and every later caller gets a reference to the same
  // bytes, which stay valid until the program ends. Tests write their own copy under a fresh name,
  // so none depends on another's file.
  static const std::string bytes = [] {
    const fs::path path = media_test_home() / "large-source.webm";
    // The geq filter gives each pixel a random brightness from 0 to 255 and holds both colour
    // planes at 128, which is neutral grey. Encoders find little to predict in such a picture.
    ffmpeg_make({"-f", "lavfi", "-i",
                 "nullsrc=size=320x240:rate=25:duration=2,geq=random(1)*255:128:128", "-f", "lavfi",
                 "-i", "sine=frequency=440:sample_rate=48000:duration=2", "-c:v", "libvpx",
                 "-deadline", "realtime", "-cpu-used", "16", "-b:v", "2M", "-c:a", "libopus",
                 path.string()});
    return read_file(path);
  }();
  return bytes;
}

// The tone is generated at the asked rate and then spread to the asked channel count. Tests choose
// unusual values, such as 22050 Hz mono, when they must recognise this sound in the combined file.
void make_wav(const fs::path& path, double seconds, int rate = 44100, int channels = 2) {
  ffmpeg_make({"-f", "lavfi", "-i",
               "sine=frequency=660:sample_rate=" + std::to_string(rate) +
                   ":duration=" + std::to_string(seconds),
               "-ac", std::to_string(channels), path.string()});
}

// With "p=0" ffprobe prints the bare number of seconds, and std::stod ignores the line end after
// it. If the process can't be run, the check fails and 0 comes back, which also falls outside the
// ranges the callers compare with.
double duration_of(const fs::path& path) {
  auto run = platform::run_process(
      {"/usr/bin/ffprobe",
       {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", path.string()}});
  EXPECT_TRUE(run && run->exit.success());
  return run ? std::stod(run->out) : 0;
}

// Fixture for the combine-and-upload commands. It adds three places for inputs, which differ in
// what the commands may do there: read and remove, read but keep, or not read at all. Each test
// starts signed in with the token "tok", and events gather in app_ for the length of the test.
class MediaUpload : public CloudTest {
 protected:
  // The base set-up has to come first, as dir_ and the sign-in used below belong to it. The folder
  // outside the user's files is made under dir_, while the other two come from the media test
  // home.
  void SetUp() override {
    CloudTest::SetUp();
    media_test_home();
    folder = media_recordings_folder();
    elsewhere = media_test_home() / "Documents" / unique_media_name("elsewhere");
    fs::create_directories(elsewhere);
    outside = dir_ / "outside";
    fs::create_directories(outside);
    // Tests of the signed-out behaviour call sign_in again with no token, which replaces this one
    // before they start a task.
    sign_in("tok", std::nullopt, std::nullopt);
  }

  // When summarize is left out, the key is missing from the arguments altogether. That is a
  // different input from a blank address, and WithoutASummaryAddressOnlyStorageRuns passes both.
  Answer combine(const fs::path& video, const fs::path& audio, const std::string& output,
                 std::optional<std::string> summarize = std::nullopt) {
    Json args = {{"videoPath", video.string()},
                 {"audioPath", audio.string()},
                 {"outputFilename", output},
                 {"storageApiBaseUrl", cloud_.base_url()}};
    if (summarize) args["summarizeApiBaseUrl"] = *summarize;
    return call_command(app_, "combine_audio_video_and_upload", args);
  }
  // The arguments are taken by value, so adding the storage address leaves the caller's object as
  // it was. Which sound paths are present is up to each test, because that choice is what the dual
  // flow is tested for.
  Answer dual(Json args) {
    args["storageApiBaseUrl"] = cloud_.base_url();
    return call_command(app_, "combine_dual_audio_video_and_upload", args);
  }
  // Every upload the flow started has reached the fake cloud.
  void wait_for_storage(std::size_t puts = 1) {
    // A failed ASSERT in a helper ends the helper, not the test that called it. The number is a
    // total, so tests that loop clear the recorded requests first; otherwise an upload from the
    // round before would satisfy the wait.
    ASSERT_TRUE(cloud_.wait_for("PUT", "/signed-upload/", puts, 30s));
  }

  fs::path folder;
  fs::path elsewhere;  // inside the user's folders, outside the recordings folder
  fs::path outside;    // outside the user's folders
};

// Both cloud endpoints are held while the command runs, so an answer that arrives proves the
// command doesn't wait for its uploads. After the release, the local MP4's hash is compared with
// what each endpoint received.
TEST_F(MediaUpload, PageCallAnswersAtOnceAndBothUploadsSendTheMp4) {
  const std::string stem = unique_media_name("page");
  const fs::path webm = folder / (stem + ".webm");
  write_file(webm, large_webm_bytes());
  // The holds must be in place before the command starts. Set later, a quick background task could
  // already have been answered, and the check that no event has been sent yet would depend on
  // timing.
  cloud_.hold("POST", "/storage/upload-link");
  cloud_.hold("POST", "/summary");

  auto answer = combine(webm, webm, stem + ".mp4", cloud_.base_url());
  ASSERT_TRUE(answer.ok) << answer.error;
  const fs::path mp4 = folder / (stem + ".mp4");
  // The raw text is compared here, not parsed JSON, so the order of the two keys and the lack of
  // spaces are checked too.
  EXPECT_EQ(answer.value, "{\"localFilePath\":\"" + mp4.string() + "\",\"isSummarizing\":true}");
  // Answered while both uploads are still held by the cloud.
  ASSERT_TRUE(cloud_.wait_for("POST", "/storage/upload-link", 1, 30s));
  ASSERT_TRUE(cloud_.wait_for("POST", "/summary", 1, 30s));
  // The summary request has arrived but has no reply yet, so an event at this point would mean the
  // page was told of a start the service had not confirmed.
  EXPECT_TRUE(app_->events_named("summarize-status").empty());
  cloud_.release("POST", "/storage/upload-link");
  cloud_.release("POST", "/summary");

  wait_for_storage();
  ASSERT_TRUE(app_->wait_for_events("summarize-status", 1, 30s));
  const std::string mp4_sha = sha256_file(mp4.string());

  auto link = cloud_.requests("POST", "/storage/upload-link");
  ASSERT_EQ(link.size(), 1u);
  EXPECT_EQ(link[0].json(), (Json{{"fileName", stem + ".mp4"}}));
  EXPECT_EQ(link[0].header("authorization"), "Bearer tok");
  auto put = cloud_.requests("PUT", "/signed-upload/");
  ASSERT_EQ(put.size(), 1u);
  // Equal hashes show that storage received the finished MP4 byte for byte, neither the WebM
  // source nor a file that was still being written.
  EXPECT_EQ(put[0].body_sha256, mp4_sha);
  auto summary = cloud_.requests("POST", "/summary");
  ASSERT_EQ(summary.size(), 1u);
  // The two named parts are indexed below, so the count has to be asserted first. The service gets
  // the same MP4 twice, as "file" and then as "video", and any further part would have to carry it
  // as well.
  ASSERT_GE(summary[0].parts.size(), 2u);
  for (const auto& part : summary[0].parts) {
    EXPECT_EQ(part.sha256, mp4_sha) << part.name;
    EXPECT_EQ(part.filename, stem + ".mp4");
  }
  EXPECT_EQ(summary[0].parts[0].name, "file");
  EXPECT_EQ(summary[0].parts[1].name, "video");

  auto events = app_->events_named("summarize-status");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(
      Json::parse(events[0].payload),
      (Json{{"status", "SUMMARIZING"},
            {"data", {{"statusConvert", {{"isConverting", true}, {"trackingKey", "track-1"}}}}}}));
  // The same WebM was given as video and as sound. A sound input in the recordings folder is
  // normally removed after the combine, so this checks that being the video as well protects it.
  EXPECT_TRUE(fs::exists(webm)) << "the page's WebM must stay";
}

// An earlier recording under the asked name stays; the combined file and its storage upload both
// take the free name in its place, in the form the caller asked for.
TEST_F(MediaUpload, AnEarlierRecordingKeepsItsNameAndStorageGetsTheNewOne) {
  struct Case {
    std::string extension;  // of the name the caller asks for
    std::string stored;     // suffix of the stem the storage upload asks for
  };
  // With "meeting.mp4" already there, asking for "meeting.mp4" gives the local file
  // "meeting-2.mp4" and the storage name "meeting-2.mp4". Asking for "meeting" gives the same
  // local file, but storage is asked for "meeting-2", without the extension.
  for (const Case& c : {Case{".mp4", "-2.mp4"}, Case{"", "-2"}}) {
    // Request 0 and the wait for one upload below must mean this round's, so the requests of the
    // previous round are dropped.
    cloud_.clear_requests();
    const std::string stem = unique_media_name("meeting");
    const fs::path earlier = folder / (stem + ".mp4");
    // The earlier take doesn't need to be a playable video, since only its name is in the way. Its
    // plain text makes any overwrite easy to detect.
    write_file(earlier, "the earlier take");
    const fs::path webm = folder / (stem + ".webm");
    make_webm(webm, 1, true);

    auto answer = combine(webm, webm, stem + c.extension);
    ASSERT_TRUE(answer.ok) << answer.error;
    const fs::path combined = folder / (stem + "-2.mp4");
    EXPECT_EQ(answer.json()["localFilePath"], combined.string()) << c.extension;
    EXPECT_EQ(read_file(earlier), "the earlier take") << c.extension;
    wait_for_storage();
    EXPECT_EQ(cloud_.requests("POST", "/storage/upload-link").at(0).json(),
              (Json{{"fileName", stem + c.stored}}));
    EXPECT_EQ(cloud_.requests("PUT", "/signed-upload/").at(0).body_sha256,
              sha256_file(combined.string()));
  }
}

// The four commands that read files the page names read only regular files inside the user's
// folders: anything else is refused, with the path in the text, before FFmpeg or the cloud sees
// it.
TEST_F(MediaUpload, InputsOutsideTheUsersFilesAreRefusedByEveryCommand) {
  // A check that let a FIFO through would hang FFmpeg: the lowered limit turns that into a wrong
  // answer instead.
  video::set_media_time_limit_base(std::chrono::seconds(5));
  const fs::path webm = folder / (unique_media_name("good") + ".webm");
  make_webm(webm, 1, true);
  const fs::path wav = folder / (unique_media_name("good") + ".wav");
  make_wav(wav, 1);

  const fs::path far = outside / "far.webm";
  // This file and the hidden one are copies of a good WebM, so they can be refused only for where
  // they lie, not because FFmpeg could not read them.
  write_file(far, read_file(webm));
  const fs::path hidden = media_test_home() / ".hidden" / "secret.webm";
  fs::create_directories(hidden.parent_path());
  write_file(hidden, read_file(webm));
  const fs::path fifo = folder / (unique_media_name("pipe") + ".webm");
  // The FIFO lies in an allowed folder, so its type is the one thing wrong with it. Opening it for
  // reading would block, as nothing ever writes to it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path link = folder / (unique_media_name("link") + ".webm");
  // The link itself sits in the recordings folder and its target outside. The check therefore has
  // to follow the link, yet the expected text names the link's path, as the page gave it, and not
  // the target.
  fs::create_symlink(far, link);
  // The expected texts also fix which rule speaks first: /dev/zero is both outside the folders and
  // no regular file, and it is reported as a forbidden path. Only the FIFO, whose place is
  // allowed, gets the message about its type.
  const struct {
    std::string what;
    std::string path;
    std::string error;
  } inputs[] = {
      {"another folder", far.string(), "forbidden path: " + far.string()},
      {"a hidden folder of home", hidden.string(), "forbidden path: " + hidden.string()},
      {"a FIFO", fifo.string(), "Not a regular file: " + fifo.string() + " is a FIFO"},
      {"a device", "/dev/zero", "forbidden path: /dev/zero"},
      {"a link to another folder", link.string(), "forbidden path: " + link.string()},
  };

  const std::string base = cloud_.base_url();
  const auto combine_args = [&](const std::string& video, const std::string& audio) {
    return Json{{"videoPath", video}, {"audioPath", audio}, {"outputFilename", "refused"}};
  };
  const auto upload_args = [&](const std::string& video, const std::string& audio) {
    Json args = combine_args(video, audio);
    args["storageApiBaseUrl"] = base;
    args["summarizeApiBaseUrl"] = base;
    return args;
  };
  const auto dual_args = [&](Json paths) {
    paths["outputFilename"] = "refused";
    paths["storageApiBaseUrl"] = base;
    paths["summarizeApiBaseUrl"] = base;
    return paths;
  };
  // Each entry puts the bad path into one argument and good files into the others, so a refusal
  // must come from that argument. The nine entries and five inputs give 45 calls.
  const struct {
    std::string command;
    std::function<Json(const std::string&)> args;
  } slots[] = {
      {"combine_audio_video", [&](const std::string& p) { return combine_args(p, wav.string()); }},
      {"combine_audio_video", [&](const std::string& p) { return combine_args(webm.string(), p); }},
      {"combine_audio_video_and_upload",
       [&](const std::string& p) { return upload_args(p, wav.string()); }},
      {"combine_audio_video_and_upload",
       [&](const std::string& p) { return upload_args(webm.string(), p); }},
      {"combine_dual_audio_video_and_upload",
       [&](const std::string& p) {
         return dual_args({{"videoPath", p}, {"micPath", wav.string()}});
       }},
      {"combine_dual_audio_video_and_upload",
       [&](const std::string& p) {
         return dual_args(
             {{"videoPath", webm.string()}, {"micPath", p}, {"loopbackPath", wav.string()}});
       }},
      {"combine_dual_audio_video_and_upload",
       [&](const std::string& p) {
         return dual_args(
             {{"videoPath", webm.string()}, {"micPath", wav.string()}, {"loopbackPath", p}});
       }},
      {"combine_dual_audio_video_and_upload",
       [&](const std::string& p) {
         // The fallback is given without microphone or loopback, the situation in which the dual
         // flow turns to it.
         return dual_args({{"videoPath", webm.string()}, {"fallbackAudioPath", p}});
       }},
      {"upload_to_summarize_api",
       [&](const std::string& p) {
         return Json{{"summarizeApiBaseUrl", base}, {"localFilePath", p}};
       }},
  };
  for (const auto& input : inputs) {
    for (const auto& slot : slots) {
      const Json args = slot.args(input.path);
      auto answer = call_command(app_, slot.command, args);
      EXPECT_EQ(answer.error, input.error) << slot.command << " " << args.dump();
    }
  }
  // The short limit was meant for the refused calls alone. It is raised again here so that later
  // FFmpeg runs in the same process have more than five seconds to work with.
  video::set_media_time_limit_base(std::chrono::seconds(120));
  EXPECT_TRUE(cloud_.requests().empty());
  EXPECT_TRUE(fs::exists(wav)) << "a refused call consumed nothing";
  // "refused" is the output name of all the combine calls above and "mixed-" begins the name of
  // the dual flow's intermediate sound file. Finding either would mean that FFmpeg work began
  // before the paths were checked.
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    EXPECT_FALSE(name.starts_with("refused") || name.starts_with("mixed-")) << entry.path();
  }
}

TEST_F(MediaUpload, WithoutASummaryAddressOnlyStorageRuns) {
  // An address made of spaces and a tab has to count as no address: the answer says isSummarizing
  // false, and no summary request is sent in either round.
  for (std::optional<std::string> summarize :
       {std::optional<std::string>(), std::optional<std::string>(" \t ")}) {
    cloud_.clear_requests();
    const std::string stem = unique_media_name("nosum");
    const fs::path webm = folder / (stem + ".webm");
    make_webm(webm, 1, true);
    // Without an extension the local file gets ".mp4"; storage is asked for the name as given.
    auto answer = combine(webm, webm, stem, summarize);
    ASSERT_TRUE(answer.ok) << answer.error;
    EXPECT_EQ(answer.json(), (Json{{"localFilePath", (folder / (stem + ".mp4")).string()},
                                   {"isSummarizing", false}}));
    wait_for_storage();
    EXPECT_EQ(cloud_.requests("POST", "/storage/upload-link")[0].json(),
              (Json{{"fileName", stem}}));
    EXPECT_EQ(cloud_.count("POST", "/summary"), 0u);
  }
  EXPECT_TRUE(app_->events_named("summarize-status").empty());
}

TEST_F(MediaUpload, SignedOutTheSummaryTaskReportsTheFailure) {
  sign_in(std::nullopt, std::nullopt, std::nullopt);
  const fs::path webm = folder / (unique_media_name("out") + ".webm");
  // The large source keeps the MP4 above the summary task's minimum size, so the missing token is
  // the only reason left for the failure. The combine itself needs no sign-in and still answers
  // with the file.
  write_file(webm, large_webm_bytes());
  auto answer = combine(webm, webm, unique_media_name("out-mp4"), cloud_.base_url());
  ASSERT_TRUE(answer.ok) << answer.error;
  const std::string mp4 = answer.json()["localFilePath"];
  ASSERT_TRUE(app_->wait_for_events("summarize-status", 1, 30s));
  auto events = app_->events_named("summarize-status");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(
      Json::parse(events[0].payload),
      (Json{{"status", "FAILED"}, {"error", "No access token available"}, {"filePath", mp4}}));
  EXPECT_EQ(cloud_.count("POST", "/summary"), 0u);
}

// The limit is 500 * 1024 = 512000 bytes, and a file of exactly that size passes. The task is
// called directly and has finished when it returns, so the events can be read without waiting. The
// contents need not be a real MP4, as the task looks at the size and sends the bytes.
TEST_F(MediaUpload, SummaryTaskSizeBoundary) {
  const fs::path small = folder / (unique_media_name("small") + ".mp4");
  const fs::path exact = folder / (unique_media_name("exact") + ".mp4");
  write_file(small, pattern_bytes(511999));
  write_file(exact, pattern_bytes(512000));

  video::background_combined_summarize_upload(app_, small.string(), cloud_.base_url(), auth_);
  auto events = app_->events_named("summarize-status");
  ASSERT_EQ(events.size(), 1u);
  // 511999 / 1024 is 499.999, which two decimals round to 500.00. That is why the text gives the
  // same figure for the file that is too small and for the minimum.
  EXPECT_EQ(Json::parse(events[0].payload),
            (Json{{"status", "FAILED"},
                  {"error",
                   "File too small: The file size (500.00 KB) is too small. Minimum file size is "
                   "500.00 KB (500KB)."},
                  {"filePath", small.string()}}));
  EXPECT_EQ(cloud_.count("POST", "/summary"), 0u);

  video::background_combined_summarize_upload(app_, exact.string(), cloud_.base_url(), auth_);
  events = app_->events_named("summarize-status");
  // Events add up over the three calls, so each call's own event is the last one: index 1 here and
  // index 2 for the missing file.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(Json::parse(events[1].payload)["status"], "SUMMARIZING");
  ASSERT_EQ(cloud_.count("POST", "/summary"), 1u);
  EXPECT_EQ(cloud_.requests("POST", "/summary")[0].parts[0].size, 512000u);

  video::background_combined_summarize_upload(app_, (folder / "gone.mp4").string(),
                                              cloud_.base_url(), auth_);
  events = app_->events_named("summarize-status");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(Json::parse(events[2].payload)["error"],
            "Failed to get file metadata: No such file or directory");
}

TEST_F(MediaUpload, StorageFailuresArePrintedAndToldToThePageOnTheirOwnEvent) {
  const fs::path webm = folder / (unique_media_name("blank") + ".webm");
  make_webm(webm, 1, true);

  // The task itself, run here so that its lines can be read.
  sign_in(std::nullopt, std::nullopt, std::nullopt);
  // The capture must start before the task, which runs on this thread. Both streams are collected
  // before the first check, so that a failure message is not swallowed by the capture.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  video::background_storage_upload(app_, webm.string(), cloud_.base_url(), "x.mp4", auth_);
  const std::string err = testing::internal::GetCapturedStderr();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(
      err.find("❌ Background upload failed for " + webm.string() + ": No access token available\n"),
      std::string::npos)
      << err;
  EXPECT_NE(out.find("   Local file is still available: " + webm.string() + "\n"),
            std::string::npos)
      << out;
  // The full event list is checked here, not just one name, so a storage failure that also sent a
  // "summarize-status" event would be noticed.
  ASSERT_EQ(app_->events().size(), 1u);
  EXPECT_EQ(app_->events()[0].name, "storage-upload-status");
  EXPECT_EQ(Json::parse(app_->events()[0].payload), (Json{{"status", "failed"},
                                                          {"fileName", webm.string()},
                                                          {"error", "No access token available"}}));

  // Through the command: a blank storage address neither stops the combine nor the answer.
  sign_in("tok", std::nullopt, std::nullopt);
  auto answer = call_command(app_, "combine_audio_video_and_upload",
                             {{"videoPath", webm.string()},
                              {"audioPath", webm.string()},
                              {"outputFilename", unique_media_name("blank-mp4")},
                              {"storageApiBaseUrl", ""}});
  ASSERT_TRUE(answer.ok) << answer.error;
  const std::string mp4 = answer.json()["localFilePath"];
  EXPECT_TRUE(fs::exists(mp4));
  // The direct call above left one storage event behind, so the command's own is the second, at
  // index 1.
  ASSERT_TRUE(app_->wait_for_events("storage-upload-status", 2, 30s));
  EXPECT_EQ(Json::parse(app_->events_named("storage-upload-status")[1].payload),
            (Json{{"status", "failed"},
                  {"fileName", mp4},
                  {"error",
                   "Failed to request upload link: The storage service address must use https: "
                   "/storage/upload-link"}}));
  EXPECT_TRUE(app_->events_named("summarize-status").empty());
}

// Queued answers are used up one per request, and after them the cloud answers normally. Three
// failures therefore use up the storage task's three tries, while one failure leads to a second
// request that succeeds. The summary has no second try, whether it gets a 500 or a cut connection.
TEST_F(MediaUpload, OnlyTheStorageUploadIsTriedAgainAndEachOutcomeHasItsOwnEvent) {
  const CloudAnswer down{500, "down", "text/plain"};
  const struct {
    const char* name;
    std::vector<CloudAnswer> links;
    std::vector<CloudAnswer> summaries;
    std::size_t link_requests;
    std::optional<std::string> storage_error;  // of the "storage-upload-status" event
    std::string summary_status;
  } cases[] = {
      {"storage fails three times, the summary starts",
       {down, down, down},
       {},
       3,
       "Upload link request failed (500 Internal Server Error): down",
       "SUMMARIZING"},
      {"storage passes on its second try, the summary fails once for good",
       {down},
       {down},
       2,
       std::nullopt,
       "FAILED"},
      {"the summary's connection is cut: not sent again",
       {},
       {CloudAnswer::cut_connection()},
       1,
       std::nullopt,
       "FAILED"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cloud_.clear_requests();
    // Events are not cleared between the cases, so each wait asks for one more than the number
    // already there, and back() then gives the newest.
    const std::size_t storage_events_before = app_->events_named("storage-upload-status").size();
    const std::size_t summary_events_before = app_->events_named("summarize-status").size();
    for (const auto& a : c.links) cloud_.enqueue("POST", "/storage/upload-link", a);
    for (const auto& a : c.summaries) cloud_.enqueue("POST", "/summary", a);
    const fs::path webm = folder / (unique_media_name("retry") + ".webm");
    write_file(webm, large_webm_bytes());

    auto answer = combine(webm, webm, unique_media_name("retry") + ".mp4", cloud_.base_url());
    ASSERT_TRUE(answer.ok) << answer.error;
    const std::string mp4 = answer.json()["localFilePath"];
    ASSERT_TRUE(app_->wait_for_events("summarize-status", summary_events_before + 1, 30s));
    const Json summary = Json::parse(app_->events_named("summarize-status").back().payload);
    EXPECT_EQ(summary["status"], c.summary_status) << summary;
    EXPECT_EQ(cloud_.count("POST", "/summary"), 1u) << "the summary is never sent twice";

    // Storage and summary run side by side, so storage may still be retrying when the summary
    // event arrives. A failure ends with an event, but a success sends none, so there the PUT is
    // what to wait for. The link requests can be counted only after that.
    if (c.storage_error) {
      ASSERT_TRUE(app_->wait_for_events("storage-upload-status", storage_events_before + 1, 30s));
      EXPECT_EQ(Json::parse(app_->events_named("storage-upload-status").back().payload),
                (Json{{"status", "failed"}, {"fileName", mp4}, {"error", *c.storage_error}}));
      // Without an upload link there is no address to send the file to, so no PUT may have been
      // made.
      EXPECT_EQ(cloud_.count("PUT", "/signed-upload/"), 0u);
    } else {
      wait_for_storage();
    }
    EXPECT_EQ(cloud_.count("POST", "/storage/upload-link"), c.link_requests);
    EXPECT_TRUE(fs::exists(mp4));
  }
}

// Which sound files a combine may remove afterwards.
TEST_F(MediaUpload, RemovesOnlySoundItFullyHolds) {
  // A sound file is removed when it lies in the recordings folder and is no longer than the video,
  // here 2 seconds. At 3.5 seconds the last 1.5 would be missing from the MP4, so the original
  // must stay. One video serves every case and so has to survive each of them.
  const fs::path video = folder / (unique_media_name("silent") + ".webm");
  make_webm(video, 2, false);
  struct Case {
    std::string what;
    fs::path audio;
    double seconds;
    bool removed;
  };
  const std::vector<Case> cases = {
      {"shorter, in the recordings folder", folder / (unique_media_name("short") + ".wav"), 1.5,
       true},
      {"as long, in the recordings folder", folder / (unique_media_name("same") + ".wav"), 2.0,
       true},
      {"longer than the video: -shortest cut it", folder / (unique_media_name("long") + ".wav"),
       3.5, false},
      {"outside the recordings folder", elsewhere / (unique_media_name("far") + ".wav"), 1.5,
       false},
  };
  for (const auto& c : cases) {
    make_wav(c.audio, c.seconds);
    auto answer = combine(video, c.audio, unique_media_name("held"));
    ASSERT_TRUE(answer.ok) << c.what << ": " << answer.error;
    // There is no wait before this check: the removal has to be done by the time the command
    // answers.
    EXPECT_EQ(!fs::exists(c.audio), c.removed) << c.what;
    EXPECT_TRUE(fs::exists(video)) << c.what;
  }
}

TEST_F(MediaUpload, NeverRemovesTheVideoHoweverItIsSpelled) {
  const std::string stem = unique_media_name("spelled");
  const fs::path webm = folder / (stem + ".webm");
  make_webm(webm, 1, true);
  // The folder has to exist, because the system looks up "sub" before it goes back through "..".
  fs::create_directories(folder / "sub");
  fs::create_symlink(webm, elsewhere / "link.webm");
  // Each spelling leads to the video's own file under a different path text. If the two inputs
  // were compared as text, the second would pass for a separate sound file of the same length, and
  // removing it could delete the recording.
  for (const fs::path& other : {folder / "sub" / ".." / (stem + ".webm"), elsewhere / "link.webm",
                                folder / "." / (stem + ".webm")}) {
    auto answer = combine(webm, other, unique_media_name("spelled-mp4"));
    ASSERT_TRUE(answer.ok) << other << ": " << answer.error;
    EXPECT_TRUE(fs::exists(webm)) << other;
    EXPECT_TRUE(fs::exists(other)) << other;
  }
}

TEST_F(MediaUpload, TheGivenSoundIsMuxedEvenWhenTheVideoHasItsOwn) {
  // The video brings stereo sound of its own; the mono WAV the user recorded is what the
  // combined file carries, so it is held and cleaned up.
  const fs::path video = folder / (unique_media_name("talking") + ".webm");
  make_webm(video, 2, true);
  const fs::path wav = folder / (unique_media_name("mono") + ".wav");
  // The video's own sound is 48000 Hz stereo, so 22050 Hz and one channel in the result can come
  // only from this WAV. At 1 second it is also shorter than the video, which makes it eligible for
  // removal.
  make_wav(wav, 1.0, 22050, 1);
  auto answer = combine(video, wav, unique_media_name("talking-mp4"));
  ASSERT_TRUE(answer.ok) << answer.error;
  auto run = platform::run_process(
      {"/usr/bin/ffprobe",
       {"-v", "error", "-select_streams", "a", "-show_entries", "stream=channels,sample_rate",
        "-of", "json", answer.json()["localFilePath"].get<std::string>()}});
  ASSERT_TRUE(run && run->exit.success());
  const Json streams = Json::parse(run->out)["streams"];
  // Exactly one sound stream is allowed: the given sound replaces the video's own and is not added
  // beside it. In ffprobe's JSON the channel count is a number but the sample rate is a string.
  ASSERT_EQ(streams.size(), 1u) << run->out;
  EXPECT_EQ(streams[0]["channels"], 1);
  EXPECT_EQ(streams[0]["sample_rate"], "22050");
  EXPECT_FALSE(fs::exists(wav));
}

TEST_F(MediaUpload, KeepsASoundInputThatGaveNoSound) {
  // A sound input without any sound stream: the result has the picture only, and the input is
  // kept, as nothing of it reached the combined file.
  const fs::path video = folder / (unique_media_name("talking") + ".webm");
  make_webm(video, 2, true);
  const fs::path silent = folder / (unique_media_name("no-sound") + ".webm");
  // By place and length this file could be removed: it is in the recordings folder and 1 second
  // against the video's 2. Only its lack of a sound stream speaks for keeping it.
  make_webm(silent, 1, false);
  auto answer = combine(video, silent, unique_media_name("picture-only"));
  ASSERT_TRUE(answer.ok) << answer.error;
  EXPECT_TRUE(fs::exists(silent));
}

// The video is silent and, at 2 seconds, longer than any of the sounds, so the result ends with
// the sound that was used. A mix lasts as long as its longer part, 1.5 seconds. The lengths lie
// 0.5 apart, well beyond the tolerance of 0.15.
TEST_F(MediaUpload, DualFlowAudioChoice) {
  const fs::path video = folder / (unique_media_name("dual-video") + ".webm");
  make_webm(video, 2, false);
  struct Case {
    std::string what;
    bool mic, loopback, fallback_inside, fallback_outside;
    double expected_seconds;  // of the result; -1: the command fails
    bool in_parts = false;    // the recorder's files, past a (lowered) size limit
  };
  // mic 1.5 s, loopback 1.0 s, fallback 0.5 s: the result's length tells which sound was used.
  const std::vector<Case> cases = {
      {"both: mixed", true, true, false, false, 1.5},
      {"only the loopback", false, true, false, false, 1.0},
      {"only the microphone", true, false, false, false, 1.5},
      {"neither: the fallback", false, false, true, false, 0.5},
      {"neither: a fallback outside stays", false, false, false, true, 0.5},
      {"nothing at all", false, false, false, false, -1},
      {"both in parts: every part mixed", true, true, false, false, 1.5, true},
      {"only the loopback, in parts", false, true, false, false, 1.0, true},
  };
  for (const auto& c : cases) {
    const fs::path mic = folder / (unique_media_name("mic") + "_mic.wav");
    const fs::path loopback = folder / (unique_media_name("rec") + "_loopback.wav");
    const fs::path fallback =
        (c.fallback_outside ? elsewhere : folder) / (unique_media_name("fallback") + ".wav");
    std::vector<fs::path> parts;
    // Every file made in parts is remembered, so that the clean-up can be checked for each one and
    // not just for the first. The size assertion makes sure the recording really was split; with a
    // single part the case would test nothing new.
    const auto record = [&](const fs::path& first, double seconds, int rate, int channels) {
      if (!c.in_parts) return make_wav(first, seconds, rate, channels);
      auto made = write_recording_in_parts(first, seconds, rate, channels, 660, 100'000);
      ASSERT_GT(made.size(), 1u);
      parts.insert(parts.end(), made.begin(), made.end());
    };
    // In parts the microphone is stereo: the AAC encoder refuses the lone front-left channel
    // that the recorder's header names for mono, in one part or many alike.
    if (c.mic) record(mic, 1.5, 48000, c.in_parts ? 2 : 1);
    if (c.loopback) record(loopback, 1.0, 44100, 2);
    if (c.fallback_inside || c.fallback_outside) make_wav(fallback, 0.5);
    // loopbackPath is passed even when no such file was made, so a path that leads nowhere must
    // count as no loopback. The microphone is left empty instead, and the fallback's key is added
    // only when its file exists.
    Json args = {{"videoPath", video.string()},
                 {"micPath", c.mic ? mic.string() : std::string()},
                 {"loopbackPath", loopback.string()},
                 {"outputFilename", unique_media_name("dual")}};
    if (c.fallback_inside || c.fallback_outside) args["fallbackAudioPath"] = fallback.string();
    auto answer = dual(args);
    if (c.expected_seconds < 0) {
      ASSERT_FALSE(answer.ok) << c.what;
      EXPECT_EQ(answer.error, "No audio files available to combine with video");
      continue;
    }
    ASSERT_TRUE(answer.ok) << c.what << ": " << answer.error;
    const fs::path mp4 = answer.json()["localFilePath"].get<std::string>();
    EXPECT_NEAR(duration_of(mp4), c.expected_seconds, 0.15) << c.what;
    EXPECT_FALSE(fs::exists(mic)) << c.what;
    EXPECT_FALSE(fs::exists(loopback)) << c.what;
    for (const auto& part : parts) EXPECT_FALSE(fs::exists(part)) << c.what << ": " << part;
    // One comparison covers three situations: a fallback in the recordings folder is removed, one
    // outside stays, and where none was made the file is missing and the flag is false.
    EXPECT_EQ(fs::exists(fallback), c.fallback_outside) << c.what;
    EXPECT_TRUE(fs::exists(video)) << c.what;
  }
  // The mix is an intermediate file in the recordings folder. It must be gone after every case,
  // including the one in which the command failed.
  for (const auto& entry : fs::directory_iterator(folder)) {
    EXPECT_FALSE(entry.path().filename().string().starts_with("mixed-"))
        << "mix left behind: " << entry.path();
  }
}

// Both runs mix at the same time but last 0.8 and 1.6 seconds. If they shared one intermediate
// file, a result could carry the other run's sound, and its length would be off by 0.8, far more
// than the tolerance of 0.15.
TEST_F(MediaUpload, TwoMixesAtOnceKeepTheirOwnSound) {
  const fs::path video = folder / (unique_media_name("both") + ".webm");
  make_webm(video, 2, false);
  struct Run {
    double seconds;
    fs::path mic, loopback;
    Answer answer;
  };
  std::vector<Run> runs = {{0.8, {}, {}, {}}, {1.6, {}, {}, {}}};
  for (auto& r : runs) {
    r.mic = folder / (unique_media_name("m") + "_mic.wav");
    r.loopback = folder / (unique_media_name("m") + "_loopback.wav");
    make_wav(r.mic, r.seconds, 48000, 1);
    make_wav(r.loopback, r.seconds, 44100, 2);
  }
  std::vector<std::thread> threads;
  for (auto& r : runs) {
    // Each thread writes only its own element's answer, and the vector is not resized while they
    // run, so no lock is needed. The answers are read after both joins, and the checks stay on the
    // test's own thread.
    threads.emplace_back([&] {
      r.answer = dual({{"videoPath", video.string()},
                       {"micPath", r.mic.string()},
                       {"loopbackPath", r.loopback.string()},
                       {"outputFilename", unique_media_name("pair")}});
    });
  }
  for (auto& t : threads) t.join();
  for (const auto& r : runs) {
    ASSERT_TRUE(r.answer.ok) << r.answer.error;
    EXPECT_NEAR(duration_of(r.answer.json()["localFilePath"].get<std::string>()), r.seconds, 0.15);
  }
}

}  // namespace
}  // namespace quorvel::test
