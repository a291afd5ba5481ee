// A screen recording survives whatever ends it: the program killed, hung up or aborted, FFmpeg
// killed, frozen at the stop, or out of disk. Debian's FFmpeg grabs the test X server with the
// test PulseAudio's sound; each take must be read by ffprobe and decoded by FFmpeg to its end,
// its video up to at most 3 s before its end came. The cases of a table run side by side (their
// processes share nothing), so the 30-second ones set the pace.
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "fakes/session_bus.hpp"
#include "platform/process.hpp"
#include "support/process.hpp"
#include "support/recorded_files.hpp"
#include "support/small_disk.hpp"
#include "support/sound_check.hpp"
#include "support/webdriver.hpp"
#include "unit/media_test_env.hpp"
#include "video/recorder.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The sound sources deliver 2-s blocks and a fragment holds a second: what a take may lack.
constexpr double kMayLose = 3.0;
// Ten frames a second: several captures run at once here, and each must keep up with the clock.
const Json kOptions = {{"fps", 10}};

// What one case left behind.
struct Take {
  fs::path file;
  // From the file's first bytes to the moment its end came (the signal, or the recorder noticing
  // that FFmpeg had ended).
  double recorded = 0;
  std::string failure;  // why the case could not be played through
  std::string notes;    // what else a case saw, for its own checks

  Take failed(std::string why) && {
    failure = std::move(why);
    return std::move(*this);
  }
};

double seconds_since(Clock::time_point t, Clock::time_point until = Clock::now()) {
  return std::chrono::duration<double>(until - t).count();
}

// The take is a playable H.264 + AAC MP4 with its video up to kMayLose before its end;
// `finished` tells whether FFmpeg closed it (its fragment index last) or was cut off.
void expect_playable(const Take& take, std::optional<bool> finished) {
  ASSERT_TRUE(take.failure.empty()) << take.failure;
  EXPECT_EQ(probe(take.file).codecs, (std::vector<std::string>{"h264", "aac"}));
  const Decoded decoded = decode_to_end(take.file);
  EXPECT_TRUE(decoded.ok) << decoded.errors;
  const double video = video_seconds(take.file);
  EXPECT_GE(video, take.recorded - kMayLose) << "recorded " << take.recorded << " s";
  const auto bytes = file_bytes(take.file);
  const auto boxes = mp4_top_boxes({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  if (finished) {
    EXPECT_EQ(!boxes.empty() && boxes.back() == "mfra", *finished) << testing::PrintToString(boxes);
  }
  std::printf("measured: %s recorded %.1f s, video %.1f s, %zu bytes%s%s\n",
              take.file.filename().c_str(), take.recorded, video, bytes.size(),
              decoded.errors.empty() ? "" : ", complaints: ",
              decoded.errors.substr(0, decoded.errors.find('\n')).c_str());
}

// Runs each case on its own thread and answers their takes in order.
template <class Case>
std::vector<Take> side_by_side(const std::vector<Case>& cases,
                               const std::function<Take(const Case&)>& run) {
  std::vector<Take> takes(cases.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    threads.emplace_back([&, i] { takes[i] = run(cases[i]); });
  }
  for (auto& t : threads) t.join();
  return takes;
}

// Skipped without an X server or PulseAudio; each test records into a fresh folder of its own
// among the user's folders, removed afterwards.
class ScreenTakeSurvives : public ::testing::Test {
 protected:
  void SetUp() override {
    if (auto why = no_screen_capture_here()) GTEST_SKIP() << *why;
    dir = media_test_home() / "Downloads" / unique_media_name("survives");
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }

  fs::path dir;
};

// FFmpeg's process: the one writing to this file.
std::optional<pid_t> ffmpeg_of(const fs::path& file) {
  std::optional<pid_t> pid;
  wait_until([&] { return (pid = process_with_argument("file:" + file.string())).has_value(); },
             30s);
  return pid;
}

// ---- The program that records ends: the real executable, each on a session bus of its own
// (copies started for automation replace each other on one bus).

struct ProgramCase {
  std::string name;
  int signal;
  std::chrono::seconds after;  // of recording, counted from the take's first bytes
  bool asks_to_stop;           // the program runs its exit work, as for SIGTERM
};

Take record_in_program(const ProgramCase& c, const fs::path& dir) {
  Take take;
  take.file = dir / (c.name + ".mp4");
  SessionBus bus;
  if (!bus.started()) return std::move(take).failed("no session bus of its own");
  const std::string marker = "--test-instance=" + std::to_string(std::random_device{}());
  AppSession session(
      app_binary(), {marker},
      {"DBUS_SESSION_BUS_ADDRESS=" + bus.address(), "QUORVEL_LOG=info", "NO_COLOR=1"});
  if (!session.started()) {
    return std::move(take).failed(session.start_error() + " (see " + session.log_path() + ")");
  }
  if (!session.wait_for_bridge())
    return std::move(take).failed("the page's bridge did not come up");
  auto started = session.execute_async(
      kInvokeScript, Json::array({"start_native_screen_audio_recording",
                                  {{"outputPath", take.file.string()}, {"options", kOptions}}}));
  if (!started.ok || started.value != Json{{"ok", true}, {"value", nullptr}}) {
    return std::move(take).failed("no recording: " + started.error + started.value.dump());
  }
  const auto program = process_with_argument(marker);
  const auto ffmpeg = ffmpeg_of(take.file);
  const auto writing = first_fragment(take.file);
  if (!program || !ffmpeg || !writing)
    return std::move(take).failed("no program, FFmpeg or fragment");

  std::this_thread::sleep_until(*writing + c.after);
  ::kill(*program, c.signal);
  take.recorded = seconds_since(*writing);
  if (!wait_until([&] { return process_gone(*ffmpeg); }, 60s)) {
    return std::move(take).failed("FFmpeg still runs a minute after its program ended");
  }
  if (!wait_until([&] { return process_gone(*program); }, 30s)) {
    return std::move(take).failed("the program did not end");
  }
  std::ifstream log(session.log_path());
  take.notes.assign(std::istreambuf_iterator<char>(log), {});
  return take;
}

TEST_F(ScreenTakeSurvives, TheProgramEndingAnyWay) {
  const std::vector<ProgramCase> cases = {
      {"kill-at-4s", SIGKILL, 4s, false},
      {"kill-at-30s", SIGKILL, 30s, false},
      {"hangup", SIGHUP, 6s, true},
      {"abort", SIGABRT, 6s, false},
  };
  const auto takes = side_by_side<ProgramCase>(
      cases, [&](const ProgramCase& c) { return record_in_program(c, dir); });
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    // However the program went, FFmpeg was asked to stop and closed the file.
    expect_playable(takes[i], true);
    EXPECT_EQ(takes[i].notes.find("stop requested by a signal") != std::string::npos,
              cases[i].asks_to_stop);
  }
}

// ---- FFmpeg itself ends or hangs, under a recorder of this process.

enum class Blow { kill, freeze_before_stop, disk_fills };

struct FfmpegCase {
  std::string name;
  Blow blow;
  std::chrono::seconds after;  // of recording, counted from the take's first bytes
};

std::shared_ptr<Locked<video::VideoRecorder>> recorder_of(const std::shared_ptr<TestApp>& app) {
  return app->states().get<Locked<video::VideoRecorder>>();
}

bool recording(const std::shared_ptr<TestApp>& app) {
  return call_command(app, "is_native_video_recording").json().get<bool>();
}

Take record_in_process(const FfmpegCase& c, const fs::path& dir) {
  Take take;
  take.file = dir / (c.name + ".mp4");
  auto app = make_media_app();
  app->set_resource_dir(media_test_home() / "no-bundled-ffmpeg");
  recorder_of(app)->value.set_timing(10s, video::StopBudget{300ms, 1000ms, 1000ms});
  auto started = call_command(app, "start_native_screen_audio_recording",
                              {{"outputPath", take.file.string()}, {"options", kOptions}});
  if (!started.ok) return std::move(take).failed("no recording: " + started.error);
  const auto ffmpeg = ffmpeg_of(take.file);
  const auto writing = first_fragment(take.file);
  if (!ffmpeg || !writing) return std::move(take).failed("no FFmpeg or no fragment");

  switch (c.blow) {
    case Blow::kill:
    case Blow::freeze_before_stop:
      std::this_thread::sleep_until(*writing + c.after);
      ::kill(*ffmpeg, c.blow == Blow::kill ? SIGKILL : SIGSTOP);
      take.recorded = seconds_since(*writing);
      break;
    case Blow::disk_fills:
      break;
  }
  if (c.blow != Blow::freeze_before_stop) {
    // FFmpeg ended by itself: the recorder notices, and the page hears where the take is.
    if (!wait_until([&] { return !recording(app); }, 90s)) {
      return std::move(take).failed("the recorder never noticed that FFmpeg ended");
    }
    if (c.blow == Blow::disk_fills) take.recorded = seconds_since(*writing);
    if (!app->wait_for_events(video::kScreenRecordingEndedEvent, 1)) {
      return std::move(take).failed("the page was not told");
    }
    const Json told = Json::parse(app->events_named(video::kScreenRecordingEndedEvent)[0].payload);
    if (told["path"] != take.file.string() ||
        !told["message"].get<std::string>().starts_with("FFmpeg ended by itself with status ")) {
      return std::move(take).failed("the page was told " + told.dump());
    }
  }
  auto stopped = call_command(app, "stop_native_screen_audio_recording");
  if (!stopped.ok || stopped.json() != take.file.string()) {
    return std::move(take).failed("the stop answered " + stopped.value + stopped.error);
  }
  if (recording(app)) return std::move(take).failed("still recording after the stop");
  return take;
}

TEST_F(ScreenTakeSurvives, FfmpegKilledOrFrozen) {
  const std::vector<FfmpegCase> cases = {
      {"ffmpeg-killed-at-4s", Blow::kill, 4s},
      {"ffmpeg-killed-at-30s", Blow::kill, 30s},
      // Stopped (SIGSTOP) just before the stop: the stop ends up killing it.
      {"ffmpeg-frozen", Blow::freeze_before_stop, 6s},
  };
  const auto takes = side_by_side<FfmpegCase>(
      cases, [&](const FfmpegCase& c) { return record_in_process(c, dir); });
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    expect_playable(takes[i], false);
  }
}

TEST_F(ScreenTakeSurvives, TheDiskFillingUp) {
  // A quarter of a megabyte: some ten seconds of the test display and its sound.
  auto disk = SmallDisk::mount(dir, 256 * 1024);
  if (!disk) GTEST_SKIP() << "no small disk to fill: " << disk.error();
  const Take take = record_in_process({"disk-full", Blow::disk_fills, 0s}, dir);
  expect_playable(take, std::nullopt);
}

}  // namespace
}  // namespace quorvel::test
