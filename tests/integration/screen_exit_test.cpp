// The real executable, recording the test X server through Debian's FFmpeg, is asked to stop by
// SIGTERM: the MP4 it leaves must be complete and playable.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "platform/audio_capture.hpp"
#include "platform/process.hpp"
#include "support/process.hpp"
#include "support/webdriver.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// A file that doesn't exist yet counts as 0 bytes and nothing is thrown, so the size can be polled
// before FFmpeg has created its output.
std::uintmax_t size_of(const fs::path& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  return ec ? 0 : size;
}

TEST(ScreenRecordingAtExit, StopSignalLeavesAPlayableFile) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X server";
  auto pulse = platform::make_audio_capture()->default_input_device();
  if (!pulse) GTEST_SKIP() << "no PulseAudio server answers: " << pulse.error();
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  const fs::path dir =
      fs::path(home) / "Downloads" / ("screen-exit-" + std::to_string(std::random_device{}()));
  const fs::path file = dir / "signal.mp4";

  // The random argument marks this one instance, so the process id looked up by it below can't
  // belong to another copy of the program that happens to be running.
  const std::string marker = "--test-instance=" + std::to_string(std::random_device{}());
  AppSession session(app_binary(), {marker});
  ASSERT_TRUE(session.started()) << session.start_error();
  ASSERT_TRUE(session.wait_for_bridge());
  auto started = session.execute_async(
      kInvokeScript, Json::array({"start_native_screen_audio_recording",
                                  {{"outputPath", file.string()}, {"options", nullptr}}}));
  ASSERT_TRUE(started.ok) << started.error;
  ASSERT_EQ(started.value, (Json{{"ok", true}, {"value", nullptr}})) << started.value.dump();

  const auto pid = process_with_argument(marker);
  ASSERT_TRUE(pid);
  // FFmpeg is writing sound and frames into the file.
  ASSERT_TRUE(wait_until([&] { return size_of(file) > 10000; }, 30s));
  // The signal goes to the application, not to FFmpeg. An ordinary MP4 gets its index only when it
  // is closed, so the application has to let FFmpeg finish before it exits; a recording cut off
  // midway would not open in ffprobe.
  ASSERT_EQ(::kill(*pid, SIGTERM), 0);
  ASSERT_TRUE(wait_until([&] { return process_gone(*pid); }, 15s));

  auto probe = platform::run_process(
      {"/usr/bin/ffprobe",
       {"-v", "error", "-show_entries", "stream=codec_name", "-of", "csv=p=0", file.string()}});
  ASSERT_TRUE(probe) << probe.error();
  EXPECT_TRUE(probe->exit.success()) << probe->err;
  // One line per stream, in file order: picture first, then sound. A recording that had lost
  // either stream would fail here even if ffprobe could open it.
  EXPECT_EQ(probe->out, "h264\naac\n");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace quorvel::test
