// The two-file recording against the PulseAudio daemon of the test services: the default sink
// (a null sink with a 440 Hz sine, s16 stereo at 44.1 kHz) through its monitor, and the default
// source (an 880 Hz sine, float mono at 48 kHz), driven through the dispatcher.
#include <sndfile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <span>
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
#include "support/sound_devices.hpp"
#include "support/test_app.hpp"

namespace quorvel {
using namespace quorvel::base;
using namespace quorvel::audio;
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test::call_command;
using test::file_bytes;
using test::make_default_output;
using test::module_with;
using test::pactl;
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

// True when the daemon lists a recording stream of this name. Tests beside this one open and
// close streams of their own, so a count of all streams says nothing about ours.
bool has_source_output(const std::string& stream_name) {
  const std::string listing = pactl("list source-outputs");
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
      (void)pactl("unload-module " + *it);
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
    const std::string null_sink =
        pactl("load-module module-null-sink sink_name=" + sink +
              " rate=48000 channels=1 format=float32le sink_properties=device.description=" + sink);
    ASSERT_FALSE(null_sink.empty());
    modules_.push_back(null_sink);
    const std::string sine = pactl("load-module module-sine sink=" + sink + " frequency=880");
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

// The newest client index of the daemon, which numbers its connections one after another: the
// index of this pactl's own connection.
long newest_client_index() {
  long newest = -1;
  const std::string listing = pactl("list short clients");
  std::string_view rest = listing;
  while (!rest.empty()) {
    long index = -1;
    std::from_chars(rest.data(), rest.data() + rest.size(), index);
    newest = std::max(newest, index);
    const auto nl = rest.find('\n');
    rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
  }
  return newest;
}

// What a start asks first, both defaults with their formats, comes from one connection to the
// daemon (each is a thread and a handshake), with the answers of the questions one by one.
TEST_F(AudioRecording, TheDefaultsOfAStartAreAskedOnOneConnection) {
  auto capture = platform::make_audio_capture();
  auto defaults = capture->capture_defaults();
  ASSERT_TRUE(defaults) << defaults.error();
  ASSERT_TRUE(defaults->input && defaults->output);
  auto mic = capture->default_input_device();
  auto loopback = capture->default_output_device();
  ASSERT_TRUE(mic && *mic && loopback && *loopback);
  for (const auto& [asked, device] :
       {std::pair{*defaults->input, **mic}, {*defaults->output, **loopback}}) {
    SCOPED_TRACE(device.id);
    EXPECT_EQ(asked.device.id, device.id);
    EXPECT_EQ(asked.device.name, device.name);
    auto config = capture->default_config(device);
    ASSERT_TRUE(config);
    EXPECT_EQ(asked.config.format, config->format);
    EXPECT_EQ(asked.config.channels, config->channels);
    EXPECT_EQ(asked.config.sample_rate, config->sample_rate);
    EXPECT_EQ(asked.config.buffer_frames, config->buffer_frames);
  }
  // Tests beside this one connect too: the fewest connections between two listings of five.
  long fewest = std::numeric_limits<long>::max();
  for (int round = 0; round < 5; ++round) {
    const long before = newest_client_index();
    ASSERT_TRUE(capture->capture_defaults());
    const long after = newest_client_index();
    ASSERT_GE(before, 0);
    fewest = std::min(fewest, after - before - 1);
  }
  EXPECT_EQ(fewest, 1);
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

// Each stream follows the default device of its kind while the test switches, unplugs and plugs
// the daemon's devices: outputs are null sinks with a sine of their own, microphones sine
// sources, each device at a frequency of its own. These cases change the defaults that every
// other recording test records from, so they run alone (tests/CMakeLists.txt).
class AudioDeviceChanges : public AudioRecording {
 protected:
  // What each stream records after a step: a device's tone, or 0 for silence.
  struct Phase {
    double mic = 0;
    double system = 0;
  };

  void TearDown() override {
    AudioRecording::TearDown();
    test::restore_daemon_defaults();
  }

  // An output: a null sink named `name` and its own player, a sine of `hz`, with a 20 ms
  // listener that keeps the sink in real time (see use_paced_devices).
  test::PluggedOutput plug_output(const std::string& name, double hz, int rate, int channels) {
    auto out = test::plug_output(name, hz, rate, channels);
    EXPECT_FALSE(out.sink.empty()) << name;
    modules_.push_back(out.sink);
    EXPECT_FALSE(out.sine.empty()) << name;
    modules_.push_back(out.sine);
    pace(name + ".monitor");
    return out;
  }

  // The player goes, then its sink (a player left on it would move to the next default).
  void unplug_output(const test::PluggedOutput& output) {
    unplug(output.sine);
    unplug(output.sink);
  }

  void pace(const std::string& source) {
    pacers_.push_back(std::make_unique<test::ChildProcess>(std::vector<std::string>{
        "parecord", "--raw", "--latency-msec=20", "-d", source, "/dev/null"}));
  }

  // A sine source named `name` (mono float, as the daemon's own microphone).
  std::string plug_microphone(const std::string& name, double hz, int rate) {
    const std::string source = pactl("load-module module-sine-source source_name=" + name +
                                     " rate=" + std::to_string(rate) +
                                     " frequency=" + std::to_string(static_cast<int>(hz)));
    EXPECT_FALSE(source.empty()) << name;
    modules_.push_back(source);
    return source;
  }

  void unplug(const std::string& module) {
    (void)pactl("unload-module " + module);
    std::erase(modules_, module);
  }

  // The daemon's own microphone goes, so that the test's microphone is the only one (it comes
  // back with the daemon's defaults).
  void unplug_daemon_microphone() {
    const std::string index = module_with("source_name=ci_mic ");
    ASSERT_FALSE(index.empty());
    (void)pactl("unload-module " + index);
  }

  // The name the platform shows for the current default of each kind.
  static std::optional<std::string> default_name(bool mic) {
    auto capture = platform::make_audio_capture();
    auto found = mic ? capture->default_input_device() : capture->default_output_device();
    if (!found || !*found) return std::nullopt;
    return (*found)->name;
  }
};

// What each whole second of a file holds: the one tone of `tones` that carries nearly all of
// its sound, 0 for silence, -1 for a mixture (a switch inside that second).
std::vector<double> seconds_heard(const std::filesystem::path& path,
                                  const std::vector<double>& tones) {
  const ReadBack back = read_with_sndfile(path);
  const auto mono = back.channel0();
  std::vector<double> out;
  const auto rate = static_cast<std::size_t>(back.sample_rate);
  for (std::size_t at = 0; rate > 0 && at + rate <= mono.size(); at += rate) {
    const std::span<const float> second(mono.data() + at, rate);
    float peak = 0;
    for (float v : second) peak = std::max(peak, std::abs(v));
    if (peak < 1e-4f) {
      out.push_back(0);
      continue;
    }
    double heard = -1;
    for (double hz : tones) {
      if (test::tone_share(second, back.sample_rate, hz) > 0.8) heard = hz;
    }
    out.push_back(heard);
  }
  return out;
}

// Whether the seconds walk through `phases` in order, each phase heard at least once (the first
// and the last at least twice), with at most two mixed seconds at each switch.
// The seconds as the tones' frequencies, "-" for silence and "?" for a mixture.
std::string shown(const std::vector<double>& heard) {
  std::string out;
  for (double h : heard) {
    if (!out.empty()) out += ' ';
    out += h == 0 ? std::string("-") : h < 0 ? std::string("?") : std::to_string(int(h));
  }
  return out;
}

::testing::AssertionResult walks_through(const std::vector<double>& heard,
                                         const std::vector<double>& phases) {
  const std::string text = shown(heard);
  std::vector<int> count(phases.size(), 0);
  std::size_t phase = 0;
  int mixed = 0;
  for (double h : heard) {
    if (h < 0) {
      if (++mixed > 2) return ::testing::AssertionFailure() << "mixed too long: " << text;
      continue;
    }
    mixed = 0;
    std::size_t next = phase;
    while (next < phases.size() && phases[next] != h) ++next;
    if (next == phases.size()) return ::testing::AssertionFailure() << "out of order: " << text;
    phase = next;
    ++count[phase];
  }
  for (std::size_t i = 0; i < phases.size(); ++i) {
    const int needed = (i == 0 || i + 1 == phases.size()) ? 2 : 1;
    if (count[i] < needed) {
      return ::testing::AssertionFailure()
             << "phase " << i << " (" << phases[i] << ") heard " << count[i] << " s: " << text;
    }
  }
  return ::testing::AssertionSuccess() << text;
}

TEST_F(AudioDeviceChanges, EachStreamRecordsTheCurrentDefaultOfItsKindOrSilence) {
  constexpr double kOutputA = 330, kOutputB = 550, kMicA = 660, kMicB = 990;
  const std::string tag = std::to_string(::getpid());
  const std::string out_a = "qv_out_a_" + tag, out_b = "qv_out_b_" + tag;
  const std::string mic_a = "qv_mic_a_" + tag, mic_b = "qv_mic_b_" + tag;
  const std::map<std::string, double> output_tones = {
      {"ci_out", kLoopbackHz}, {out_a, kOutputA}, {out_b, kOutputB}};

  struct Case {
    const char* what;
    // Sets the devices up before the start; answers what each stream records first.
    std::function<Phase()> arrange;
    // Each changes the devices mid-meeting and answers what each stream records from then on.
    std::vector<std::function<Phase()>> changes;
    // The system sound file's format: its first device's, whatever follows.
    int system_rate;
    int system_channels;
  };
  test::PluggedOutput output_a;
  std::string source_a;
  const std::vector<Case> cases = {
      {"the default output switched",
       [&] {
         plug_output(out_a, kOutputA, 48000, 2);
         plug_output(out_b, kOutputB, 44100, 1);
         make_default_output(out_a);
         return Phase{kMicHz, kOutputA};
       },
       {[&] {
         (void)pactl("set-default-sink " + out_b);
         return Phase{kMicHz, kOutputB};
       }},
       48000,
       2},
      {"the output unplugged while another remains",
       [&] {
         output_a = plug_output(out_a, kOutputA, 48000, 2);
         plug_output(out_b, kOutputB, 44100, 1);
         make_default_output(out_a);
         return Phase{kMicHz, kOutputA};
       },
       {[&] {
         unplug_output(output_a);
         // The daemon chooses which output is the default now.
         const std::string now = pactl("get-default-sink");
         EXPECT_TRUE(output_tones.contains(now)) << now;
         return Phase{kMicHz, output_tones.contains(now) ? output_tones.at(now) : 0.0};
       }},
       48000,
       2},
      {"the only microphone unplugged, then one plugged in",
       [&] {
         source_a = plug_microphone(mic_a, kMicA, 48000);
         (void)pactl("set-default-source " + mic_a);
         unplug_daemon_microphone();
         return Phase{kMicA, kLoopbackHz};
       },
       {[&] {
          unplug(source_a);
          return Phase{0, kLoopbackHz};
        },
        [&] {
          plug_microphone(mic_b, kMicB, 44100);
          // A desktop makes the new microphone the default; the daemon may have done so itself.
          (void)pactl("set-default-source " + mic_b);
          return Phase{kMicB, kLoopbackHz};
        }},
       44100,
       2},
  };

  pace("ci_out.monitor");
  const std::vector<double> all_mics = {kMicHz, kMicA, kMicB};
  const std::vector<double> all_outputs = {kLoopbackHz, kOutputA, kOutputB};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string stem = "changes" + std::to_string(n++);
    const auto mic = dir_ / (stem + "_mic.wav");
    const auto loopback = dir_ / (stem + "_loopback.wav");
    app_ = std::make_shared<test::TestApp>();
    ASSERT_NO_FATAL_FAILURE(use_recorder(nullptr));

    std::vector<Phase> phases = {c.arrange()};
    ASSERT_TRUE(start(dir_ / (stem + ".wav")).ok);
    ASSERT_TRUE(wait_until([&] { return all_hold({mic, loopback}, 3.0); }, kReady));

    struct Expected {
      std::string stream;
      std::string kind;
      std::optional<std::string> device;
    };
    std::vector<Expected> expected;
    // Where each file stood when the devices first changed.
    std::optional<std::pair<double, double>> first_change;
    for (const auto& change : c.changes) {
      const double at[2] = {wav_seconds_on_disk(mic), wav_seconds_on_disk(loopback)};
      if (!first_change) first_change.emplace(at[0], at[1]);
      phases.push_back(change());
      const Phase& before = phases[phases.size() - 2];
      const Phase& after = phases.back();
      for (const bool is_mic : {true, false}) {
        const double was = is_mic ? before.mic : before.system;
        const double now = is_mic ? after.mic : after.system;
        if (was == now) continue;
        const std::string kind = now == 0   ? "device-lost"
                                 : was == 0 ? "device-back"
                                            : "device-changed";
        expected.push_back({is_mic ? "microphone" : "system", kind,
                            now == 0 ? std::nullopt : default_name(is_mic)});
      }
      EXPECT_TRUE(app_->wait_for_events(kRecordingWarningEvent, expected.size(), 30s));
      ASSERT_TRUE(wait_until(
          [&] {
            return wav_seconds_on_disk(mic) >= at[0] + 4.0 &&
                   wav_seconds_on_disk(loopback) >= at[1] + 4.0;
          },
          kReady));
    }
    auto stopped = call_command(app_, "stop_system_audio_recording");
    ASSERT_TRUE(stopped.ok) << stopped.error;

    // The page heard of each change, and of nothing else.
    const auto events = app_->events_named(kRecordingWarningEvent);
    EXPECT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < std::min(events.size(), expected.size()); ++i) {
      const Json e = Json::parse(events[i].payload);
      EXPECT_EQ(e["stream"], expected[i].stream) << events[i].payload;
      EXPECT_EQ(e["kind"], expected[i].kind) << events[i].payload;
      EXPECT_EQ(e["device"], expected[i].device ? Json(*expected[i].device) : Json())
          << events[i].payload;
      EXPECT_FALSE(e["message"].get<std::string>().empty());
    }

    // Second by second each file holds its own stream's devices in turn, or silence, and never
    // the other stream's tones.
    std::vector<double> mic_phases, system_phases;
    for (const auto& p : phases) {
      if (mic_phases.empty() || mic_phases.back() != p.mic) mic_phases.push_back(p.mic);
      if (system_phases.empty() || system_phases.back() != p.system)
        system_phases.push_back(p.system);
    }
    std::vector<double> tones = all_mics;
    tones.insert(tones.end(), all_outputs.begin(), all_outputs.end());
    const auto mic_heard = seconds_heard(mic, tones);
    const auto system_heard = seconds_heard(loopback, tones);
    EXPECT_TRUE(walks_through(mic_heard, mic_phases));
    EXPECT_TRUE(walks_through(system_heard, system_phases));

    // From the first change on, both files grow with the recording's time; the test's sources
    // hand over 2 s blocks. (How far apart they start is the new devices' own start-up: a
    // sink loaded a moment before, on a busy machine, delivers its first blocks late.)
    const double mic_seconds = frames_seconds(mic);
    const double system_seconds = frames_seconds(loopback);
    ASSERT_TRUE(first_change);
    EXPECT_NEAR(mic_seconds - first_change->first, system_seconds - first_change->second, 2.5);
    const ReadBack mic_back = read_with_sndfile(mic);
    const ReadBack system_back = read_with_sndfile(loopback);
    EXPECT_EQ(mic_back.sample_rate, 48000);
    EXPECT_EQ(mic_back.channels, 1);
    EXPECT_EQ(system_back.sample_rate, c.system_rate);
    EXPECT_EQ(system_back.channels, c.system_channels);

    // The answer names the silent stretches: a microphone without a device for as long as its
    // file is silent, a switch of outputs for a moment at most.
    const Json answer = stopped.json();
    double mic_silence = 0;
    for (const auto& stretch : answer.value("silentStretches", Json::array())) {
      const double length = stretch["to"].get<double>() - stretch["from"].get<double>();
      EXPECT_GT(length, 0);
      if (stretch["stream"] == "system") {
        EXPECT_LT(length, 1.0) << stretch.dump();
      } else {
        ASSERT_EQ(stretch["stream"], "microphone");
        mic_silence += length;
        // The whole seconds inside it are silent. Its start is given to the millisecond, and the
        // device's last block may still land just after it: the check starts a block later.
        constexpr double kBlock = 0.05;
        for (auto s = static_cast<std::size_t>(std::ceil(stretch["from"].get<double>() + kBlock));
             s + 1 <= stretch["to"].get<double>() && s < mic_heard.size(); ++s) {
          EXPECT_EQ(mic_heard[s], 0) << "second " << s << " of " << stretch.dump();
        }
      }
    }
    const auto silent_seconds = std::ranges::count(mic_heard, 0.0);
    EXPECT_GE(mic_silence, static_cast<double>(silent_seconds));
    EXPECT_LT(mic_silence, static_cast<double>(silent_seconds) + 2.0);
    std::printf("%s:\n  microphone %.3f s: %s\n  system     %.3f s: %s\n  silent: %s\n", c.what,
                mic_seconds, shown(mic_heard).c_str(), system_seconds, shown(system_heard).c_str(),
                answer.value("silentStretches", Json::array()).dump().c_str());

    // The devices of this case go before the next one.
    pacers_.resize(1);
    for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) {
      (void)pactl("unload-module " + *it);
    }
    modules_.clear();
    test::restore_daemon_defaults();
  }
}

}  // namespace
}  // namespace quorvel
