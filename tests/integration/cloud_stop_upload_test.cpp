// Stop-and-upload of an audio recording on the real PulseAudio daemon of the test services:
// the command answers at once, the fake cloud receives the loopback file by PUT and by the
// multipart upload, and exactly one "summarize-status" event reports the summary.
#include <gtest/gtest.h>

#include "audio/recorder.hpp"
#include "cloud/upload_commands.hpp"
#include "cloud_fixture.hpp"
#include "platform/audio_capture.hpp"
#include "unit/audio_fake_capture.hpp"

namespace quorvel::test {
using namespace quorvel::base;
using namespace quorvel::audio;
using namespace quorvel::auth;
using namespace quorvel::cloud;
namespace {

using namespace std::chrono_literals;

class StopAndUpload : public CloudTest {
 protected:
  void SetUp() override {
    CloudTest::SetUp();
    auto probe = platform::make_audio_capture()->default_input_device();
    if (!probe) GTEST_SKIP() << "no PulseAudio server answers: " << probe.error();
    auto recorder = AudioRecorder::create();
    ASSERT_TRUE(recorder) << recorder.error();
    app_->states().manage(std::make_shared<Locked<AudioRecorder>>(std::move(*recorder)));
    // Keeps the null sink at low latency, so the loopback file grows with the clock.
    pacer_ = std::make_unique<ChildProcess>(std::vector<std::string>{
        "parecord", "--raw", "--latency-msec=20", "-d", "ci_out.monitor", "/dev/null"});
    sign_in("tok", std::nullopt, std::nullopt);
  }
  void TearDown() override {
    if (app_->states().try_get<Locked<AudioRecorder>>()) {
      (void)call_command(app_, "stop_system_audio_recording");
    }
    pacer_.reset();
    CloudTest::TearDown();
  }

  std::filesystem::path start(const std::string& stem) {
    const auto output = rec_dir() / (stem + ".wav");
    auto a =
        call_command(app_, "start_system_audio_recording",
                     {{"outputPath", output.string()},
                      {"settings", {{"sample_rate", 44100}, {"channels", 2}, {"format", "wav"}}}});
    EXPECT_TRUE(a.ok) << a.error;
    return rec_dir() / (stem + "_loopback.wav");
  }
  Answer stop_and_upload(const Json& args) {
    return call_command(app_, "stop_and_upload_system_audio_recording", args);
  }
  Json both_uploads() const {
    return {{"storageApiBaseUrl", cloud_.base_url()},
            {"summarizeApiBaseUrl", cloud_.base_url()},
            {"allowSummarize", true},
            {"allowUploadToStorage", true}};
  }
  static std::uint64_t size_of(const std::filesystem::path& p) {
    std::error_code ec;
    auto n = std::filesystem::file_size(p, ec);
    return ec ? 0 : n;
  }
  static std::string stop_result(const std::filesystem::path& loopback, bool summarizing,
                                 const std::filesystem::path& mic) {
    OrderedJson out = OrderedJson::object();
    out["localFilePath"] = loopback.string();
    out["isSummarizing"] = summarizing;
    out["micFilePath"] = mic.string();
    out["loopbackFilePath"] = loopback.string();
    return out.dump();
  }

  const std::filesystem::path& rec_dir() {
    if (!recordings_) recordings_ = std::make_unique<UserFolder>(dir_.filename().string());
    return recordings_->path();
  }

  std::unique_ptr<ChildProcess> pacer_;
  std::unique_ptr<UserFolder> recordings_;
};

TEST_F(StopAndUpload, AnswersAtOnceThenUploadsTheLoopbackFileAndReportsOnce) {
  cloud_.set_delay("POST", "/storage/upload-link", 3s);
  cloud_.set_delay("POST", "/summary", 3s);
  const auto loopback = start("meeting");
  ASSERT_TRUE(wait_until([&] { return size_of(loopback) > 700'000; }, 20s))
      << "the loopback file did not grow";

  auto answer = stop_and_upload(both_uploads());
  // Answered before the delayed cloud could have answered anything.
  const bool put_yet = cloud_.count("PUT", "/signed-upload/") > 0;
  const bool event_yet = !app_->events_named(kSummarizeStatusEvent).empty();
  ASSERT_TRUE(answer.ok) << answer.error;
  EXPECT_FALSE(put_yet);
  EXPECT_FALSE(event_yet);
  EXPECT_EQ(answer.value, stop_result(loopback, true, rec_dir() / "meeting_mic.wav"));
  EXPECT_EQ(call_command(app_, "is_system_audio_recording").value, "false");

  ASSERT_TRUE(cloud_.wait_for("PUT", "/signed-upload/", 1, 30s));
  ASSERT_TRUE(app_->wait_for_events(kSummarizeStatusEvent, 1, 30s));
  const std::string file_sha = sha256_file(loopback.string());
  const auto file_size = size_of(loopback);

  auto put = cloud_.requests("PUT", "/signed-upload/").at(0);
  EXPECT_EQ(put.body_size, file_size);
  EXPECT_EQ(put.body_sha256, file_sha);
  EXPECT_FALSE(put.has_header("authorization"));
  EXPECT_EQ(cloud_.requests("POST", "/storage/upload-link").at(0).json(),
            (Json{{"fileName", "meeting_loopback.wav"}}));

  auto summary = cloud_.requests("POST", "/summary").at(0);
  EXPECT_EQ(summary.header("authorization"), "Bearer tok");
  ASSERT_EQ(summary.parts.size(), 2u);
  const char* names[] = {"file", "audio"};
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& part = summary.parts[i];
    EXPECT_EQ(part.name, names[i]);
    EXPECT_EQ(part.content_type, "audio/wav");
    EXPECT_EQ(part.filename, "meeting_loopback.wav");
    EXPECT_EQ(part.size, file_size);
    EXPECT_EQ(part.sha256, file_sha);
  }

  // The storage outcome goes to the log only; the summary's to exactly one event.
  ASSERT_TRUE(wait_until(
      [] { return !LogCapture::get().with_message("background audio upload succeeded").empty(); },
      30s));
  auto logged = LogCapture::get().with_message("background audio upload succeeded").at(0);
  EXPECT_EQ(logged.fields, (Json{{"path", loopback.string()}, {"remote", "meeting_loopback.wav"}}));
  auto events = app_->events_named(kSummarizeStatusEvent);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(
      events[0].payload,
      R"({"data":{"statusConvert":{"isConverting":true,"trackingKey":"track-1"}},"status":"SUMMARIZING"})");
}

TEST_F(StopAndUpload, ARecordingUnder500KBReportsOneFailure) {
  const auto loopback = start("short");
  // Some sound, well under the minimum.
  ASSERT_TRUE(wait_until([&] { return size_of(loopback) > 40'000; }, 20s));
  auto answer = stop_and_upload(both_uploads());
  ASSERT_TRUE(answer.ok) << answer.error;
  const auto size = size_of(loopback);
  ASSERT_LT(size, 512'000u) << "the recording ran too long for this test";
  ASSERT_TRUE(app_->wait_for_events(kSummarizeStatusEvent, 1, 30s));
  ASSERT_TRUE(cloud_.wait_for("PUT", "/signed-upload/", 1, 30s)) << "storage still receives it";
  auto events = app_->events_named(kSummarizeStatusEvent);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].payload, to_json_text(Json{{"status", "FAILED"},
                                                 {"error", summarize_file_too_small_text(size)},
                                                 {"filePath", loopback.string()}})
                                   .text);
  EXPECT_TRUE(events[0].payload.starts_with(R"({"error":"File too small: The file size ()"));
  EXPECT_EQ(cloud_.count("POST", "/summary"), 0u);
}

TEST_F(StopAndUpload, RejectionsAndTheFlags) {
  // A blank storage address: nothing happens, the recording goes on.
  start("blank");
  auto blank = stop_and_upload({{"storageApiBaseUrl", " \t "}, {"allowUploadToStorage", true}});
  EXPECT_EQ(blank.error, "storage_api_base_url is required");
  EXPECT_EQ(call_command(app_, "is_system_audio_recording").value, "true");

  // Neither flag: stopped, nothing started.
  auto none = stop_and_upload(
      {{"storageApiBaseUrl", cloud_.base_url()}, {"summarizeApiBaseUrl", cloud_.base_url()}});
  ASSERT_TRUE(none.ok) << none.error;
  EXPECT_EQ(none.value,
            stop_result(rec_dir() / "blank_loopback.wav", false, rec_dir() / "blank_mic.wav"));

  // Not recording: the recorder's text, nothing started.
  EXPECT_EQ(stop_and_upload(both_uploads()).error,
            "Failed to stop recording: Not currently recording");

  // Summarizing asked for without a usable address: no summary task.
  for (const Json& url : {Json(nullptr), Json(""), Json("  ")}) {
    start("nosummary");
    Json args = both_uploads();
    args["summarizeApiBaseUrl"] = url;
    args["allowUploadToStorage"] = false;
    auto a = stop_and_upload(args);
    ASSERT_TRUE(a.ok) << a.error;
    EXPECT_EQ(Json::parse(a.value)["isSummarizing"], false) << url;
  }

  // A storage upload that fails three times reaches the log at error level, with the path and
  // the text, and the page on its own event, never on "summarize-status".
  for (int i = 0; i < 3; ++i) {
    cloud_.enqueue("POST", "/storage/upload-link", CloudAnswer{500, "storage down", "text/plain"});
  }
  const auto loopback = start("failing");
  Json args = both_uploads();
  args["allowSummarize"] = false;
  args["fileName"] = "  Weekly  ";
  ASSERT_TRUE(stop_and_upload(args).ok);
  const std::string message = "background audio upload failed (recording is still saved locally)";
  ASSERT_TRUE(wait_until([&] { return !LogCapture::get().with_message(message).empty(); }, 30s));
  auto logged = LogCapture::get().with_message(message).at(0);
  EXPECT_EQ(logged.level, logging::Level::Error);
  EXPECT_EQ(
      logged.fields,
      (Json{{"path", loopback.string()},
            {"error", "Upload link request failed (500 Internal Server Error): storage down"}}));
  EXPECT_EQ(cloud_.requests("POST", "/storage/upload-link").back().json(),
            (Json{{"fileName", "  Weekly  "}}));
  ASSERT_TRUE(app_->wait_for_events(kStorageUploadStatusEvent, 1, 30s));
  EXPECT_EQ(app_->events_named(kStorageUploadStatusEvent).at(0).payload,
            to_json_text(Json{{"status", "failed"},
                              {"fileName", loopback.string()},
                              {"error",
                               "Upload link request failed (500 Internal Server Error): "
                               "storage down"}})
                .text);

  // Only the last stop sent anything, its three tries; no summary event came of any of them.
  EXPECT_EQ(cloud_.requests().size(), 3u);
  EXPECT_EQ(take_retry_waits(), (std::vector<std::chrono::milliseconds>{std::chrono::seconds(2),
                                                                        std::chrono::seconds(8)}));
  EXPECT_TRUE(app_->events_named(kSummarizeStatusEvent).empty());
  EXPECT_EQ(app_->events_named(kStorageUploadStatusEvent).size(), 1u);
}

// The same command on a capture whose system-sound stream cannot open.
class StopAndUploadMicOnly : public CloudTest {
 protected:
  void SetUp() override {
    CloudTest::SetUp();
    fake_ = std::make_shared<FakeCapture>();
    auto recorder = AudioRecorder::create(fake_);
    ASSERT_TRUE(recorder) << recorder.error();
    app_->states().manage(std::make_shared<Locked<AudioRecorder>>(std::move(*recorder)));
    sign_in("tok", std::nullopt, std::nullopt);
  }
  std::shared_ptr<FakeCapture> fake_;
};

TEST_F(StopAndUploadMicOnly, WhenOnlyTheSystemSoundFailedTheMicrophoneFileIsUploaded) {
  fake_->output->open_error = "no such device";
  const UserFolder recordings(dir_.filename().string());
  const auto& folder = recordings.path();
  const auto output = folder / "talk.wav";
  auto started =
      call_command(app_, "start_system_audio_recording",
                   {{"outputPath", output.string()},
                    {"settings", {{"sample_rate", 48000}, {"channels", 1}, {"format", "wav"}}}});
  ASSERT_TRUE(started.ok) << started.error << started.value;
  ASSERT_TRUE(fake_->wait_playing("mic"));
  // About 2.9 s of a tone at 48 kHz: over the summary's minimum as 32-bit floats.
  std::vector<float> block(4800);
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = (i % 48) < 24 ? 0.25f : -0.25f;
  for (int n = 0; n < 29; ++n) fake_->push("mic", block);

  auto answer = call_command(app_, "stop_and_upload_system_audio_recording",
                             {{"storageApiBaseUrl", cloud_.base_url()},
                              {"summarizeApiBaseUrl", cloud_.base_url()},
                              {"allowSummarize", true},
                              {"allowUploadToStorage", true}});
  ASSERT_TRUE(answer.ok) << answer.error;
  const auto mic = folder / "talk_mic.wav";
  ASSERT_TRUE(app_->wait_for_events(kSummarizeStatusEvent, 1, 30s));
  EXPECT_EQ(
      app_->events_named(kSummarizeStatusEvent).at(0).payload,
      R"({"data":{"statusConvert":{"isConverting":true,"trackingKey":"track-1"}},"status":"SUMMARIZING"})");
  const std::string mic_sha = sha256_file(mic.string());
  ASSERT_EQ(cloud_.count("POST", "/summary"), 1u);
  EXPECT_EQ(cloud_.requests("POST", "/summary")[0].parts.at(0).sha256, mic_sha);
  EXPECT_EQ(cloud_.requests("POST", "/summary")[0].parts.at(0).filename, "talk_mic.wav");
  ASSERT_TRUE(cloud_.wait_for("PUT", "/signed-upload/", 1, 30s));
  EXPECT_EQ(cloud_.requests("PUT", "/signed-upload/")[0].body_sha256, mic_sha);
  EXPECT_EQ(cloud_.requests("POST", "/storage/upload-link").at(0).json(),
            (Json{{"fileName", "talk_mic.wav"}}));
}

}  // namespace
}  // namespace quorvel::test
