// CPU time, peak memory and frames written against frames expected for one two-file recording,
// side by side with the plain tool doing the same work (two parecord processes, one per device,
// writing 32-bit float WAV files at each device's own format).
//
//   audio_recording_bench [--seconds N] [--mic SOURCE] [--out DIR]
//
// --mic records that PulseAudio source in place of the default microphone (the test daemon's
// default microphone hands over audio in 2 s blocks; bench/audio_recording.sh passes a source
// that keeps real time).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "audio/recorder.hpp"
#include "framework/app_handle.hpp"
#include "platform/audio_capture.hpp"
#include "support/microphone_override.hpp"

extern char** environ;

namespace {

using namespace quorvel;
using namespace quorvel::audio;
using namespace quorvel::base;
using Clock = std::chrono::steady_clock;

class BenchApp final : public framework::AppHandle {
 public:
  std::expected<void, std::string> emit(std::string_view, const JsonText&) override { return {}; }
  std::optional<std::filesystem::path> resource_dir() const override { return std::nullopt; }
  StateRegistry& states() override { return states_; }
  void run_on_main(std::function<void()> task) override { task(); }

 private:
  StateRegistry states_;
};

struct WavFacts {
  std::uint32_t rate = 0;
  std::uint16_t channels = 0;
  std::uint64_t frames = 0;
};

// Walks the RIFF chunks for "fmt " and "data".
WavFacts wav_facts(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> b{std::istreambuf_iterator<char>(in), {}};
  WavFacts f;
  const auto u32 = [&](std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
  };
  std::uint16_t block = 0;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id(b.begin() + at, b.begin() + at + 4);
    const std::uint32_t size = u32(at + 4);
    if (id == "fmt " && at + 24 <= b.size()) {
      f.channels = static_cast<std::uint16_t>(b[at + 10] | b[at + 11] << 8);
      f.rate = u32(at + 12);
      block = static_cast<std::uint16_t>(b[at + 20] | b[at + 21] << 8);
    } else if (id == "data") {
      // A size of 0 or past the end: a file still being written; count what is there.
      const std::uint64_t there = b.size() - at - 8;
      const std::uint64_t bytes = size == 0 || size > there ? there : size;
      if (block) f.frames = bytes / block;
      break;
    }
    at += 8 + size + (size & 1);
  }
  return f;
}

double seconds(rusage const& r) {
  return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
         static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

void report_file(const char* what, const std::filesystem::path& path, double recorded) {
  const WavFacts f = wav_facts(path);
  const double expected = recorded * f.rate;
  const double diff = static_cast<double>(f.frames) - expected;
  std::printf("  %-9s %6u Hz %u ch: %10llu frames written, %10.0f expected, %+7.0f (%+.1f ms)\n",
              what, f.rate, f.channels, static_cast<unsigned long long>(f.frames), expected, diff,
              f.rate ? diff * 1000 / f.rate : 0.0);
}

// Peak resident memory of a running process, in KiB (a child's rusage would also count the
// parent's memory from before its exec).
long peak_rss_kib(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("VmHWM:")) return std::atol(line.c_str() + 6);
  }
  return -1;
}

pid_t spawn(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

}  // namespace

int main(int argc, char** argv) {
  int duration = 60;
  std::optional<std::string> mic;
  std::filesystem::path out = std::filesystem::temp_directory_path() / "quorvel-audio-bench";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i];
    if (flag == "--seconds") duration = std::atoi(argv[i + 1]);
    if (flag == "--mic") mic = argv[i + 1];
    if (flag == "--out") out = argv[i + 1];
  }
  std::filesystem::remove_all(out);
  std::filesystem::create_directories(out);

  // The default devices, with the microphone replaced when asked.
  auto capture = std::make_shared<test::MicrophoneOverride>(
      platform::make_audio_capture(),
      mic ? std::optional(platform::CaptureDevice{*mic, *mic}) : std::nullopt);
  auto input = capture->default_input_device();
  auto output = capture->default_output_device();
  if (!input || !*input || !output || !*output) {
    std::fprintf(stderr, "no audio devices: is a PulseAudio server running?\n");
    return 1;
  }
  auto in_config = capture->default_config(**input);
  auto out_config = capture->default_config(**output);
  if (!in_config || !out_config) {
    std::fprintf(stderr, "cannot read the devices' formats\n");
    return 1;
  }

  // Ours.
  auto recorder = AudioRecorder::create(capture);
  const auto app = std::make_shared<BenchApp>();
  // The recorder's progress lines are not part of the report.
  std::fflush(stdout);
  const int saved_stdout = ::dup(1);
  const int devnull = ::open("/dev/null", O_WRONLY);
  ::dup2(devnull, 1);
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  auto started = recorder->start_recording(out / "ours.wav", app);
  const auto answered = Clock::now();
  if (!started) {
    std::fprintf(stderr, "start failed: %s\n", started.error().c_str());
    return 1;
  }
  std::this_thread::sleep_for(std::chrono::seconds(duration));
  const auto stop_called = Clock::now();
  auto stopped = recorder->stop_recording();
  const long ours_rss = peak_rss_kib(::getpid());
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  std::fflush(stdout);
  ::dup2(saved_stdout, 1);
  ::close(devnull);
  if (!stopped) {
    std::fprintf(stderr, "stop failed: %s\n", stopped.error().c_str());
    return 1;
  }
  const double ours_recorded = std::chrono::duration<double>(stop_called - answered).count();
  const double ours_cpu = seconds(after) - seconds(before);

  // The plain tool: one parecord per device, in each device's own format.
  const auto parecord = [&](const platform::CaptureDevice& d, const platform::DeviceConfig& c,
                            const std::filesystem::path& file) {
    return spawn({"parecord", "-d", d.id, "--format=float32le",
                  "--rate=" + std::to_string(c.sample_rate),
                  "--channels=" + std::to_string(c.channels), "--latency-msec=20",
                  "--file-format=wav", file.string()});
  };
  const auto plain_started = Clock::now();
  const pid_t p1 = parecord(**input, *in_config, out / "plain_mic.wav");
  const pid_t p2 = parecord(**output, *out_config, out / "plain_loopback.wav");
  std::this_thread::sleep_for(std::chrono::seconds(duration));
  const long rss1 = peak_rss_kib(p1);
  const long rss2 = peak_rss_kib(p2);
  kill(p1, SIGINT);
  kill(p2, SIGINT);
  rusage r1{}, r2{};
  int status = 0;
  wait4(p1, &status, 0, &r1);
  wait4(p2, &status, 0, &r2);
  const double plain_recorded = std::chrono::duration<double>(Clock::now() - plain_started).count();

  std::printf("two-file recording, %d s, 20 ms buffers\n", duration);
  std::printf("ours (recorder, one process):   CPU %.3f s (%.2f%% of one core), peak RSS %ld KiB\n",
              ours_cpu, 100 * ours_cpu / ours_recorded, ours_rss);
  report_file("mic", (*stopped).parent_path() / "ours_mic.wav", ours_recorded);
  report_file("loopback", *stopped, ours_recorded);
  const double plain_cpu = seconds(r1) + seconds(r2);
  std::printf(
      "plain (two parecord processes): CPU %.3f s (%.2f%% of one core), peak RSS %ld + %ld KiB\n",
      plain_cpu, 100 * plain_cpu / plain_recorded, rss1, rss2);
  report_file("mic", out / "plain_mic.wav", plain_recorded);
  report_file("loopback", out / "plain_loopback.wav", plain_recorded);
  return 0;
}
