#pragma once
// What the media suites share: a private home folder for the test process (set before anything
// reads the user's folders, so nothing touches the real user's files), the recordings folder
// inside it and the media commands registered with the dispatcher.
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/commands.hpp"
#include "auth/auth_state.hpp"
#include "platform/audio_capture.hpp"
#include "platform/process.hpp"
#include "support/sound_check.hpp"
#include "support/test_app.hpp"
#include "video/media_locations.hpp"
#include "video/recorder.hpp"

namespace quorvel::test {

inline const std::filesystem::path& media_test_home() {
  static const std::filesystem::path home = [] {
    char pattern[] = "/tmp/quorvel-media-XXXXXX";
    std::filesystem::path dir = ::mkdtemp(pattern);
    ::setenv("HOME", dir.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (dir / ".config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (dir / ".local/share").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (dir / ".cache").c_str(), 1);
    std::filesystem::create_directories(dir / ".config");
    static const std::string remove_at_exit = dir.string();
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(remove_at_exit, ec);
    });
    return dir;
  }();
  return home;
}

// Taken before main: GLib reads the user's folders once per process, so a test that asked for
// them first would otherwise pin the real user's folders for every test after it.
inline const std::filesystem::path& kPrivateTestHome = media_test_home();

inline std::filesystem::path media_recordings_folder() {
  media_test_home();
  auto dir = video::media_recordings_dir();
  EXPECT_TRUE(dir) << (dir ? "" : dir.error());
  return dir ? *dir : std::filesystem::path();
}

// A name no other test of this process uses.
inline std::string unique_media_name(const std::string& stem) {
  static std::atomic<int> counter{0};
  return stem + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

inline void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs Debian's FFmpeg quietly to make a test input; the test fails when it cannot.
inline void ffmpeg_make(const std::vector<std::string>& args) {
  std::vector<std::string> all = {"-v", "error", "-y"};
  all.insert(all.end(), args.begin(), args.end());
  auto run = platform::run_process({"/usr/bin/ffmpeg", all});
  ASSERT_TRUE(run) << run.error();
  ASSERT_TRUE(run->exit.success()) << run->err;
}

// Why the real screen capture cannot be tested here (no X server, or no PulseAudio answers);
// nothing when it can.
inline std::optional<std::string> no_screen_capture_here() {
  if (!std::getenv("DISPLAY")) return "no X server";
  auto pulse = platform::make_audio_capture()->default_input_device();
  if (!pulse) return "no PulseAudio server answers: " + pulse.error();
  return std::nullopt;
}

// A TestApp with the states the media commands look up.
inline std::shared_ptr<TestApp> make_media_app() {
  media_test_home();
  auto app = std::make_shared<TestApp>();
  app->states().manage(std::make_shared<auth::SharedAuthState>());
  app->states().manage(
      std::make_shared<base::Locked<video::VideoRecorder>>(video::VideoRecorder::create()));
  return app;
}

}  // namespace quorvel::test
