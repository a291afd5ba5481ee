// The recorder's operations through the dispatcher, on a fake capture whose streams deliver
// exactly what a test pushes.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <thread>

#include "audio/recorder.hpp"
#include "audio/wav_writer.hpp"
#include "base/recording_parts.hpp"
#include "platform/folders.hpp"
#include "support/recorded_files.hpp"
#include "support/small_disk.hpp"
#include "support/test_app.hpp"
#include "unit/audio_fake_capture.hpp"

namespace quorvel {
using namespace quorvel::base;
using namespace quorvel::audio;
namespace {

using namespace std::chrono_literals;
using test::Answer;
using test::call_command;
using test::FakeCapture;
using test::file_bytes;
using test::u32_at;
using test::wav_samples;

// Drives the audio recorder through its commands and compares answers, printed text, events and
// the bytes of the WAV files. The fixture registers a recorder built on a FakeCapture, so a case
// starts a recording, waits until the fake streams "mic" and "out.monitor" play, pushes samples
// and stops. The wait is needed because a start can answer before the streams play. App, fake and
// recorder live for the whole case, so table rows that rearrange the fake reset it first. Later
// cases swap or remove devices during a recording and measure the silence written meanwhile.
const Json kSettings = {{"sample_rate", 44100}, {"channels", 2}, {"format", "wav"}};

// Splits at line feeds. A feed at the very end adds no empty last line, but an empty line in the
// middle is kept: "a\n\nb\n" gives "a", "" and "b". Empty text gives no lines.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto end = text.find('\n', pos);
    // Without another line feed, end is npos and the length asked for is far too long; substr then
    // takes what is left, and the loop ends on the next line.
    out.push_back(text.substr(pos, end - pos));
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  return out;
}

// The recorder sits among the app's managed states inside a Locked wrapper. The fixture shares
// fake_ with it, so a case can change devices, inject errors and push samples while a recording
// runs.
class AudioRecorderCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    auto recorder = AudioRecorder::create(fake_);
    ASSERT_TRUE(recorder);
    // Registered under the type that recorder() asks for. This has to happen before the first
    // recorder command is called.
    app_->states().manage(std::make_shared<Locked<AudioRecorder>>(std::move(*recorder)));
    // Recordings go where the page may name them: inside the user's (the test's own) folders.
    const auto documents = platform::documents_dir();
    ASSERT_TRUE(documents);
    std::filesystem::create_directories(*documents);
    std::string pattern = (*documents / "quorvel-recorder-XXXXXX").string();
    // mkdtemp fills in the letters inside the string itself, so dir_ may be taken from pattern
    // only after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  Answer call(std::string_view name, const Json& args = Json::object()) {
    return call_command(app_, name, args);
  }
  // Answers as soon as the command does, which may be before a stream plays. A case that pushes
  // samples has to wait first, as start_playing() does.
  Answer start(const std::string& stem = "meeting") {
    return call("start_system_audio_recording",
                {{"outputPath", (dir_ / (stem + ".wav")).string()}, {"settings", kSettings}});
  }
  // Starts and waits until both fake streams play.
  void start_playing(const std::string& stem = "meeting") {
    // A failing ASSERT_ returns from this helper and not from the calling case, so later failures
    // in a case may have their cause here.
    auto started = start(stem);
    ASSERT_TRUE(started.ok) << started.error;
    ASSERT_TRUE(fake_->wait_playing("mic"));
    ASSERT_TRUE(fake_->wait_playing("out.monitor"));
  }
  // Runs `body` and answers what it printed to standard output.
  template <class F>
  std::string printed(F&& body) {
    // The capture takes the standard output of the whole process, so lines printed by recorder
    // threads in the meantime count as well. GoogleTest allows one such capture at a time, so
    // calls to printed() must not be nested.
    testing::internal::CaptureStdout();
    body();
    return testing::internal::GetCapturedStdout();
  }
  // Goes past the commands straight to the wrapped value, for what the cases check directly, such
  // as last_dual_paths() and preferred_device().
  AudioRecorder& recorder() { return app_->states().get<Locked<AudioRecorder>>()->value; }

  std::shared_ptr<FakeCapture> fake_ = std::make_shared<FakeCapture>();
  std::shared_ptr<test::TestApp> app_ = std::make_shared<test::TestApp>();
  std::filesystem::path dir_;
};

// Pause and resume answer with this text too, although it speaks of stopping.
const std::string kNotRecording = "Failed to stop recording: Not currently recording";

TEST_F(AudioRecorderCommands, NewRecorderIsIdleWithZeroCounters) {
  EXPECT_EQ(call("is_system_audio_recording").value, "false");
  // The levels are floating-point values and keep their ".0" in JSON, while the sample count is a
  // whole number.
  EXPECT_EQ(call("get_audio_level").value, "0.0");
  EXPECT_EQ(call("get_max_audio_level").value, "0.0");
  EXPECT_EQ(call("get_samples_processed").value, "0");
  EXPECT_EQ(call("reset_recording_counters").value, "null");
  EXPECT_FALSE(recorder().last_dual_paths());

  const std::string state = call("get_audio_recorder_state").json().get<std::string>();
  const auto lines = lines_of(state);
  // lines_of adds no entry for the final line feed, so the count is that of the printed lines. The
  // next check makes sure that the feed is there.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_TRUE(state.ends_with("\n"));
  EXPECT_EQ(lines[0], "Recording Status: INACTIVE");
  EXPECT_EQ(lines[1], "Should Record Flag: false");
  EXPECT_EQ(lines[2], "Stream Thread Active: false");
  EXPECT_EQ(lines[3], "Writer Active: false");
  EXPECT_EQ(lines[4], "Cleanup Sender Active: false");
  EXPECT_EQ(lines[5], "Current Audio Level: 0.000");
  EXPECT_EQ(lines[6], "Max Audio Level: 0.000");
  EXPECT_EQ(lines[7], "Samples Processed: 0");
  EXPECT_TRUE(
      std::regex_match(lines[8], std::regex(R"(Timestamp: SystemTime \{ intervals: 1\d{17} \})")))
      << lines[8];
}

TEST_F(AudioRecorderCommands, IdleRecorderRefusesStopPauseAndResume) {
  for (const char* name : {"stop_system_audio_recording", "pause_system_audio_recording",
                           "resume_system_audio_recording"}) {
    auto answer = call(name);
    EXPECT_FALSE(answer.ok) << name;
    EXPECT_EQ(answer.error, kNotRecording) << name;
  }
  // Unlike stop, pause and resume, a forced cleanup succeeds on an idle recorder.
  EXPECT_EQ(call("force_cleanup_audio_streams").value, "null");
  EXPECT_EQ(call("is_system_audio_recording").value, "false");
}

TEST_F(AudioRecorderCommands, StartResetsFirstAndEmitsBothPaths) {
  std::string out = printed([&] { start_playing(); });
  const auto mic = (dir_ / "meeting_mic.wav").string();
  const auto loopback = (dir_ / "meeting_loopback.wav").string();
  // The first line names the path that was asked for, not the two files made from it. A start runs
  // the complete reset even when the recorder is idle, which is why the text tells of nothing
  // found to clean up.
  EXPECT_EQ(out, "Starting system audio recording to: " + (dir_ / "meeting.wav").string() + "\n" +
                     "=== COMPLETE AUDIO RECORDER RESET ===\n"
                     "=== FORCE CLEANUP OF AUDIO STREAMS ===\n"
                     "No cleanup sender found\n"
                     "Force cleanup completed\n"
                     "=== CLEARING DEVICE CACHE ===\n"
                     "No cached device configuration to clear\n"
                     "Device cache cleared successfully\n"
                     "\U0001F527 Resampler state reset\n"
                     "Complete reset finished - AudioRecorder is now in pristine state\n");
  auto events = app_->events_named(kRecordingStartedEvent);
  ASSERT_EQ(events.size(), 1u);
  // The payload is compared as text, so the order of the keys counts and not just their values.
  EXPECT_EQ(events[0].payload,
            to_json_text(Json{{"loopbackPath", loopback}, {"micPath", mic}}).text);
  EXPECT_EQ(call("is_system_audio_recording").value, "true");
  EXPECT_EQ(lines_of(call("get_audio_recorder_state").json().get<std::string>())[0],
            "Recording Status: ACTIVE");
}

TEST_F(AudioRecorderCommands, StartWhileRecordingIsRefusedAndLeavesTheRecordingRunning) {
  start_playing();
  Answer second;
  std::string out = printed([&] { second = start("other"); });
  EXPECT_FALSE(second.ok);
  EXPECT_EQ(second.error, "Failed to start recording: Already recording");
  // The output ends after the path line: the refusal comes before the reset. A reset at this point
  // would end the running recording, as CompleteResetEndsARecordingAndKeepsThePreferredDevice
  // shows.
  EXPECT_EQ(out, "Starting system audio recording to: " + (dir_ / "other.wav").string() + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ / "other_mic.wav"));
  // Pushed after the refusal, so finding this sample in the first recording's file shows that its
  // stream and writer were left alone.
  fake_->push<float>("mic", {0.5f});
  auto stopped = call("stop_system_audio_recording");
  ASSERT_TRUE(stopped.ok);
  EXPECT_EQ(wav_samples(dir_ / "meeting_mic.wav"), std::vector<float>{0.5f});
}

TEST_F(AudioRecorderCommands, StopAnswersBothFilesWithTheirLengthsWritten) {
  start_playing();
  fake_->push<float>("mic", {0.25f, -0.5f, 1.0f});
  // The lowest 16-bit value has no positive counterpart. Divided by 32767 it gives about -1.00003,
  // so the float file may hold a sample just below -1.
  fake_->push<std::int16_t>("out.monitor", {32767, -32768, 0, 16384});
  auto stopped = call("stop_system_audio_recording");
  ASSERT_TRUE(stopped.ok) << stopped.error;
  const auto mic = (dir_ / "meeting_mic.wav").string();
  const auto loopback = (dir_ / "meeting_loopback.wav").string();
  // The local file is the loopback file, named a second time under its own key. The comparison is
  // by text, so the order of the keys is part of what is checked.
  EXPECT_EQ(stopped.value, R"({"localFilePath":")" + loopback +
                               R"(","isSummarizing":null,"micFilePath":")" + mic +
                               R"(","loopbackFilePath":")" + loopback + R"("})");
  EXPECT_EQ(call("is_system_audio_recording").value, "false");
  EXPECT_EQ(recorder().last_dual_paths(), (RecordingFiles{mic, loopback}));

  const auto mic_bytes = file_bytes(mic);
  // The header takes 68 bytes and three mono floats take 12, so the file has 80. The length at
  // byte 4 leaves out the first 8 bytes and is 72; the length at byte 64 counts the samples alone
  // and is 12.
  EXPECT_EQ(mic_bytes.size(), 68u + 12);
  EXPECT_EQ(u32_at(mic_bytes, 4), 60u + 12);
  EXPECT_EQ(u32_at(mic_bytes, 64), 12u);
  EXPECT_EQ(wav_samples(mic), (std::vector<float>{0.25f, -0.5f, 1.0f}));
  // 16-bit samples become floats: x / 32767.
  EXPECT_EQ(wav_samples(loopback),
            (std::vector<float>{1.0f, -32768.0f / 32767.0f, 0.0f, 16384.0f / 32767.0f}));
  const auto loop_bytes = file_bytes(loopback);
  // In a WAV header the sample rate is at byte 24 and the channel count at byte 22.
  EXPECT_EQ(u32_at(loop_bytes, 24), 44100u);
  EXPECT_EQ(loop_bytes[22], 2);

  auto again = call("stop_system_audio_recording");
  EXPECT_EQ(again.error, kNotRecording);
  // A refused stop must not forget the files of the recording before it.
  EXPECT_EQ(recorder().last_dual_paths(), (RecordingFiles{mic, loopback}));
}

// Samples no other buffer holds, so a lost, repeated or shifted buffer shows in the file.
std::vector<float> numbered(std::size_t from, std::size_t count) {
  // Sample number n has the value n / 1,000,000, so numbered(1024, 1024) starts at 0.001024. Near
  // 1.0 neighbouring floats lie about 0.0000001 apart, so steps of a millionth still give
  // different values there.
  std::vector<float> out(count);
  for (std::size_t i = 0; i < count; ++i) out[i] = static_cast<float>(from + i) / 1e6f;
  return out;
}

// The first `n` floats of `all`, then `tail`.
bool prefix_then(const std::vector<float>& got, const std::vector<float>& all,
                 const std::vector<float>& tail) {
  // The lengths are checked first, because the unsigned subtraction would wrap round for a short
  // result, and a head longer than `all` would be read past its end. With 5 floats in `got` and 2
  // in `tail`, the head is 3.
  if (got.size() < tail.size() || got.size() - tail.size() > all.size()) return false;
  const std::size_t head = got.size() - tail.size();
  return std::equal(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(head), got.begin()) &&
         std::equal(tail.begin(), tail.end(), got.begin() + static_cast<std::ptrdiff_t>(head));
}

TEST_F(AudioRecorderCommands, AFullDiskKeepsWhatItTookGoesOnWhenRoomReturnsAndTheStopSaysSo) {
  auto disk = test::SmallDisk::mount(dir_ / "disk", 256 * 1024);
  if (!disk) GTEST_SKIP() << "no tmpfs can be mounted here: " << disk.error();
  // A page for each header and five more: each file's first buffer lands, its second does not.
  ASSERT_TRUE((*disk)->fill_leaving(7 * 4096));
  // The folder in the stem puts both files on the small disk.
  start_playing("disk/meeting");
  // The microphone is mono float, the system sound 16-bit stereo; the writer's buffer holds
  // 2048 floats, so 4 KiB pushes to the microphone and 8 KiB to the system sound fill it evenly.
  std::vector<float> mic_before;
  std::vector<float> loop_before;
  // A header and a first buffer take 68 + 8192 bytes, which is three pages for each file and six
  // for both. The one page left of the seven cannot hold a second buffer of 8192 bytes, so writing
  // starts to fail during this loop.
  for (int i = 0; i < 8; ++i) {
    const auto mic = numbered(mic_before.size(), 1024);
    fake_->push<float>("mic", mic);
    mic_before.insert(mic_before.end(), mic.begin(), mic.end());
    // The microphone gets 1024 samples in each of eight rounds and the system sound 2048 in every
    // second one, so both reach 8192 samples, four full writer buffers.
    if (i % 2 == 0) {
      std::vector<std::int16_t> loop(2048);
      for (std::size_t k = 0; k < loop.size(); ++k)
        loop[k] = static_cast<std::int16_t>(loop_before.size() + k);
      fake_->push<std::int16_t>("out.monitor", loop);
      for (auto x : loop) loop_before.push_back(static_cast<float>(x) / 32767.0f);
    }
  }
  // Room again: the recording goes on into the same files.
  (*disk)->free_filler();
  // These values start at 1.0, while those pushed before stay below 0.0082, so the two stretches
  // cannot be mistaken for each other in the file. The 4096 samples are again whole buffers, two
  // of them.
  const auto mic_after = numbered(1'000'000, 4096);
  for (std::size_t at = 0; at < mic_after.size(); at += 1024) {
    fake_->push<float>("mic", std::vector<float>(mic_after.begin() + static_cast<long>(at),
                                                 mic_after.begin() + static_cast<long>(at) + 1024));
  }
  // The earlier system sound runs from 0 to 8191, so a negative value can come from this push
  // alone.
  std::vector<std::int16_t> loop_after(4096, -1234);
  fake_->push<std::int16_t>("out.monitor", loop_after);

  auto stopped = call("stop_system_audio_recording");
  ASSERT_TRUE(stopped.ok) << stopped.error;
  const auto mic = dir_ / "disk" / "meeting_mic.wav";
  const auto loopback = dir_ / "disk" / "meeting_loopback.wav";
  // Lost audio does not make the stop fail. It answers the files as usual and tells of the loss in
  // writeError, with a reason for each stream.
  EXPECT_EQ(stopped.value,
            to_json_text(OrderedJson{{"localFilePath", loopback.string()},
                                     {"isSummarizing", nullptr},
                                     {"micFilePath", mic.string()},
                                     {"loopbackFilePath", loopback.string()},
                                     {"writeError",
                                      "Not all of the audio could be written (microphone: No "
                                      "space left on device; system sound: No space left on "
                                      "device)"}})
                .text);

  struct Case {
    std::filesystem::path file;
    std::uint16_t channels;
    std::uint32_t rate;
    std::vector<float> before;
    std::vector<float> after;
  };
  for (const Case& c : {Case{mic, 1, 48000, mic_before, mic_after},
                        Case{loopback, 2, 44100, loop_before,
                             std::vector<float>(loop_after.size(), -1234.0f / 32767.0f)}}) {
    SCOPED_TRACE(c.file.string());
    const auto bytes = file_bytes(c.file);
    ASSERT_GE(bytes.size(), kWavHeaderBytes);
    // The expected header is built from the file's real size, so its lengths must count what
    // reached the disk and not what was pushed.
    const auto header =
        wav_header(c.channels, c.rate, static_cast<std::uint32_t>(bytes.size() - kWavHeaderBytes));
    EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
    const auto samples = wav_samples(c.file);
    // What the disk took before it filled, a whole buffer or more but not all, then everything
    // after the room came back.
    EXPECT_GE(samples.size(), c.after.size() + 2048);
    // If everything pushed were in the file, the disk would not have filled and the case would
    // show nothing. The count has to lie from 4096 + 2048 = 6144 up to, but not including, 8192 +
    // 4096 = 12288.
    EXPECT_LT(samples.size(), c.before.size() + c.after.size());
    EXPECT_TRUE(prefix_then(samples, c.before, c.after));
  }
}

// Past a file's size limit the recording goes on in its parts (base/recording_parts), and the
// stop names the first files as ever. A name whose second part an earlier recording left behind
// is not taken again, so no part of another recording is ever read as this one's.
TEST_F(AudioRecorderCommands, PastTheSizeLimitTheRecordingGoesOnInPartsUnderAFreshName) {
  std::ofstream(dir_ / "meeting_mic_part2.wav") << "an earlier recording";
  const test::ScopedWavPartLimit limit(4000);
  start_playing();
  const auto sound = numbered(0, 2500);  // 10,000 bytes of mono: parts of 4,000, 4,000, 2,000
  // Pushes of 480 samples do not line up with the parts of 1,000: the third covers samples 960 to
  // 1439 and has to be split at 1,000. The last push holds the remaining 100.
  for (std::size_t at = 0; at < sound.size(); at += 480) {
    fake_->push<float>(
        "mic", std::vector<float>(
                   sound.begin() + static_cast<std::ptrdiff_t>(at),
                   sound.begin() + static_cast<std::ptrdiff_t>(std::min(at + 480, sound.size()))));
  }
  // 900 values become 900 floats of 4 bytes, 3,600 in all, which stays below the limit of 4,000.
  fake_->push<std::int16_t>("out.monitor", std::vector<std::int16_t>(900, 100));  // one part
  auto stopped = call("stop_system_audio_recording");
  ASSERT_TRUE(stopped.ok) << stopped.error;
  // The leftover file belongs to the microphone's name, yet both files move on to meeting_2, so
  // the pair keeps a common stem.
  const auto mic = dir_ / "meeting_2_mic.wav";
  const auto loopback = dir_ / "meeting_2_loopback.wav";
  EXPECT_EQ(stopped.json(), (Json{{"localFilePath", loopback.string()},
                                  {"isSummarizing", nullptr},
                                  {"micFilePath", mic.string()},
                                  {"loopbackFilePath", loopback.string()}}));

  const auto parts = base::recording_parts(mic);
  ASSERT_EQ(parts, (std::vector<std::filesystem::path>{mic, dir_ / "meeting_2_mic_part2.wav",
                                                       dir_ / "meeting_2_mic_part3.wav"}));
  std::vector<float> read;
  for (const auto& part : parts) {
    const auto bytes = file_bytes(part);
    // Each part is a complete WAV file with a header of its own. Its two lengths differ by 60, the
    // 68 header bytes less the 8 that the first length leaves out.
    EXPECT_EQ(u32_at(bytes, 64) + 60, u32_at(bytes, 4));
    EXPECT_EQ(u32_at(bytes, 64), bytes.size() - kWavHeaderBytes);
    const auto samples = wav_samples(part);
    read.insert(read.end(), samples.begin(), samples.end());
  }
  // Read one after another, the parts give the pushed samples again, with none lost or repeated
  // where one part ends and the next begins.
  EXPECT_EQ(read, sound);
  EXPECT_EQ(base::recording_parts(loopback).size(), 1u);
  // The text written above has 20 characters, so the earlier recording's file was neither extended
  // nor replaced.
  EXPECT_EQ(file_bytes(dir_ / "meeting_mic_part2.wav").size(), 20u);
}

TEST_F(AudioRecorderCommands, PausedBuffersAreDroppedFromBothFiles) {
  start_playing();
  fake_->push<float>("mic", {0.1f});
  fake_->push<std::int16_t>("out.monitor", {100, 100});
  EXPECT_EQ(printed([&] { EXPECT_EQ(call("pause_system_audio_recording").value, "null"); }),
            "Recording paused - audio stream still running\n");
  // The second line of the state text shows the flag that a pause turns off and a resume turns on
  // again, while the streams keep running.
  EXPECT_EQ(lines_of(call("get_audio_recorder_state").json().get<std::string>())[1],
            "Should Record Flag: false");
  fake_->push<float>("mic", {0.2f});
  fake_->push<std::int16_t>("out.monitor", {200, 200});
  EXPECT_EQ(printed([&] { EXPECT_EQ(call("resume_system_audio_recording").value, "null"); }),
            "Recording resumed - audio stream still running\n");
  EXPECT_EQ(lines_of(call("get_audio_recorder_state").json().get<std::string>())[1],
            "Should Record Flag: true");
  fake_->push<float>("mic", {0.3f});
  fake_->push<std::int16_t>("out.monitor", {300, 300});
  ASSERT_TRUE(call("stop_system_audio_recording").ok);
  EXPECT_EQ(wav_samples(dir_ / "meeting_mic.wav"), (std::vector<float>{0.1f, 0.3f}));
  // The pairs 100, 100 and 300, 300 are left; the pair pushed during the pause is missing.
  EXPECT_EQ(wav_samples(dir_ / "meeting_loopback.wav").size(), 4u);
}

TEST_F(AudioRecorderCommands, PauseThenStopEndsBothFilesAtThePause) {
  start_playing();
  fake_->push<float>("mic", {0.1f});
  ASSERT_TRUE(call("pause_system_audio_recording").ok);
  fake_->push<float>("mic", {0.2f});
  // A paused recording can be stopped without resuming it first.
  ASSERT_TRUE(call("stop_system_audio_recording").ok);
  EXPECT_EQ(wav_samples(dir_ / "meeting_mic.wav"), std::vector<float>{0.1f});
}

TEST_F(AudioRecorderCommands, ForceCleanupLeavesTheFlagUntilTheFallbackStop) {
  // An earlier recording, whose files must not be paired with the next one.
  start_playing("earlier");
  ASSERT_TRUE(call("stop_system_audio_recording").ok);

  start_playing();
  fake_->push<float>("mic", {0.5f});
  std::string out = printed([&] { EXPECT_EQ(call("force_cleanup_audio_streams").value, "null"); });
  EXPECT_EQ(out,
            "=== FORCE CLEANUP OF AUDIO STREAMS ===\n"
            "No cleanup sender found\n"
            "Force cleanup completed\n");
  // Both files are complete already.
  const auto mic_bytes = file_bytes(dir_ / "meeting_mic.wav");
  EXPECT_EQ(u32_at(mic_bytes, 64), 4u);
  // The cleanup ends the streams and completes the files but leaves the recording status on. That
  // is why a stop is still accepted afterwards and takes the fallback way, while a second one is
  // refused.
  EXPECT_EQ(call("is_system_audio_recording").value, "true");
  EXPECT_EQ(lines_of(call("get_audio_recorder_state").json().get<std::string>())[0],
            "Recording Status: ACTIVE");

  Answer stopped;
  out = printed([&] { stopped = call("stop_system_audio_recording"); });
  ASSERT_TRUE(stopped.ok) << stopped.error;
  // The fallback stop answers this recording's loopback file and no earlier recording's pair.
  const auto loopback = (dir_ / "meeting_loopback.wav").string();
  EXPECT_EQ(stopped.value,
            R"({"localFilePath":")" + loopback +
                R"(","isSummarizing":null,"micFilePath":null,"loopbackFilePath":null})");
  const auto lines = lines_of(out);
  const std::vector<std::string> expected = {
      "=== STOPPING AUDIO RECORDING ===",
      "",  // time stamp
      "Recording disabled - should_record flag set to false",
      "Audio stats before cleanup - Samples: 0, Max Level: 0.000",
      "No cleanup sender found",
      "No stream thread handle found",
      "Stream cleanup completed",
      "No writer to close",
      "Audio file writer closed",
      "All recording counters reset after stopping",
      "Wait period completed to ensure stream cleanup",
      "=== RECORDING STOPPED COMPLETELY ===",
      "All audio resources cleaned up successfully",
      ""};  // final time stamp
  ASSERT_EQ(lines.size(), expected.size()) << out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Entries 1 and 13 carry the time of the run, so their start is compared. The empty strings in
    // the list keep their places, so that the line count and the other positions match.
    if (i == 1) {
      EXPECT_TRUE(lines[i].starts_with("Timestamp: SystemTime { intervals: ")) << lines[i];
    } else if (i == 13) {
      EXPECT_TRUE(lines[i].starts_with("Final timestamp: SystemTime { intervals: ")) << lines[i];
    } else {
      EXPECT_EQ(lines[i], expected[i]);
    }
  }
  EXPECT_EQ(call("is_system_audio_recording").value, "false");
  EXPECT_EQ(call("stop_system_audio_recording").error, kNotRecording);
}

TEST_F(AudioRecorderCommands, CompleteResetEndsARecordingAndKeepsThePreferredDevice) {
  ASSERT_TRUE(call("set_preferred_audio_device", {{"name", "USB"}}).ok);
  start_playing();
  EXPECT_EQ(call("complete_reset_audio_recorder").value, "null");
  EXPECT_EQ(call("is_system_audio_recording").value, "false");
  EXPECT_EQ(call("stop_system_audio_recording").error, kNotRecording);
  // No sample was pushed, so the file is the bare 68-byte header, and its first length is 68 - 8 =
  // 60. The reset has completed the file without a stop.
  EXPECT_EQ(u32_at(file_bytes(dir_ / "meeting_mic.wav"), 4), 60u);
  ASSERT_TRUE(call("clear_audio_device_cache").ok);
  // Neither the complete reset nor clearing the device cache forgets the chosen device.
  EXPECT_EQ(recorder().preferred_device(), "USB");
}

TEST_F(AudioRecorderCommands, StreamThatNeverOpensIsReportedAndItsFileNamedNull) {
  fake_->input->open_error = "device busy";
  // Plain start() is used because start_playing() would wait for a microphone stream that cannot
  // open. The start itself succeeds: the failure to open a stream shows in the answer to the stop.
  ASSERT_TRUE(start().ok);
  ASSERT_TRUE(fake_->wait_playing("out.monitor"));
  fake_->push<std::int16_t>("out.monitor", {1, 2});
  auto stopped = call("stop_system_audio_recording");
  ASSERT_TRUE(stopped.ok) << stopped.error;
  EXPECT_EQ(stopped.json()["micFilePath"], nullptr);
  EXPECT_EQ(stopped.json()["loopbackFilePath"], (dir_ / "meeting_loopback.wav").string());
  // The file stays as a complete WAV file without samples.
  const auto bytes = file_bytes(dir_ / "meeting_mic.wav");
  ASSERT_EQ(bytes.size(), 68u);
  EXPECT_EQ(u32_at(bytes, 4), 60u);
  EXPECT_EQ(u32_at(bytes, 64), 0u);
}

TEST_F(AudioRecorderCommands, StopOfARecordingThatCapturedNothingSaysSo) {
  struct Case {
    const char* what;
    // Puts one row's faults into the freshly reset fake before the recording starts.
    std::function<void(FakeCapture&)> arrange;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"neither opens",
       [](FakeCapture& f) {
         f.input->open_error = "device busy";
         f.output->open_error = "no such entity";
       },
       "No audio was captured (microphone: device busy; system sound: no such entity)"},
      {"neither plays",
       [](FakeCapture& f) {
         f.input->play_error = "refused";
         f.output->play_error = "refused";
       },
       "No audio was captured (microphone: refused; system sound: refused)"},
      {"unsupported formats",
       [](FakeCapture& f) {
         f.input->config.format = platform::SampleFormat::Other;
         f.output->config.format = platform::SampleFormat::Other;
       },
       "No audio was captured (microphone: Unsupported sample format; system sound: Unsupported "
       "sample format)"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The reset has to come before arrange, or the faults of one row would carry over into the
    // next.
    fake_->reset();
    c.arrange(*fake_);
    const std::string stem = "nothing" + std::to_string(n++);
    ASSERT_TRUE(start(stem).ok);
    // The app is shared by the rows, so its events add up: after row n there are n of them. The
    // event goes out even though neither stream then delivers anything.
    EXPECT_EQ(app_->events_named(kRecordingStartedEvent).size(), static_cast<std::size_t>(n));
    auto stopped = call("stop_system_audio_recording");
    EXPECT_FALSE(stopped.ok);
    EXPECT_EQ(stopped.error, c.error);
    EXPECT_EQ(call("is_system_audio_recording").value, "false");
    EXPECT_EQ(file_bytes(dir_ / (stem + "_mic.wav")).size(), 68u);
    // A recording that captured nothing leaves no file names behind for a later answer, although
    // its header-only files stay on disk.
    EXPECT_EQ(recorder().last_dual_paths(), (RecordingFiles{}));
  }
}

TEST_F(AudioRecorderCommands, FailedStartsLeaveTheRecorderIdle) {
  struct Case {
    const char* what;
    std::function<void(FakeCapture&)> arrange;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"no input device", [](FakeCapture& f) { f.input.reset(); }, "No input device found"},
      {"no output device", [](FakeCapture& f) { f.output.reset(); }, "No output device found"},
      {"audio service down", [](FakeCapture& f) { f.query_error = "Connection refused"; },
       "Connection refused"},
      {"configuration unreadable", [](FakeCapture& f) { f.config_error = "Invalid argument"; },
       "Invalid argument"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fake_->reset();
    c.arrange(*fake_);
    // These faults are found while the devices are looked up, before a file is made, so the start
    // itself fails. An error in opening or playing a stream shows at the stop instead.
    auto started = start();
    EXPECT_FALSE(started.ok);
    EXPECT_EQ(started.error, c.error);
    EXPECT_EQ(call("is_system_audio_recording").value, "false");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "meeting_mic.wav"));
  }
}

TEST_F(AudioRecorderCommands, StartRefusesPathsOutsideTheUsersFoldersAndTouchesNothing) {
  start_playing();
  char pattern[] = "/tmp/quorvel-outside-XXXXXX";
  const std::filesystem::path outside = ::mkdtemp(pattern);
  std::filesystem::create_directory_symlink(outside, dir_ / "link");
  const auto home = *platform::home_dir();
  // The list mixes a folder outside, the same folder reached through the link, a hidden folder in
  // the home, steps upwards, relative names and an empty path. A bare "talk.wav" is refused too: a
  // start does not join it onto the recordings folder, as prepare_output_path_in does.
  for (const auto& path :
       {(outside / "new" / "talk.wav").string(), (dir_ / "link" / "new" / "talk.wav").string(),
        (home / ".config" / "autostart" / "talk.wav").string(),
        (dir_ / "../../../../../tmp/talk.wav").string(), std::string("talk.wav"),
        std::string("../../talk.wav"), std::string()}) {
    auto refused =
        call("start_system_audio_recording", {{"outputPath", path}, {"settings", kSettings}});
    // A recording is running, yet the answer is not "Already recording": the path is checked
    // before the recorder's status.
    EXPECT_EQ(refused.error, "Failed to start recording: forbidden path: " + path);
  }
  EXPECT_TRUE(std::filesystem::is_empty(outside));
  EXPECT_FALSE(std::filesystem::exists(home / ".config" / "autostart"));
  // The running recording went on untouched.
  EXPECT_EQ(call("is_system_audio_recording").value, "true");
  auto stopped = call("stop_system_audio_recording");
  ASSERT_TRUE(stopped.ok) << stopped.error;
  EXPECT_EQ(stopped.json()["micFilePath"], (dir_ / "meeting_mic.wav").string());
  // TearDown removes dir_ together with the link but not the folder the link points to, so that
  // folder is removed here.
  std::filesystem::remove_all(outside);
}

TEST_F(AudioRecorderCommands, StartCreatesTheFolderOrPassesOnTheSystemsText) {
  fake_->reset();
  const auto nested = dir_ / "a" / "b" / "talk.wav";
  ASSERT_TRUE(call("start_system_audio_recording",
                   {{"outputPath", nested.string()}, {"settings", kSettings}})
                  .ok);
  EXPECT_TRUE(std::filesystem::exists(dir_ / "a" / "b" / "talk_mic.wav"));
  // The name asked for gives the folder and the stem; no file of exactly that name is made.
  EXPECT_FALSE(std::filesystem::exists(nested));
  ASSERT_TRUE(call("stop_system_audio_recording").ok);

  std::ofstream(dir_ / "file") << "x";
  auto refused =
      call("start_system_audio_recording",
           {{"outputPath", (dir_ / "file" / "talk.wav").string()}, {"settings", kSettings}});
  EXPECT_FALSE(refused.ok);
  // The system's text is passed on bare, without the "Failed to start recording: " that comes
  // before the refusals for a forbidden path or a running recording.
  EXPECT_EQ(refused.error, "Not a directory");
}

TEST_F(AudioRecorderCommands, BadArgumentsAreRefusedBeforeTheRecorderIsTouched) {
  struct Case {
    Json args;
    std::string error;
  };
  const std::string prefix = "invalid args `settings` for command `start_system_audio_recording`: ";
  // A missing argument, one of the wrong type, a null and a missing field inside settings each
  // have a text of their own, and the text names the argument at fault.
  const std::vector<Case> cases = {
      {{{"settings", kSettings}},
       "invalid args `outputPath` for command `start_system_audio_recording`: command "
       "start_system_audio_recording missing required key outputPath"},
      {{{"outputPath", 5}, {"settings", kSettings}},
       "invalid args `outputPath` for command `start_system_audio_recording`: invalid type: "
       "integer "
       "`5`, expected a string"},
      {{{"outputPath", "x.wav"}},
       prefix + "command start_system_audio_recording missing required key settings"},
      {{{"outputPath", "x.wav"}, {"settings", nullptr}},
       prefix + "invalid type: null, expected struct RecordingSettings"},
      {{{"outputPath", "x.wav"}, {"settings", {{"channels", 2}, {"format", "wav"}}}},
       prefix + "missing field `sample_rate`"},
  };
  for (const auto& c : cases) {
    Answer answer;
    const std::string out = printed([&] { answer = call("start_system_audio_recording", c.args); });
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.error, c.error);
    // A start refused by the recorder still prints its path line. No output at all shows that the
    // arguments were turned down before that.
    EXPECT_EQ(out, "");
  }
  EXPECT_EQ(call("set_preferred_audio_device").error,
            "invalid args `name` for command `set_preferred_audio_device`: command "
            "set_preferred_audio_device missing required key name");
  EXPECT_EQ(call("is_system_audio_recording").value, "false");
}

TEST_F(AudioRecorderCommands, SettingsAreReadButNeverApplied) {
  ASSERT_TRUE(call("start_system_audio_recording",
                   {{"outputPath", (dir_ / "odd.wav").string()},
                    {"settings", {{"sample_rate", 8000}, {"channels", 1}, {"format", "mp3"}}}})
                  .ok);
  ASSERT_TRUE(call("stop_system_audio_recording").ok);
  const auto bytes = file_bytes(dir_ / "odd_loopback.wav");
  // The call asked for 8000 Hz and one channel, but the file has the 44100 Hz and two channels of
  // the fake output device. The file name ends in .wav although the settings say mp3.
  EXPECT_EQ(u32_at(bytes, 24), 44100u);
  EXPECT_EQ(bytes[22], 2);
}

TEST_F(AudioRecorderCommands, DeviceCommandsAnswerTheListAndTheDetection) {
  // The device without a name is left out of the answer and of the printed count, but the others
  // keep their places: Stereo Mix has index 2, not 1.
  fake_->names = {"Microphone (USB)", std::nullopt, "Stereo Mix (Realtek Audio)"};
  Answer devices;
  const std::string out = printed([&] { devices = call("get_audio_devices"); });
  EXPECT_EQ(
      devices.value,
      R"j([{"name":"Microphone (USB)","index":0},{"name":"Stereo Mix (Realtek Audio)","index":2}])j");
  EXPECT_EQ(out,
            "Getting audio devices...\n"
            "  [0] Microphone (USB)\n"
            "  [2] Stereo Mix (Realtek Audio)\n"
            "Number of input devices: 2\n");
  EXPECT_EQ(call("find_system_audio_device").value,
            R"j({"name":"Stereo Mix (Realtek Audio)","index":2})j");

  // What the host tells of a device rides along in the listing alone, and only where it holds.
  fake_->names = {"Monitor of Built-in Audio", std::nullopt, "Headset (USB)"};
  // Both settings are indexes into names, counted with the unnamed device in the middle.
  fake_->monitors = {0};
  fake_->default_source = 2;
  EXPECT_EQ(
      call("get_audio_devices").value,
      R"j([{"name":"Monitor of Built-in Audio","index":0,"isMonitor":true},{"name":"Headset (USB)","index":2,"isDefault":true}])j");
  EXPECT_EQ(call("find_system_audio_device").value,
            R"j({"name":"Monitor of Built-in Audio","index":0})j");

  fake_->names = {std::nullopt};
  // A list in which no device has a name is treated like an empty one.
  EXPECT_EQ(call("get_audio_devices").error, "No audio devices found");
  EXPECT_EQ(call("find_system_audio_device").error, "No audio devices found");
  fake_->list_error = "Connection refused";
  EXPECT_EQ(call("get_audio_devices").error, "Connection refused");
}

TEST_F(AudioRecorderCommands, ExitFinalisesBothFilesWithinItsBudgetEvenWhenAStreamHangs) {
  start_playing();
  fake_->push<float>("mic", {0.5f, 0.25f});
  fake_->block_pause = true;  // the microphone thread will hang in pause
  recorder().finish_for_exit(300ms);
  const auto mic = file_bytes(dir_ / "meeting_mic.wav");
  // Two floats take 8 bytes, so the lengths are 60 + 8 = 68 and 8. They are already in the file
  // while the microphone thread still hangs, because the pause is released further down.
  EXPECT_EQ(u32_at(mic, 4), 68u);
  EXPECT_EQ(u32_at(mic, 64), 8u);
  EXPECT_EQ(u32_at(file_bytes(dir_ / "meeting_loopback.wav"), 4), 60u);
  // The hanging thread has to be let go and its stream closed here, so that it does not outlast
  // the case.
  fake_->release_pause();
  ASSERT_TRUE(fake_->wait_closed("mic"));
}

using FakeDevice = FakeCapture::Device;

TEST_F(AudioRecorderCommands, ANewDefaultIsRecordedInTheFilesOwnFormatAndThePageIsTold) {
  start_playing();
  fake_->push<std::int16_t>("out.monitor", {32767, 32767});
  // Headphones of another format become the default output.
  fake_->change_output(FakeDevice{
      {"hp.monitor", "Headphones"}, {platform::SampleFormat::I16, 1, 48000, 480}, {}, {}});
  ASSERT_TRUE(fake_->wait_playing("hp.monitor"));
  ASSERT_TRUE(fake_->wait_closed("out.monitor"));
  ASSERT_TRUE(app_->wait_for_events(kRecordingWarningEvent, 1));
  // The platform converts the new device to the file's own format: float, stereo, 44.1 kHz.
  const auto opened = fake_->opened();
  // Two streams were opened at the start and the headphones are the third. The microphone was not
  // opened again.
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[2].first, "hp.monitor");
  EXPECT_EQ(opened[2].second.format, platform::SampleFormat::F32);
  EXPECT_EQ(opened[2].second.channels, 2);
  EXPECT_EQ(opened[2].second.sample_rate, 44100u);
  // Pushed as floats, because the stream was opened in the file's format, although the device
  // itself offers 16-bit mono.
  fake_->push<float>("hp.monitor", {0.5f, -0.5f});
  // The microphone keeps its device.
  fake_->push<float>("mic", {0.25f});
  auto stopped = call("stop_system_audio_recording");
  ASSERT_TRUE(stopped.ok) << stopped.error;

  EXPECT_EQ(app_->events_named(kRecordingWarningEvent)[0].payload,
            R"({"device":"Headphones","kind":"device-changed",)"
            R"("message":"The system sound now records from Headphones.","stream":"system"})");
  const auto loop_bytes = file_bytes(dir_ / "meeting_loopback.wav");
  EXPECT_EQ(u32_at(loop_bytes, 24), 44100u);
  EXPECT_EQ(loop_bytes[22], 2);
  // The old device's samples, the moment of the switch as silence, the new device's samples.
  const auto loop = wav_samples(dir_ / "meeting_loopback.wav");
  ASSERT_GE(loop.size(), 4u);
  // An odd count would mean that half a stereo frame was written at the switch, and left and right
  // would be swapped from there on.
  EXPECT_EQ(loop.size() % 2, 0u);
  EXPECT_EQ(loop[0], 1.0f);
  EXPECT_EQ(loop[1], 1.0f);
  // The range leaves out the old device's two samples at the front and the new one's two at the
  // back. It may be empty if the switch was quick, and all_of then holds.
  EXPECT_TRUE(std::all_of(loop.begin() + 2, loop.end() - 2, [](float x) { return x == 0; }));
  EXPECT_EQ(loop[loop.size() - 2], 0.5f);
  EXPECT_EQ(loop[loop.size() - 1], -0.5f);
  EXPECT_EQ(wav_samples(dir_ / "meeting_mic.wav"), std::vector<float>{0.25f});
  // The stop must also take away the watch for device changes.
  EXPECT_EQ(fake_->watch_count(), 0u);
}

// Silence is written at the file's own pace while a stream has no device, except while paused;
// the stop names the stretch in seconds of the file.
TEST_F(AudioRecorderCommands, WithoutADeviceTheFileTakesSilenceUntilOneIsBack) {
  using Clock = std::chrono::steady_clock;
  const auto secs = [](auto d) { return std::chrono::duration<double>(d).count(); };
  struct Case {
    const char* what;
    std::function<void(FakeCapture&)> lose;
    bool comes_back;  // a new microphone before the stop, or the stop while silent
  };
  const std::vector<Case> cases = {
      {"the default input goes", [](FakeCapture& f) { f.change_input(std::nullopt); }, true},
      {"the stream fails with its device gone",
       [](FakeCapture& f) {
         f.input.reset();  // read only after the failure wakes the recorder
         f.fail_stream("mic", "Entity killed");
       },
       false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fake_->reset();
    const std::string stem = "silent" + std::to_string(n++);
    start_playing(stem);
    // The app keeps the warnings of earlier rows, so this row's are counted from here.
    const std::size_t events_before = app_->events_named(kRecordingWarningEvent).size();
    // 480 samples at 48,000 a second last 0.01 seconds, which is where the silent stretch in the
    // answer has to begin.
    fake_->push<float>("mic", std::vector<float>(480, 0.5f));
    const auto lost = Clock::now();
    c.lose(*fake_);
    ASSERT_TRUE(fake_->wait_closed("mic"));
    // The silence should last about 0.6 + 0.4 = 1.0 seconds, some 48,000 zeros. If the pause in
    // between were counted too, it would be about 1.6 seconds, well outside the tolerance of 0.3.
    std::this_thread::sleep_for(600ms);
    ASSERT_TRUE(call("pause_system_audio_recording").ok);
    const auto paused = Clock::now();
    std::this_thread::sleep_for(600ms);
    const auto resumed = Clock::now();
    ASSERT_TRUE(call("resume_system_audio_recording").ok);
    std::this_thread::sleep_for(400ms);
    Clock::time_point back;
    if (c.comes_back) {
      fake_->change_input(
          FakeDevice{{"usb", "USB Mic"}, {platform::SampleFormat::F32, 1, 48000, 480}, {}, {}});
      ASSERT_TRUE(fake_->wait_playing("usb"));
      back = Clock::now();
      fake_->push<float>("usb", std::vector<float>(480, 0.25f));
    }
    auto stopped = call("stop_system_audio_recording");
    // Without a new microphone the silence lasts until the stop, so the end is taken after the
    // stop has answered.
    if (!c.comes_back) back = Clock::now();
    ASSERT_TRUE(stopped.ok) << stopped.error;

    const auto mic = wav_samples(dir_ / (stem + "_mic.wav"));
    const std::size_t tail = c.comes_back ? 480 : 0;
    ASSERT_GE(mic.size(), 480 + tail);
    EXPECT_TRUE(std::all_of(mic.begin(), mic.begin() + 480, [](float x) { return x == 0.5f; }));
    EXPECT_TRUE(std::all_of(mic.end() - static_cast<long>(tail), mic.end(),
                            [](float x) { return x == 0.25f; }));
    const std::size_t zeros = mic.size() - 480 - tail;
    EXPECT_TRUE(std::all_of(mic.begin() + 480, mic.end() - static_cast<long>(tail),
                            [](float x) { return x == 0; }));
    // As long as the stream had no device and the recording ran: not the paused time. The pace
    // is kept in steps of a tenth of a second.
    const double unpaused = secs(paused - lost) + secs(back - resumed);
    const double silence = static_cast<double>(zeros) / 48000;
    EXPECT_GT(silence, unpaused - 0.3);
    EXPECT_LT(silence, unpaused + 0.3);

    const auto events = app_->events_named(kRecordingWarningEvent);
    // One warning tells of the loss and, if a device came back, a second tells of that. Pausing
    // and resuming during the silence add none.
    ASSERT_EQ(events.size(), events_before + (c.comes_back ? 2 : 1));
    EXPECT_EQ(events[events_before].payload,
              R"({"device":null,"kind":"device-lost","message":"No microphone is available: )"
              R"(the microphone records silence until one is back.","stream":"microphone"})");
    if (c.comes_back) {
      EXPECT_EQ(
          events[events_before + 1].payload,
          R"({"device":"USB Mic","kind":"device-back",)"
          R"("message":"The microphone records again, from USB Mic.","stream":"microphone"})");
    }
    const auto answer = OrderedJson::parse(stopped.value);
    // The answer gives seconds of the file rounded to thousandths. With 48,000 zeros, (480 +
    // 48000) / 48000 gives 1.01.
    const double to = std::round(static_cast<double>(480 + zeros) / 48000 * 1000.0) / 1000.0;
    const auto stretches = answer["silentStretches"];
    ASSERT_EQ(stretches.size(), 1u) << stopped.value;
    EXPECT_EQ(stretches[0].dump(),
              R"({"stream":"microphone","from":0.01,"to":)" + OrderedJson(to).dump() + "}");
    // The stretches come after the other keys, so their presence does not change the order of the
    // usual ones.
    EXPECT_EQ(answer.begin().key(), "localFilePath");
    EXPECT_EQ(std::prev(answer.end()).key(), "silentStretches");
    // The other stream never lost its device: its file holds what it delivered, nothing more.
    EXPECT_TRUE(wav_samples(dir_ / (stem + "_loopback.wav")).empty());
  }
}

TEST_F(AudioRecorderCommands, AFailedStreamIsOpenedAgainOnTheSameDefaultWithoutAWarning) {
  start_playing();
  fake_->push<float>("mic", {0.5f});
  fake_->fail_stream("mic", "Connection terminated");
  // The new stream has the same name as the failed one. Waiting for the third opening first, after
  // the two at the start, makes sure that the next wait is meant for the new stream.
  ASSERT_TRUE(fake_->wait_opened(3));
  ASSERT_TRUE(fake_->wait_playing("mic"));
  fake_->push<float>("mic", {0.25f});
  ASSERT_TRUE(call("stop_system_audio_recording").ok);
  const auto mic = wav_samples(dir_ / "meeting_mic.wav");
  // Silence may lie between the two samples for the time without a stream, so just the first and
  // the last are compared.
  ASSERT_GE(mic.size(), 2u);
  EXPECT_EQ(mic.front(), 0.5f);
  EXPECT_EQ(mic.back(), 0.25f);
  EXPECT_TRUE(app_->events_named(kRecordingWarningEvent).empty());
}

TEST_F(AudioRecorderCommands, AnUnansweredQuestionForTheDefaultLeavesPlayingStreamsAlone) {
  start_playing();
  fake_->push<float>("mic", {0.5f});
  // One question of each stream goes unanswered, as when one query to the audio service fails.
  fake_->fail_queries(2, "Connection refused");
  fake_->devices_changed();
  // Both questions must have failed before the case goes on, or the stop could come first and
  // nothing would have been tested.
  ASSERT_TRUE(fake_->wait_queries_failed());
  fake_->push<float>("mic", {0.25f});
  auto stopped = call("stop_system_audio_recording");
  ASSERT_TRUE(stopped.ok) << stopped.error;
  EXPECT_TRUE(app_->events_named(kRecordingWarningEvent).empty());
  // Still the two openings from the start: a question without an answer is not taken for a lost or
  // changed device.
  EXPECT_EQ(fake_->opened().size(), 2u);
  // The two samples follow each other directly, so no silence was put between them.
  EXPECT_EQ(wav_samples(dir_ / "meeting_mic.wav"), (std::vector<float>{0.5f, 0.25f}));
  // A key that is absent reads as null here, and null counts as empty, so the check also holds
  // when the answer has no such key.
  EXPECT_TRUE(OrderedJson::parse(stopped.value)["silentStretches"].empty()) << stopped.value;
}

TEST_F(AudioRecorderCommands, ADefaultThatChangedBeforeTheWatchWasInPlaceIsFollowed) {
  // The new microphone arrives after the streams opened, before any watch could hear of it.
  fake_->before_watch = [fake = fake_.get()] {
    // The hook uses a plain pointer. The fake stores the hook, and a shared pointer in it would
    // make the fake own itself and stay alive for good.
    fake->change_input(
        FakeDevice{{"usb", "USB Mic"}, {platform::SampleFormat::F32, 1, 48000, 480}, {}, {}},
        false);
  };
  auto started = start();
  ASSERT_TRUE(started.ok) << started.error;
  // The new microphone plays only if the recorder asks for the default again once its watch is in
  // place; the answer from before the watch would leave it on the old device.
  ASSERT_TRUE(fake_->wait_playing("usb"));
  ASSERT_TRUE(app_->wait_for_events(kRecordingWarningEvent, 1));
  ASSERT_TRUE(call("stop_system_audio_recording").ok);
  const auto events = app_->events_named(kRecordingWarningEvent);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].payload,
            R"({"device":"USB Mic","kind":"device-changed",)"
            R"("message":"The microphone now records from USB Mic.","stream":"microphone"})");
}

TEST_F(AudioRecorderCommands, OneDeviceWatchWakesBothStreams) {
  start_playing();
  // Two questions at the start, then one from each stream once the watch is in place.
  ASSERT_TRUE(fake_->wait_queries(4));
  EXPECT_EQ(fake_->watch_count(), 1u);
  fake_->devices_changed();
  // Four questions came before the change, and one more from each of the two streams makes six. A
  // single notice has therefore reached both.
  ASSERT_TRUE(fake_->wait_queries(6));
  ASSERT_TRUE(call("stop_system_audio_recording").ok);
  EXPECT_EQ(fake_->watch_count(), 0u);
  // The default devices are the same as before, so asking again leads to no warning.
  EXPECT_TRUE(app_->events_named(kRecordingWarningEvent).empty());
}

TEST(StopResultJson, SilentStretchesFollowTheFourKeysAndTheWriteErrorThenTheUploadedFile) {
  struct Case {
    StopRecordingResult result;
    std::string json;
  };
  // The closing brace is left off so that each row can add its further keys.
  const std::string four =
      R"({"localFilePath":"/r/a_loopback.wav","isSummarizing":true,"micFilePath":null,)"
      R"("loopbackFilePath":"/r/a_loopback.wav")";
  StopRecordingResult base;
  base.local_file_path = "/r/a_loopback.wav";
  base.is_summarizing = true;
  base.loopback_file_path = "/r/a_loopback.wav";
  auto with_error = base;
  with_error.write_error = "disk full";
  // Times are rounded to thousandths and keep a decimal point: 0.0004 becomes 0.0, 12.3456 becomes
  // 12.346 and 60 becomes 60.0.
  with_error.silent_stretches = {{kSystemStream, 0.0004, 0.5}, {kMicrophoneStream, 12.3456, 60}};
  auto without_error = base;
  without_error.silent_stretches = {{kMicrophoneStream, 3600.0006, 3725.25}};
  auto uploading = with_error;
  uploading.upload_file_path = "/r/a_mixed.wav";
  auto uploading_only = base;
  uploading_only.upload_file_path = "/r/a_mixed.wav";
  // The first four keys are present even without a value, as null for micFilePath. The write
  // error, the silent stretches and the uploaded file appear only when they are set, so the plain
  // result ends after the fourth key.
  const std::vector<Case> cases = {
      {base, four + "}"},
      {with_error, four + R"(,"writeError":"disk full","silentStretches":[)" +
                       R"({"stream":"system","from":0.0,"to":0.5},)" +
                       R"({"stream":"microphone","from":12.346,"to":60.0}]})"},
      {without_error,
       four + R"(,"silentStretches":[{"stream":"microphone","from":3600.001,"to":3725.25}]})"},
      {uploading, four + R"(,"writeError":"disk full","silentStretches":[)" +
                      R"({"stream":"system","from":0.0,"to":0.5},)" +
                      R"({"stream":"microphone","from":12.346,"to":60.0}],)" +
                      R"("uploadFilePath":"/r/a_mixed.wav"})"},
      {uploading_only, four + R"(,"uploadFilePath":"/r/a_mixed.wav"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(write_stop_result_json(c.result).text, c.json);
}

}  // namespace
}  // namespace quorvel
