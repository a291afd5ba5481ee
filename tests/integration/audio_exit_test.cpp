// The real executable, recording from the test daemon's devices, is asked to stop by SIGTERM:
// both WAV files must be complete, with the audio up to the signal.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "audio/wav_writer.hpp"
#include "platform/audio_capture.hpp"
#include "support/webdriver.hpp"

namespace quorvel::test {
namespace {

using namespace std::chrono_literals;

std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::uint32_t u32_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uintmax_t size_of(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : size;
}

TEST(AudioRecordingAtExit, StopSignalFinalisesBothFiles) {
  auto probe = platform::make_audio_capture()->default_input_device();
  if (!probe) GTEST_SKIP() << "no PulseAudio server answers: " << probe.error();
  char pattern[] = "/tmp/quorvel-exit-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::filesystem::path dir = pattern;

  // Lets this test find its own instance of the app among the processes.
  const std::string marker = "--test-instance=" + std::to_string(std::random_device{}());
  AppSession session(app_binary(), {marker});
  ASSERT_TRUE(session.started()) << session.start_error();
  ASSERT_TRUE(session.wait_for_bridge());
  auto started = session.execute_async(
      kInvokeScript,
      Json::array({"start_system_audio_recording",
                   {{"outputPath", (dir / "signal.wav").string()},
                    {"settings", {{"sample_rate", 44100}, {"channels", 2}, {"format", "wav"}}}}}));
  ASSERT_TRUE(started.ok) << started.error;
  ASSERT_EQ(started.value, (Json{{"ok", true}, {"value", nullptr}}));

  const auto pid = process_with_argument(marker);
  ASSERT_TRUE(pid);
  const auto mic = dir / "signal_mic.wav";
  const auto loopback = dir / "signal_loopback.wav";
  // Recording until both files hold audio on disk (their write buffers have filled at least once).
  ASSERT_TRUE(wait_until([&] { return size_of(mic) > 100000 && size_of(loopback) > 100000; }, 10s));
  ASSERT_EQ(::kill(*pid, SIGTERM), 0);
  ASSERT_TRUE(wait_until([&] { return process_gone(*pid); }, 10s));

  for (const auto& path : {mic, loopback}) {
    SCOPED_TRACE(path.string());
    const auto bytes = file_bytes(path);
    ASSERT_GT(bytes.size(), kWavHeaderBytes);
    EXPECT_EQ(u32_at(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(u32_at(bytes, 64), bytes.size() - kWavHeaderBytes);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace quorvel::test
