// Combine of a long screen recording through the app (FFmpeg lookup, probes, checks, our process
// runner collecting both streams) against a bare FFmpeg command line, output discarded.
// Runs alternate so that both see the same machine load; the medians are compared.
//   --input webm: the page's recording (VP8 and Opus), encoded; the bare run is the same
//                 command line.
//   --input core: the core's screen take (H.264 and AAC in fragments), whose streams the combine
//                 copies; the bare run is a plain `ffmpeg -c copy`.
//
//   build/bench/media_combine_bench [--input webm|core] [--minutes 10] [--size 640x360]
//                                   [--fps 30] [--runs 3]
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_stats.hpp"
#include "platform/process.hpp"
#include "video/media_locations.hpp"
#include "video/media_recorder.hpp"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using quorvel::bench::median;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// FFmpeg as one would start it from a shell, both streams to /dev/null.
int run_bare(const std::string& ffmpeg, const std::vector<std::string>& args) {
  std::vector<std::string> texts = {ffmpeg};
  texts.insert(texts.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& t : texts) argv.push_back(t.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, ffmpeg.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  double minutes = 10;
  std::string size = "640x360";
  int fps = 30;
  int runs = 3;
  std::string input = "webm";
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string key = argv[i];
    if (key == "--minutes") minutes = std::stod(argv[i + 1]);
    if (key == "--size") size = argv[i + 1];
    if (key == "--fps") fps = std::stoi(argv[i + 1]);
    if (key == "--runs") runs = std::stoi(argv[i + 1]);
    if (key == "--input") input = argv[i + 1];
  }
  const bool core_take = input == "core";
  if (!core_take && input != "webm") {
    std::fprintf(stderr, "--input is webm or core\n");
    return 2;
  }

  char pattern[] = "/tmp/quorvel-combine-bench-XXXXXX";
  const fs::path home = mkdtemp(pattern);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);

  auto ffmpeg = quorvel::video::find_ffmpeg_binary();
  if (!ffmpeg) {
    std::fprintf(stderr, "%s\n", ffmpeg.error().c_str());
    return 1;
  }
  auto folder = quorvel::video::media_recordings_dir();
  if (!folder) return 1;

  // The recording: what the web view hands over (VP8 video and Opus sound in one WebM), or
  // what the core's screen recorder writes.
  const fs::path recording = *folder / (core_take ? "bench-take.mp4" : "bench-recording.webm");
  const std::string duration = std::to_string(minutes * 60);
  std::printf("making a %.1f-minute %s %s at %d fps...\n", minutes, size.c_str(),
              core_take ? "H.264/AAC take" : "WebM", fps);
  std::fflush(stdout);
  auto start = Clock::now();
  std::vector<std::string> make_args = {
      "-v",
      "error",
      "-y",
      "-f",
      "lavfi",
      "-i",
      "testsrc2=size=" + size + ":rate=" + std::to_string(fps) + ":duration=" + duration,
      "-f",
      "lavfi",
      "-i",
      "sine=frequency=440:sample_rate=48000:duration=" + duration};
  if (core_take) {
    make_args.insert(
        make_args.end(),
        {"-c:v", "libx264", "-preset", "veryfast", "-crf", "23", "-pix_fmt", "yuv420p",
         "-force_key_frames", "expr:gte(t,n_forced*2)", "-c:a", "aac", "-b:a", "192k",
         "-frag_duration", "1000000", "-movflags", "+frag_keyframe+empty_moov+default_base_moof"});
  } else {
    make_args.insert(make_args.end(), {"-c:v", "libvpx", "-deadline", "realtime", "-cpu-used", "8",
                                       "-b:v", "1M", "-c:a", "libopus"});
  }
  make_args.push_back(recording.string());
  auto made = quorvel::platform::run_process({*ffmpeg, make_args});
  if (!made || !made->exit.success()) {
    std::fprintf(stderr, "could not make the recording: %s\n",
                 made ? made->err.c_str() : made.error().c_str());
    return 1;
  }
  std::printf("  %.1f s, %ju bytes\n", seconds_since(start),
              static_cast<std::uintmax_t>(fs::file_size(recording)));

  const fs::path bare_output = *folder / "bench-bare.mp4";
  const auto bare_args = core_take
                             ? std::vector<std::string>{"-v",
                                                        "error",
                                                        "-y",
                                                        "-i",
                                                        recording.string(),
                                                        "-c",
                                                        "copy",
                                                        bare_output.string()}
                             : quorvel::video::build_combine_args(
                                   recording.string(), recording.string(), bare_output.string());
  std::vector<double> app_times;
  std::vector<double> bare_times;
  // Silence the app's progress lines: they are not what is measured.
  const int saved_stdout = dup(1);
  for (int run = 0; run < runs; ++run) {
    start = Clock::now();
    const int code = run_bare(ffmpeg->string(), bare_args);
    bare_times.push_back(seconds_since(start));
    if (code != 0) {
      std::fprintf(stderr, "bare ffmpeg failed (%d)\n", code);
      return 1;
    }

    int devnull = open("/dev/null", O_WRONLY);
    std::fflush(stdout);
    dup2(devnull, 1);
    start = Clock::now();
    auto combined = quorvel::video::combine_audio_video_body(recording.string(), recording.string(),
                                                             "bench-app.mp4");
    app_times.push_back(seconds_since(start));
    std::fflush(stdout);
    dup2(saved_stdout, 1);
    close(devnull);
    if (!combined) {
      std::fprintf(stderr, "combine failed: %s\n", combined.error().c_str());
      return 1;
    }
    // The combine never replaces a file: removed, the next run writes the same name again.
    fs::remove(*combined);
    std::printf("run %d: bare %.2f s, app %.2f s\n", run + 1, bare_times.back(), app_times.back());
    std::fflush(stdout);
  }
  const double bare = median(bare_times);
  const double app = median(app_times);
  std::printf(
      "combine of a %.1f-minute recording: bare ffmpeg %.2f s, app %.2f s (medians of %d)\n",
      minutes, bare, app, runs);
  if (core_take) {
    const double length = minutes * 60;
    std::printf("wall-time ratio app/bare copy: %.3f\n", app / bare);
    std::printf("combine %.2f s = %.2f %% of the take's length (target <= 5 %% + 1 s: %.2f s)\n",
                app, 100 * app / length, 0.05 * length + 1);
  } else {
    std::printf("wall-time ratio app/bare: %.3f (target <= 1.05)\n", app / bare);
  }
  std::error_code ec;
  fs::remove_all(home, ec);
  return 0;
}
