// The two-file recording against the PulseAudio daemon of the test services: the default sink
// (a null sink with a 440 Hz sine, s16 stereo at 44.1 kHz) through its monitor, and the default
// source (an 880 Hz sine, float mono at 48 kHz), driven through the dispatcher.
#include <sndfile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <vector>

#include "audio/recorder.hpp"
#include "audio/wav_writer.hpp"
#include "base/exit_hooks.hpp"
#include "platform/audio_capture.hpp"
#include "platform/folders.hpp"
#include "support/microphone_override.hpp"
#include "support/process.hpp"
#include "support/recorded_files.hpp"
#include "support/sound_check.hpp"
#include "support/test_app.hpp"

namespace quorvel {
using namespace quorvel::base;
using namespace quorvel::audio;
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test::call_command;
using test::file_bytes;
using test::power_at;
using test::wait_until;
using test::wav_seconds_on_disk;

// How long a wait for the test devices or their first audio may take: generous, for a machine
// busy with other builds; no test depends on it being short.
constexpr auto kReady = 60s;
constexpr double kMicHz = 880;
constexpr double kLoopbackHz = 440;

// What a finished file holds, read by libsndfile (not by our writer's code).
struct ReadBack {
  int sample_rate = 0;
  int channels = 0;
  int format = 0;
  std::vector<float> samples;  // interleaved
  std::size_t frames() const { return channels ? samples.size() / channels : 0; }
  // The first channel.
  std::vector<float> channel0() const {
    std::vector<float> out;
    for (std::size_t i = 0; i < samples.size(); i += channels) out.push_back(samples[i]);
    return out;
  }
};

ReadBack read_with_sndfile(const std::filesystem::path& path) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  EXPECT_NE(f, nullptr) << path << ": " << sf_strerror(nullptr);
  ReadBack out;
  if (f == nullptr) return out;
  out.sample_rate = info.samplerate;
  out.channels = info.channels;
  out.format = info.format;
  out.samples.resize(static_cast<std::size_t>(info.frames) * info.channels);
  sf_readf_float(f, out.samples.data(), info.frames);
  sf_close(f);
  return out;
}

// The strongest frequency from 100 Hz to 2 kHz in 10 Hz steps.
double dominant_hz(const std::vector<float>& x, double rate) {
  double best = 0, best_hz = 0;
  for (double hz = 100; hz <= 2000; hz += 10) {
    const double p = power_at(x, rate, hz);
    if (p > best) best = p, best_hz = hz;
  }
  return best_hz;
}

// The largest break in a pure sine: a sine obeys x[n+1] = 2 cos(w) x[n] - x[n-1], so a dropped
// or repeated stretch of samples shows up as a large residual where it happened.
double largest_break(const std::vector<float>& x, double rate, double hz) {
  const double c = 2 * std::cos(2 * std::numbers::pi * hz / rate);
  double worst = 0;
  for (std::size_t n = 1; n + 1 < x.size(); ++n) {
    worst = std::max(worst, std::abs(x[n + 1] - (c * x[n] - x[n - 1])));
  }
  return worst;
}

std::string run_text(const std::string& command) {
  std::string out = test::command_output(command);
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

// True when the daemon lists a recording stream of this name. Tests beside this one open and
// close streams of their own, so a count of all streams says nothing about ours.
bool has_source_output(const std::string& stream_name) {
  const std::string listing = run_text("pactl list source-outputs");
  return listing.find("media.name = \"" + stream_name + "\"") != std::string::npos;
}

const auto secs = [](auto d) { return std::chrono::duration<double>(d).count(); };

// True when a fresh 20 ms stream on `device` gets no audio rendered ahead of the clock: its first
// buffers hold at most 100 ms, then 300 ms of audio take no less than about 300 ms. Audio that
// comes late (a busy machine) is no backlog: only audio faster than the clock counts.
bool delivers_in_real_time(platform::AudioCapture& capture, const platform::CaptureDevice& device) {
  auto config = capture.default_config(device);
  if (!config) return false;
  std::atomic<std::size_t> samples{0};
  auto stream = capture.open_stream(
      device, *config, [&](const void*, std::size_t n) { samples += n; },
      [](const std::string&) {});
  if (!stream || !(*stream)->play()) return false;
  if (!wait_until([&] { return samples > 0; }, 1s)) return false;
  const auto first = Clock::now();
  const std::size_t at_first = samples;
  const std::size_t per_second = std::size_t{config->sample_rate} * config->channels;
  std::size_t got_samples = 0;
  if (!wait_until(
          [&] {
            got_samples = samples - at_first;
            return got_samples >= per_second * 3 / 10;
          },
          5s)) {
    return false;
  }
  const double elapsed = secs(Clock::now() - first);
  const double got = static_cast<double>(got_samples) / static_cast<double>(per_second);
  return at_first <= per_second / 10 && got - elapsed < 0.06;
}

// True when every file holds at least `seconds` of sound on disk.
bool all_hold(std::initializer_list<std::filesystem::path> files, double seconds) {
  return std::ranges::all_of(files,
                             [&](const auto& f) { return wav_seconds_on_disk(f) >= seconds; });
}

class AudioRecording : public ::testing::Test {
 protected:
  void SetUp() override {
    auto probe = platform::make_audio_capture()->default_input_device();
    if (!probe) GTEST_SKIP() << "no PulseAudio server answers: " << probe.error();
    // Recordings go where the page may name them: inside the user's (the test's own) folders.
    const auto documents = platform::documents_dir();
    ASSERT_TRUE(documents);
    std::filesystem::create_directories(*documents);
    std::string pattern = (*documents / "quorvel-audio-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    pacers_.clear();
    for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) {
      (void)run_text("pactl unload-module " + *it);
    }
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  void use_recorder(std::shared_ptr<platform::AudioCapture> capture) {
    auto recorder = capture ? AudioRecorder::create(std::move(capture)) : AudioRecorder::create();
    ASSERT_TRUE(recorder) << recorder.error();
    app_->states().manage(std::make_shared<Locked<AudioRecorder>>(std::move(*recorder)));
  }

  // The daemon's default microphone (module-sine-source) has a fixed 2 s latency: it hands over
  // audio in 2 s blocks rendered ahead of the clock, so its files cannot be measured against the
  // clock more closely than that. Timing tests record instead from a microphone of their own: a
  // null sink of the daemon's microphone format with an 880 Hz sine, through its monitor. Null
  // sinks render up to 2 s ahead until a client asks for low latency, so a 20 ms listener holds
  // each recorded device to real time, as hardware is.
  void use_paced_devices() {
    const std::string sink = "qv_test_mic_" + std::to_string(::getpid());
    const std::string null_sink = run_text(
        "pactl load-module module-null-sink sink_name=" + sink +
        " rate=48000 channels=1 format=float32le sink_properties=device.description=" + sink);
    ASSERT_FALSE(null_sink.empty());
    modules_.push_back(null_sink);
    const std::string sine =
        run_text("pactl load-module module-sine sink=" + sink + " frequency=880");
    ASSERT_FALSE(sine.empty());
    modules_.push_back(sine);

    auto capture = platform::make_audio_capture();
    auto loopback = capture->default_output_device();
    ASSERT_TRUE(loopback && *loopback);
    const platform::CaptureDevice mic{sink + ".monitor", sink};
    std::vector<std::string> names;
    for (const auto& device : {mic.id, (*loopback)->id}) {
      names.push_back(sink + "_pacer_" + std::to_string(names.size()));
      pacers_.push_back(std::make_unique<test::ChildProcess>(
          std::vector<std::string>{"parecord", "--raw", "--latency-msec=20",
                                   "--stream-name=" + names.back(), "-d", device, "/dev/null"}));
    }
    ASSERT_TRUE(wait_until(
        [&] {
          return std::ranges::all_of(names, [](const auto& n) { return has_source_output(n); });
        },
        kReady))
        << "the pacing listeners did not connect";
    // What the sinks had rendered ahead before the listeners came must play out first.
    ASSERT_TRUE(wait_until(
        [&] {
          return delivers_in_real_time(*capture, mic) &&
                 delivers_in_real_time(*capture, **loopback);
        },
        kReady))
        << "the test devices do not deliver audio in real time";
    ASSERT_NO_FATAL_FAILURE(
        use_recorder(std::make_shared<test::MicrophoneOverride>(std::move(capture), mic)));
  }

  test::Answer start(const std::filesystem::path& output) {
    return call_command(
        app_, "start_system_audio_recording",
        {{"outputPath", output.string()},
         {"settings", {{"sample_rate", 44100}, {"channels", 2}, {"format", "wav"}}}});
  }

  std::shared_ptr<test::TestApp> app_ = std::make_shared<test::TestApp>();
  std::filesystem::path dir_;
  std::vector<std::unique_ptr<test::ChildProcess>> pacers_;
  std::vector<std::string> modules_;
};

// Checks one finished file: the exact header for its own size, libsndfile's reading, the
// device's format, its own sine, no break in it, and a length within [low, high] seconds.
void expect_recorded(const std::filesystem::path& path, int rate, int channels, double hz,
                     double low, double high) {
  SCOPED_TRACE(path.string());
  const auto bytes = file_bytes(path);
  ASSERT_GT(bytes.size(), kWavHeaderBytes);
  const auto data = static_cast<std::uint32_t>(bytes.size() - kWavHeaderBytes);
  const auto header = wav_header(static_cast<std::uint16_t>(channels), rate, data);
  EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));

  const ReadBack back = read_with_sndfile(path);
  EXPECT_EQ(back.format, SF_FORMAT_WAVEX | SF_FORMAT_FLOAT);
  EXPECT_EQ(back.sample_rate, rate);
  EXPECT_EQ(back.channels, channels);
  EXPECT_EQ(back.frames() * channels * 4, data);

  const double seconds = static_cast<double>(back.frames()) / rate;
  EXPECT_GE(seconds, low);
  EXPECT_LE(seconds, high);

  const auto mono = back.channel0();
  EXPECT_EQ(dominant_hz(mono, rate), hz);
  // Quantisation of a 16-bit source leaves residuals near 1e-4; a lost buffer leaves ~0.1.
  EXPECT_LT(largest_break(mono, rate, hz), 0.01);
}

double frames_seconds(const std::filesystem::path& path) {
  const ReadBack back = read_with_sndfile(path);
  return back.sample_rate ? static_cast<double>(back.frames()) / back.sample_rate : 0;
}

TEST_F(AudioRecording, RecordsTheDefaultMicrophoneAndTheSystemSoundIntoTwoFiles) {
  ASSERT_NO_FATAL_FAILURE(use_recorder(nullptr));
  // Keeps the system sound's null sink at low latency (see use_paced_devices).
  test::ChildProcess pacer(
      {"parecord", "--raw", "--latency-msec=20", "-d", "ci_out.monitor", "/dev/null"});
  const auto output = dir_ / "meeting.wav";
  auto started = start(output);
  ASSERT_TRUE(started.ok) << started.error;
  const auto answered = Clock::now();
  EXPECT_EQ(started.value, "null");

  auto events = app_->events_named(kRecordingStartedEvent);
  ASSERT_EQ(events.size(), 1u);
  const auto mic = dir_ / "meeting_mic.wav";
  const auto loopback = dir_ / "meeting_loopback.wav";
  EXPECT_EQ(
      events[0].payload,
      to_json_text(Json{{"micPath", mic.string()}, {"loopbackPath", loopback.string()}}).text);
  EXPECT_EQ(call_command(app_, "is_system_audio_recording").value, "true");

  // Two seconds on disk: the microphone has handed over a block (see use_paced_devices).
  ASSERT_TRUE(wait_until([&] { return all_hold({mic, loopback}, 2.0); }, kReady));
  auto stopped = call_command(app_, "stop_system_audio_recording");
  const double recorded = secs(Clock::now() - answered);
  ASSERT_TRUE(stopped.ok) << stopped.error;
  EXPECT_EQ(stopped.value, to_json_text(OrderedJson{{"localFilePath", loopback.string()},
                                                    {"isSummarizing", nullptr},
                                                    {"micFilePath", mic.string()},
                                                    {"loopbackFilePath", loopback.string()}})
                               .text);
  EXPECT_EQ(call_command(app_, "is_system_audio_recording").value, "false");
  EXPECT_FALSE(std::filesystem::exists(output));

  // The daemon's microphone delivers in 2 s blocks (see use_paced_devices): its length is known
  // to within one such block only. The timing tests below hold both files to 20 ms buffers.
  expect_recorded(mic, 48000, 1, kMicHz, 0.5, recorded + 2.05);
  expect_recorded(loopback, 44100, 2, kLoopbackHz, 0.5, recorded + 0.05);
}

TEST_F(AudioRecording, FileLengthsMatchTheRecordedTimeWithinOneBuffer) {
  ASSERT_NO_FATAL_FAILURE(use_paced_devices());
  const auto called = Clock::now();
  ASSERT_TRUE(start(dir_ / "timed.wav").ok);
  const auto answered = Clock::now();
  ASSERT_TRUE(wait_until(
      [&] {
        return all_hold({dir_ / "timed_mic.wav", dir_ / "timed_loopback.wav"}, 2.0);
      },
      kReady));
  const auto stop_called = Clock::now();
  ASSERT_TRUE(call_command(app_, "stop_system_audio_recording").ok);
  const auto stop_answered = Clock::now();
  // The streams open after the start answers (a few round trips to the daemon) and stop
  // before the stop answers; one 20 ms buffer may still be on its way at the stop.
  const double low = secs(stop_called - answered) - 0.2;
  const double high = secs(stop_answered - called) + 0.03;
  expect_recorded(dir_ / "timed_mic.wav", 48000, 1, kMicHz, low, high);
  expect_recorded(dir_ / "timed_loopback.wav", 44100, 2, kLoopbackHz, low, high);
  std::printf("recorded %.3f s: mic %.3f s, loopback %.3f s\n", secs(stop_called - answered),
              frames_seconds(dir_ / "timed_mic.wav"), frames_seconds(dir_ / "timed_loopback.wav"));
}

// Counted in sound on disk rather than in time slept, so that the streams may open late and the
// test stays a check of the pause under any load.
TEST_F(AudioRecording, PausedSecondIsAbsentFromBothFiles) {
  ASSERT_NO_FATAL_FAILURE(use_paced_devices());
  const std::filesystem::path files[] = {dir_ / "paused_mic.wav", dir_ / "paused_loopback.wav"};
  ASSERT_TRUE(start(dir_ / "paused.wav").ok);
  ASSERT_TRUE(wait_until([&] { return all_hold({files[0], files[1]}, 1.0); }, kReady));
  ASSERT_TRUE(call_command(app_, "pause_system_audio_recording").ok);
  double at_pause[2];
  for (int i = 0; i < 2; ++i) at_pause[i] = wav_seconds_on_disk(files[i]);

  // The paused second: a buffer that was on its way at the pause may still land, and the
  // writer's last kilobytes reach the disk with it (0.15 s covers both); nothing more.
  const bool grew = wait_until(
      [&] {
        for (int i = 0; i < 2; ++i) {
          if (wav_seconds_on_disk(files[i]) > at_pause[i] + 0.15) return true;
        }
        return false;
      },
      1s);
  EXPECT_FALSE(grew) << "the files grew while the recording was paused";
  double at_resume[2];
  for (int i = 0; i < 2; ++i) at_resume[i] = wav_seconds_on_disk(files[i]);
  const auto resume_called = Clock::now();
  ASSERT_TRUE(call_command(app_, "resume_system_audio_recording").ok);
  ASSERT_TRUE(wait_until(
      [&] {
        return wav_seconds_on_disk(files[0]) >= at_resume[0] + 1.0 &&
               wav_seconds_on_disk(files[1]) >= at_resume[1] + 1.0;
      },
      kReady))
      << "the recording did not go on after the resume";
  ASSERT_TRUE(call_command(app_, "stop_system_audio_recording").ok);
  const auto stop_answered = Clock::now();

  // After the resume each file grew by the time that followed it, not by the paused second as
  // well; the writer's last kilobytes from before the pause and a buffer on its way at the stop
  // add less than 0.1 s.
  const double resumed = secs(stop_answered - resume_called);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(files[i].string());
    const double seconds = frames_seconds(files[i]);
    EXPECT_GE(seconds, at_resume[i] + 1.0);
    EXPECT_LT(seconds - at_resume[i], resumed + 0.1);
    std::printf("%s: %.3f s in all, %.3f s after %.3f s resumed\n", files[i].filename().c_str(),
                seconds, seconds - at_resume[i], resumed);
  }
}

TEST_F(AudioRecording, SecondRecordingUnderTheSameNameKeepsTheFirst) {
  ASSERT_NO_FATAL_FAILURE(use_recorder(nullptr));
  const auto output = dir_ / "same.wav";
  ASSERT_TRUE(start(output).ok);
  ASSERT_TRUE(call_command(app_, "stop_system_audio_recording").ok);
  const auto first = file_bytes(dir_ / "same_loopback.wav");

  ASSERT_TRUE(start(output).ok);
  auto stopped = call_command(app_, "stop_system_audio_recording");
  ASSERT_TRUE(stopped.ok) << stopped.error;
  EXPECT_EQ(stopped.json()["micFilePath"], (dir_ / "same_2_mic.wav").string());
  EXPECT_EQ(stopped.json()["loopbackFilePath"], (dir_ / "same_2_loopback.wav").string());
  EXPECT_EQ(file_bytes(dir_ / "same_loopback.wav"), first);
  EXPECT_EQ(app_->events_named(kRecordingStartedEvent).back().payload,
            to_json_text(Json{{"micPath", (dir_ / "same_2_mic.wav").string()},
                              {"loopbackPath", (dir_ / "same_2_loopback.wav").string()}})
                .text);
}

TEST_F(AudioRecording, DefaultDevicesAreTheDaemonsDefaultSourceAndSinkMonitor) {
  auto capture = platform::make_audio_capture();
  auto mic = capture->default_input_device();
  auto loopback = capture->default_output_device();
  ASSERT_TRUE(mic && *mic && loopback && *loopback);
  EXPECT_EQ((*mic)->id, "ci_mic");
  EXPECT_EQ((*loopback)->id, "ci_out.monitor");
  auto mic_config = capture->default_config(**mic);
  auto loopback_config = capture->default_config(**loopback);
  ASSERT_TRUE(mic_config && loopback_config);
  EXPECT_EQ(mic_config->format, platform::SampleFormat::F32);
  EXPECT_EQ(mic_config->channels, 1);
  EXPECT_EQ(mic_config->sample_rate, 48000u);
  EXPECT_EQ(loopback_config->format, platform::SampleFormat::I16);
  EXPECT_EQ(loopback_config->channels, 2);
  EXPECT_EQ(loopback_config->sample_rate, 44100u);
}

TEST_F(AudioRecording, DevicesAreTheDaemonsSourcesAndDetectionFindsTheMonitor) {
  ASSERT_NO_FATAL_FAILURE(use_recorder(nullptr));
  auto devices = call_command(app_, "get_audio_devices");
  ASSERT_TRUE(devices.ok) << devices.error;
  // Tests running beside this one may add devices after the daemon's own two.
  const Json list = devices.json();
  ASSERT_GE(list.size(), 2u);
  // The daemon tells which source is a monitor and which the default input (ci_mic).
  EXPECT_EQ(list[0].dump(), R"({"index":0,"isMonitor":true,"name":"Monitor of Null Output"})");
  EXPECT_EQ(list[1].dump(), R"({"index":1,"isDefault":true,"name":"Sine source at 880 Hz"})");
  for (std::size_t i = 2; i < list.size(); ++i) EXPECT_FALSE(list[i].contains("isDefault")) << i;
  EXPECT_EQ(devices.value.substr(0, 34), R"([{"name":"Monitor of Null Output",)");
  // No system-audio keyword matches; "output" is the first fallback keyword that does.
  auto found = call_command(app_, "find_system_audio_device");
  ASSERT_TRUE(found.ok);
  EXPECT_EQ(found.value, R"({"name":"Monitor of Null Output","index":0})");
  ASSERT_TRUE(call_command(app_, "set_preferred_audio_device", {{"name", "SINE"}}).ok);
  EXPECT_EQ(call_command(app_, "find_system_audio_device").value,
            R"({"name":"Sine source at 880 Hz","index":1})");
}

TEST_F(AudioRecording, ExitHookFinalisesARunningRecording) {
  ASSERT_NO_FATAL_FAILURE(use_paced_devices());
  ASSERT_TRUE(start(dir_ / "closing.wav").ok);
  const auto answered = Clock::now();
  ASSERT_TRUE(wait_until(
      [&] {
        return all_hold({dir_ / "closing_mic.wav", dir_ / "closing_loopback.wav"}, 1.0);
      },
      kReady));
  const auto exiting = Clock::now();
  run_exit_hooks();
  // Complete WAV files with the audio up to the exit, though no stop ran.
  const double low = secs(exiting - answered) - 0.2;
  const double high = secs(Clock::now() - answered) + 0.03;
  expect_recorded(dir_ / "closing_mic.wav", 48000, 1, kMicHz, low, high);
  expect_recorded(dir_ / "closing_loopback.wav", 44100, 2, kLoopbackHz, low, high);
}

}  // namespace
}  // namespace quorvel
