// The real executable, recording from the test daemon's devices, is asked to stop by SIGTERM:
// both WAV files must be complete, with the audio up to the signal. Killed outright, it leaves
// files whose headers are at most moments behind their samples.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <random>
#include <thread>

#include "audio/wav_writer.hpp"
#include "fakes/session_bus.hpp"
#include "platform/audio_capture.hpp"
#include "platform/folders.hpp"
#include "support/webdriver.hpp"

namespace quorvel::test {
using namespace quorvel::base;
using namespace quorvel::audio;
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

// A folder of the test's own among the user's folders, where the page may record.
std::filesystem::path recording_folder() {
  const auto documents = platform::documents_dir();
  EXPECT_TRUE(documents);
  std::filesystem::create_directories(*documents);
  std::string pattern = (*documents / "quorvel-exit-XXXXXX").string();
  EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
  return pattern;
}

// Starts the app (found among the processes by a marker of its own) recording to `output`
// through the page; answers its process, or nothing after reporting what failed.
std::optional<pid_t> start_recording_app(std::optional<AppSession>& session,
                                         const std::filesystem::path& output) {
  const std::string marker = "--test-instance=" + std::to_string(std::random_device{}());
  session.emplace(app_binary(), std::vector<std::string>{marker});
  if (!session->started()) {
    ADD_FAILURE() << session->start_error();
    return std::nullopt;
  }
  if (!session->wait_for_bridge()) {
    ADD_FAILURE() << "the page's bridge did not come up";
    return std::nullopt;
  }
  auto started = session->execute_async(
      kInvokeScript,
      Json::array({"start_system_audio_recording",
                   {{"outputPath", output.string()},
                    {"settings", {{"sample_rate", 44100}, {"channels", 2}, {"format", "wav"}}}}}));
  if (!started.ok || started.value != Json{{"ok", true}, {"value", nullptr}}) {
    ADD_FAILURE() << "the recording did not start: " << started.error << started.value.dump();
    return std::nullopt;
  }
  const auto pid = process_with_argument(marker);
  if (!pid) ADD_FAILURE() << "the app's process was not found";
  return pid;
}

TEST(AudioRecordingAtExit, StopSignalFinalisesBothFiles) {
  auto probe = platform::make_audio_capture()->default_input_device();
  if (!probe) GTEST_SKIP() << "no PulseAudio server answers: " << probe.error();
  const std::filesystem::path dir = recording_folder();

  std::optional<AppSession> session;
  const auto pid = start_recording_app(session, dir / "signal.wav");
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

TEST(AudioRecordingAtExit, AKilledRecordingKeepsHeadersThatNameItsSamples) {
  auto probe = platform::make_audio_capture()->default_input_device();
  if (!probe) GTEST_SKIP() << "no PulseAudio server answers: " << probe.error();
  const std::filesystem::path dir = recording_folder();
  // A session bus of its own: the app runs once per bus, and the other exit case may run now.
  SessionBus bus;
  ASSERT_TRUE(bus.started());
  ScopedEnv env;
  env.set("DBUS_SESSION_BUS_ADDRESS", bus.address());
  std::optional<AppSession> session;
  const auto pid = start_recording_app(session, dir / "killed.wav");
  ASSERT_TRUE(pid);

  const std::filesystem::path files[] = {dir / "killed_mic.wav", dir / "killed_loopback.wav"};
  // Bytes per second of each file, from its header.
  auto rate_of = [](const std::filesystem::path& path) -> std::uint64_t {
    const auto bytes = file_bytes(path);
    return bytes.size() >= kWavHeaderBytes ? u32_at(bytes, 28) : 0;
  };
  // Recording until each file holds three seconds of audio on disk.
  ASSERT_TRUE(wait_until(
      [&] {
        for (const auto& f : files) {
          const auto rate = rate_of(f);
          if (rate == 0 || size_of(f) < kWavHeaderBytes + 3 * rate) return false;
        }
        return true;
      },
      20s));
  ASSERT_EQ(::kill(*pid, SIGKILL), 0);
  ASSERT_TRUE(wait_until([&] { return process_gone(*pid); }, 10s));

  for (const auto& path : files) {
    SCOPED_TRACE(path.string());
    const auto bytes = file_bytes(path);
    ASSERT_GT(bytes.size(), kWavHeaderBytes);
    const std::uint64_t on_disk = bytes.size() - kWavHeaderBytes;
    const std::uint64_t named = u32_at(bytes, 64);
    EXPECT_EQ(u32_at(bytes, 4), 60 + named);
    EXPECT_LE(named, on_disk);
    // About a second between header updates; the test daemon's sources hand over their sound
    // in 2 s blocks, so up to a block more may have landed since the last one.
    EXPECT_GE(named + (5 * u32_at(bytes, 28)) / 2 + kWavBufferBytes, on_disk)
        << "the header names " << named << " of " << on_disk << " bytes";
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace quorvel::test
