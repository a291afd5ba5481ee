// Stop-and-upload of an audio recording on the real PulseAudio daemon of the test services:
// the command answers at once, naming the file it uploads, the fake cloud receives the mix of
// both voices by PUT and by the multipart upload, and exactly one "summarize-status" event
// reports the summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>

#include "app/unsent_recordings.hpp"
#include "audio/recorder.hpp"
#include "base/recording_parts.hpp"
#include "base/take_journal.hpp"
#include "cloud/upload_commands.hpp"
#include "cloud_fixture.hpp"
#include "platform/audio_capture.hpp"
#include "support/recorded_files.hpp"
#include "support/sound_check.hpp"
#include "unit/audio_fake_capture.hpp"

namespace quorvel::test {
using namespace quorvel::base;
using namespace quorvel::audio;
using namespace quorvel::auth;
using namespace quorvel::cloud;
namespace {

using base::recording_parts;

using namespace std::chrono_literals;

// Seconds of sound in the parts together (finished files).
double seconds_in(const std::vector<std::filesystem::path>& parts) {
  double total = 0;
  for (const auto& part : parts) total += wav_seconds_on_disk(part);
  return total;
}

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
  // `uploaded`: the file an upload sends, when one runs.
  static std::string stop_result(const std::filesystem::path& loopback, bool summarizing,
                                 const std::filesystem::path& mic,
                                 const std::optional<std::filesystem::path>& uploaded) {
    OrderedJson out = OrderedJson::object();
    out["localFilePath"] = loopback.string();
    out["isSummarizing"] = summarizing;
    out["micFilePath"] = mic.string();
    out["loopbackFilePath"] = loopback.string();
    if (uploaded) out["uploadFilePath"] = uploaded->string();
    return out.dump();
  }

  const std::filesystem::path& rec_dir() {
    if (!recordings_) recordings_ = std::make_unique<UserFolder>(dir_.filename().string());
    return recordings_->path();
  }

  std::unique_ptr<ChildProcess> pacer_;
  std::unique_ptr<UserFolder> recordings_;
};

TEST_F(StopAndUpload, AnswersAtOnceThenUploadsBothVoicesMixedAndReportsOnce) {
  cloud_.set_delay("POST", "/storage/upload-link", 3s);
  cloud_.set_delay("POST", "/summary", 3s);
  cloud_.set_keep_limit(64u << 20);
  const auto loopback = start("meeting");
  const auto mic = rec_dir() / "meeting_mic.wav";
  // The mix takes the microphone's format (16-bit mono at 48 kHz, 96 KB a second) and must pass
  // the summary's minimum: both sources hold well over six seconds first.
  ASSERT_TRUE(
      wait_until([&] { return size_of(loopback) > 2'400'000 && size_of(mic) > 1'300'000; }, 60s))
      << "the recorded files did not grow";

  auto answer = stop_and_upload(both_uploads());
  // Answered before the delayed cloud could have answered anything.
  const bool put_yet = cloud_.count("PUT", "/signed-upload/") > 0;
  const bool event_yet = !app_->events_named(kSummarizeStatusEvent).empty();
  ASSERT_TRUE(answer.ok) << answer.error;
  EXPECT_FALSE(put_yet);
  EXPECT_FALSE(event_yet);
  // It names the mix the uploads send, before FFmpeg has made it.
  const auto mixed = rec_dir() / "meeting_mixed.wav";
  EXPECT_EQ(answer.value, stop_result(loopback, true, mic, mixed));
  EXPECT_EQ(call_command(app_, "is_system_audio_recording").value, "false");

  ASSERT_TRUE(cloud_.wait_for("PUT", "/signed-upload/", 1, 60s));
  ASSERT_TRUE(app_->wait_for_events(kSummarizeStatusEvent, 1, 60s));
  // The mix stays beside its two sources, and it is what both uploads sent.
  const std::string file_sha = sha256_file(mixed.string());
  const auto file_size = size_of(mixed);
  ASSERT_GT(file_size, 0u);
  EXPECT_GT(size_of(mic), 0u);
  EXPECT_GT(size_of(loopback), 0u);

  auto put = cloud_.requests("PUT", "/signed-upload/").at(0);
  EXPECT_EQ(put.body_size, file_size);
  EXPECT_EQ(put.body_sha256, file_sha);
  EXPECT_FALSE(put.has_header("authorization"));
  EXPECT_EQ(cloud_.requests("POST", "/storage/upload-link").at(0).json(),
            (Json{{"fileName", "meeting_mixed.wav"}}));

  // Each voice is in what the cloud received, near its level in its own file (the mix halves
  // each input, about -6 dB).
  ASSERT_EQ(put.body.size(), put.body_size) << "the fake kept only part of the upload";
  const auto received = dir_ / "received.wav";
  {
    std::ofstream out(received, std::ios::binary);
    out.write(put.body.data(), static_cast<std::streamsize>(put.body.size()));
  }
  struct Voice {
    const char* what;
    std::filesystem::path source;
    double hz;
  };
  for (const Voice& voice : {Voice{"system sound", loopback, 440}, Voice{"microphone", mic, 880}}) {
    const double own = tone_level_db(voice.source, voice.hz, 0.5, 1.0);
    const double uploaded = tone_level_db(received, voice.hz, 0.5, 1.0);
    EXPECT_GT(own, -60) << voice.what << ": no tone in its own file";
    EXPECT_NEAR(uploaded, own, 10.0) << voice.what;
  }

  auto summary = cloud_.requests("POST", "/summary").at(0);
  EXPECT_EQ(summary.header("authorization"), "Bearer tok");
  ASSERT_EQ(summary.parts.size(), 2u);
  const char* names[] = {"file", "audio"};
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& part = summary.parts[i];
    EXPECT_EQ(part.name, names[i]);
    EXPECT_EQ(part.content_type, "audio/wav");
    EXPECT_EQ(part.filename, "meeting_mixed.wav");
    EXPECT_EQ(part.size, file_size);
    EXPECT_EQ(part.sha256, file_sha);
  }

  // The storage outcome goes to the log only; the summary's to exactly one event.
  ASSERT_TRUE(wait_until(
      [] { return !LogCapture::get().with_message("background audio upload succeeded").empty(); },
      60s));
  auto logged = LogCapture::get().with_message("background audio upload succeeded").at(0);
  EXPECT_EQ(logged.fields, (Json{{"path", mixed.string()}, {"remote", "meeting_mixed.wav"}}));
  auto events = app_->events_named(kSummarizeStatusEvent);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(
      events[0].payload,
      R"({"data":{"statusConvert":{"isConverting":true,"trackingKey":"track-1"}},"status":"SUMMARIZING"})");
}

// Past a file's size limit, lowered here to about a second of the system sound and two of the
// microphone, the recording goes on in parts: the uploaded mix holds both voices to its end,
// across every crossing of either file.
TEST_F(StopAndUpload, PastTheFilesSizeLimitTheUploadedMixHoldsBothVoicesToTheEnd) {
  constexpr std::uint64_t kPartBytes = 400'000;
  const test::ScopedWavPartLimit limit(kPartBytes);
  cloud_.set_keep_limit(64u << 20);
  const auto loopback = start("long");
  const auto mic = rec_dir() / "long_mic.wav";
  ASSERT_TRUE(wait_until(
      [&] { return recording_parts(loopback).size() >= 5 && recording_parts(mic).size() >= 3; },
      60s))
      << "the recording did not cross the limit";
  Json args = both_uploads();
  args["allowSummarize"] = false;
  auto answer = stop_and_upload(args);
  ASSERT_TRUE(answer.ok) << answer.error;
  // The stop names the first files as ever; the rest follow by their names.
  const auto mixed = rec_dir() / "long_mixed.wav";
  EXPECT_EQ(answer.value, stop_result(loopback, false, mic, mixed));
  ASSERT_TRUE(cloud_.wait_for("PUT", "/signed-upload/", 1, 60s));

  auto put = cloud_.requests("PUT", "/signed-upload/").at(0);
  ASSERT_EQ(put.body.size(), put.body_size) << "the fake kept only part of the upload";
  EXPECT_EQ(put.body_sha256, sha256_file(mixed.string()));
  const auto received = dir_ / "received.wav";
  {
    std::ofstream out(received, std::ios::binary);
    out.write(put.body.data(), static_cast<std::streamsize>(put.body.size()));
  }
  const Decoded decoded = decode_to_end(received);
  EXPECT_TRUE(decoded.ok) << decoded.errors;

  const auto mic_parts = recording_parts(mic);
  const auto loopback_parts = recording_parts(loopback);
  ASSERT_GE(loopback_parts.size(), 5u);
  ASSERT_GE(mic_parts.size(), 3u);
  const double mic_seconds = seconds_in(mic_parts);
  const double loopback_seconds = seconds_in(loopback_parts);
  // amix runs to the end of the longer input: all of its parts.
  EXPECT_NEAR(probe(received).duration, std::max(mic_seconds, loopback_seconds), 0.05);

  struct Voice {
    const char* what;
    std::filesystem::path first;
    double hz;
  };
  // The system sound's file crosses first, after kPartBytes / 352,800 bytes a second.
  const double crossing = static_cast<double>(kPartBytes) / (44100 * 2 * 4);
  const double both_end = std::min(mic_seconds, loopback_seconds);
  ASSERT_GT(both_end - crossing, 3.0);
  for (const Voice& voice : {Voice{"system sound", loopback, 440}, Voice{"microphone", mic, 880}}) {
    const double own = tone_level_db(voice.first, voice.hz, 0.3, 0.8);
    EXPECT_GT(own, -60) << voice.what << ": no tone in its own file";
    for (double from = crossing; from + 1.0 <= both_end; from += 1.0) {
      EXPECT_NEAR(tone_level_db(received, voice.hz, from, 1.0), own, 10)
          << voice.what << " from " << from << " s";
    }
  }
}

// The journal as one run of the program holds it, then, after `restart()`, as the next run's.
class RestartedJournal final : public TakeJournal {
 public:
  explicit RestartedJournal(std::filesystem::path file)
      : file_(std::move(file)), run_(std::make_shared<app::UnsentRecordings>(file_)) {}
  void restart() { run_ = std::make_shared<app::UnsentRecordings>(file_); }
  void started(const Take& take) override { run_->started(take); }
  void handed(const std::filesystem::path& path) override { run_->handed(path); }
  std::vector<Take> to_announce() override { return run_->to_announce(); }
  std::optional<Take> find(const std::filesystem::path& path) override { return run_->find(path); }

 private:
  std::filesystem::path file_;
  std::shared_ptr<app::UnsentRecordings> run_;
};

// A take that no stop handed on (as a killed program or a close while recording leaves it) is
// named once by the next listing and uploads, mixed, as its stop would have sent it; one that a
// stop handed on is never named.
TEST_F(StopAndUpload, ATakeNoStopHandedOnIsNamedOnceAndUploadsAsItsStopWould) {
  auto journal = std::make_shared<RestartedJournal>(dir_ / app::kUnsentRecordingsFile);
  app_->states().manage<TakeJournal>(journal);
  const auto handed = start("handed");
  ASSERT_TRUE(wait_until([&] { return size_of(handed) > 100'000; }, 60s));
  ASSERT_TRUE(stop_and_upload(both_uploads()).ok);
  ASSERT_TRUE(app_->wait_for_events(kSummarizeStatusEvent, 1, 60s));

  const auto loopback = start("left");
  const auto mic = rec_dir() / "left_mic.wav";
  ASSERT_TRUE(
      wait_until([&] { return size_of(loopback) > 2'400'000 && size_of(mic) > 1'300'000; }, 60s))
      << "the recorded files did not grow";
  // A take of this run, still recording, is not named.
  EXPECT_EQ(call_command(app_, "list_unsent_recordings").value, "[]");
  // The plain stop hands nothing on; the next start finds the take.
  ASSERT_TRUE(call_command(app_, "stop_system_audio_recording").ok);
  journal->restart();

  OrderedJson listed = OrderedJson::array();
  listed.push_back(
      {{"path", loopback.string()}, {"fileName", "left_loopback.wav"}, {"kind", "audio"}});
  EXPECT_EQ(call_command(app_, "list_unsent_recordings").value, listed.dump());
  EXPECT_EQ(call_command(app_, "list_unsent_recordings").value, "[]");

  const Json where = {{"path", loopback.string()},
                      {"storageApiBaseUrl", cloud_.base_url()},
                      {"summarizeApiBaseUrl", cloud_.base_url()}};
  auto uploaded = call_command(app_, "upload_unsent_recording", where);
  ASSERT_TRUE(uploaded.ok) << uploaded.error;
  EXPECT_EQ(uploaded.value, stop_result(loopback, true, mic, rec_dir() / "left_mixed.wav"));
  ASSERT_TRUE(app_->wait_for_events(kSummarizeStatusEvent, 2, 60s));
  ASSERT_TRUE(cloud_.wait_for("PUT", "/signed-upload/", 2, 60s));
  // The mix of both voices went to the storage and to the summary service.
  const std::string mixed_sha = sha256_file((rec_dir() / "left_mixed.wav").string());
  const auto puts = cloud_.requests("PUT", "/signed-upload/");
  EXPECT_TRUE(std::any_of(puts.begin(), puts.end(),
                          [&](const auto& put) { return put.body_sha256 == mixed_sha; }));
  const auto summaries = cloud_.requests("POST", "/summary");
  ASSERT_FALSE(summaries.empty());
  EXPECT_EQ(summaries.back().parts.at(0).filename, "left_mixed.wav");
  EXPECT_EQ(summaries.back().parts.at(0).sha256, mixed_sha);
  // Handed on now: a second upload of it is refused.
  EXPECT_EQ(call_command(app_, "upload_unsent_recording", where).error,
            "No recording that was never uploaded at " + loopback.string());
}

// Where no mix comes about, the system sound goes as before and the log says why: a file
// already holding the mix's name (kept as it is; the stop names the system sound), or FFmpeg
// failing (nothing left behind).
TEST_F(StopAndUpload, AMixThatCannotBeMadeSendsTheSystemSoundAndSaysWhy) {
  const auto bin = dir_ / "failing-ffmpeg";
  std::filesystem::create_directories(bin);
  { std::ofstream(bin / "ffmpeg") << "#!/bin/sh\necho 'amix: cannot mix these' >&2\nexit 1\n"; }
  std::filesystem::permissions(bin / "ffmpeg", std::filesystem::perms::owner_all);
  const char* path = std::getenv("PATH");
  const std::string saved_path = path ? path : "";

  struct Case {
    std::string stem;
    bool name_taken;  // else FFmpeg fails
    std::string error;
  };
  const std::vector<Case> cases = {
      {"taken", true, "File exists"},
      {"failing", false, "FFmpeg audio mix failed: amix: cannot mix these\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stem);
    LogCapture::get().clear();
    const auto mixed = rec_dir() / (c.stem + "_mixed.wav");
    if (c.name_taken) std::ofstream(mixed) << "not ours";
    const auto loopback = start(c.stem);
    ASSERT_TRUE(wait_until([&] { return size_of(loopback) > 100'000; }, 20s));
    if (!c.name_taken) ::setenv("PATH", (bin.string() + ":" + saved_path).c_str(), 1);
    Json args = both_uploads();
    args["allowSummarize"] = false;
    const auto stopped = stop_and_upload(args);
    const bool put = cloud_.wait_for("PUT", "/signed-upload/", 1, 60s);
    ::setenv("PATH", saved_path.c_str(), 1);
    ASSERT_TRUE(stopped.ok) << stopped.error;
    ASSERT_TRUE(put);
    if (c.name_taken) {
      EXPECT_EQ(Json::parse(stopped.value)["uploadFilePath"], loopback.string());
    }
    EXPECT_EQ(cloud_.requests("PUT", "/signed-upload/").back().body_sha256,
              sha256_file(loopback.string()));
    const std::string message = "audio mix failed; uploading the system sound only";
    ASSERT_EQ(LogCapture::get().with_message(message).size(), 1u);
    EXPECT_EQ(LogCapture::get().with_message(message).at(0).fields,
              (Json{{"path", mixed.string()}, {"error", c.error}}));
    if (c.name_taken) {
      std::ifstream kept(mixed);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not ours");
    } else {
      EXPECT_FALSE(std::filesystem::exists(mixed));
    }
    cloud_.clear_requests();
  }
}

TEST_F(StopAndUpload, ARecordingUnder500KBReportsOneFailure) {
  const auto loopback = start("short");
  // Some sound, well under the minimum.
  ASSERT_TRUE(wait_until([&] { return size_of(loopback) > 40'000; }, 20s));
  auto answer = stop_and_upload(both_uploads());
  ASSERT_TRUE(answer.ok) << answer.error;
  ASSERT_TRUE(app_->wait_for_events(kSummarizeStatusEvent, 1, 60s));
  const auto mixed = rec_dir() / "short_mixed.wav";
  const auto size = size_of(mixed);
  ASSERT_GT(size, 0u);
  ASSERT_LT(size, 512'000u) << "the recording ran too long for this test";
  ASSERT_TRUE(cloud_.wait_for("PUT", "/signed-upload/", 1, 30s)) << "storage still receives it";
  auto events = app_->events_named(kSummarizeStatusEvent);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].payload, to_json_text(Json{{"status", "FAILED"},
                                                 {"error", summarize_file_too_small_text(size)},
                                                 {"filePath", mixed.string()}})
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
  EXPECT_EQ(none.value, stop_result(rec_dir() / "blank_loopback.wav", false,
                                    rec_dir() / "blank_mic.wav", std::nullopt));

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
  ASSERT_TRUE(wait_until([&] { return size_of(loopback) > 100'000; }, 20s));
  const auto mixed = rec_dir() / "failing_mixed.wav";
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
      (Json{{"path", mixed.string()},
            {"error", "Upload link request failed (500 Internal Server Error): storage down"}}));
  EXPECT_EQ(cloud_.requests("POST", "/storage/upload-link").back().json(),
            (Json{{"fileName", "  Weekly  "}}));
  ASSERT_TRUE(app_->wait_for_events(kStorageUploadStatusEvent, 1, 30s));
  EXPECT_EQ(app_->events_named(kStorageUploadStatusEvent).at(0).payload,
            to_json_text(Json{{"status", "failed"},
                              {"fileName", mixed.string()},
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

// Where one stream failed, the other's file goes alone, under its own name, and the stop names
// it.
TEST_F(StopAndUploadMicOnly, WhenOneStreamFailedTheFileWithSoundIsUploaded) {
  struct Case {
    const char* failing;  // the stream that cannot open
    const char* playing;  // the device whose sound is recorded
    const char* uploaded;
    std::optional<std::uint64_t> part_bytes = std::nullopt;  // a lowered size limit of the files
  };
  // Past the limit the file goes on in parts, and the parts go joined into one file.
  const Case cases[] = {
      {"system sound", "mic", "talk_mic.wav"},
      {"microphone", "out.monitor", "talk_loopback.wav"},
      {"system sound", "mic", "talk_mic_joined.wav", 300'000},
      {"microphone", "out.monitor", "talk_loopback_joined.wav", 300'000},
  };
  const UserFolder recordings(dir_.filename().string());
  const auto& folder = recordings.path();
  std::size_t n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.failing) + (c.part_bytes ? ", in parts" : ""));
    const test::ScopedWavPartLimit limit(c.part_bytes);
    fake_->reset();
    const bool mic_fails = std::string_view(c.failing) == "microphone";
    (mic_fails ? fake_->input : fake_->output)->open_error = "no such device";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder);
    cloud_.clear_requests();
    auto started =
        call_command(app_, "start_system_audio_recording",
                     {{"outputPath", (folder / "talk.wav").string()},
                      {"settings", {{"sample_rate", 48000}, {"channels", 1}, {"format", "wav"}}}});
    ASSERT_TRUE(started.ok) << started.error << started.value;
    ASSERT_TRUE(fake_->wait_playing(c.playing, 60s));
    // About 2.9 s of a tone: over the summary's minimum in the file either stream writes.
    if (mic_fails) {
      std::vector<std::int16_t> block(2 * 4410);
      for (std::size_t i = 0; i < block.size(); ++i) block[i] = (i / 2 % 100) < 50 ? 8000 : -8000;
      for (int k = 0; k < 29; ++k) fake_->push(c.playing, block);
    } else {
      std::vector<float> block(4800);
      for (std::size_t i = 0; i < block.size(); ++i) block[i] = (i % 48) < 24 ? 0.25f : -0.25f;
      for (int k = 0; k < 29; ++k) fake_->push(c.playing, block);
    }

    auto answer = call_command(app_, "stop_and_upload_system_audio_recording",
                               {{"storageApiBaseUrl", cloud_.base_url()},
                                {"summarizeApiBaseUrl", cloud_.base_url()},
                                {"allowSummarize", true},
                                {"allowUploadToStorage", true}});
    ASSERT_TRUE(answer.ok) << answer.error;
    const auto file = folder / c.uploaded;
    EXPECT_EQ(Json::parse(answer.value)["uploadFilePath"], file.string());
    ASSERT_TRUE(app_->wait_for_events(kSummarizeStatusEvent, ++n, 60s));
    EXPECT_EQ(Json::parse(app_->events_named(kSummarizeStatusEvent).at(n - 1).payload)["status"],
              "SUMMARIZING");
    const std::string sha = sha256_file(file.string());
    ASSERT_EQ(cloud_.count("POST", "/summary"), 1u);
    EXPECT_EQ(cloud_.requests("POST", "/summary")[0].parts.at(0).sha256, sha);
    EXPECT_EQ(cloud_.requests("POST", "/summary")[0].parts.at(0).filename, c.uploaded);
    ASSERT_TRUE(cloud_.wait_for("PUT", "/signed-upload/", 1, 60s));
    EXPECT_EQ(cloud_.requests("PUT", "/signed-upload/")[0].body_sha256, sha);
    EXPECT_EQ(cloud_.requests("POST", "/storage/upload-link").at(0).json(),
              (Json{{"fileName", c.uploaded}}));
    EXPECT_FALSE(std::filesystem::exists(folder / "talk_mixed.wav"));
    // All 2.9 s of it, whatever the parts.
    EXPECT_NEAR(probe(file).duration, 2.9, 0.01);
    const auto first = folder / (mic_fails ? "talk_loopback.wav" : "talk_mic.wav");
    EXPECT_EQ(recording_parts(first).size() > 1, c.part_bytes.has_value());
  }
}

}  // namespace
}  // namespace quorvel::test
