// The native screen recorder through its commands: fake FFmpeg scripts for the ways a capture
// can end (quits on "q", ignores it, writes nothing, floods its error stream, is refused, ends at
// once), then Debian's FFmpeg grabbing the test X server with the test PulseAudio's sine.
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "cloud_fixture.hpp"
#include "platform/audio_capture.hpp"
#include "platform/process.hpp"
#include "support/process.hpp"
#include "support/recorded_files.hpp"
#include "unit/media_test_env.hpp"
#include "video/recorder.hpp"
#include "video/screen_check.hpp"

namespace quorvel::test {
using namespace quorvel::base;
using namespace quorvel::video;
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A playable one-second MP4 that the well-behaved fakes hand over as their recording.
const fs::path& fixture_mp4() {
  // The lambda runs at the first call only, since a local static is initialised once, so FFmpeg
  // encodes the clip one time however many fakes are written. Later calls return a reference to
  // the same path, which stays valid until the program exits.
  static const fs::path path = [] {
    fs::path p = media_test_home() / "fixture.mp4";
    ffmpeg_make({"-f", "lavfi", "-i", "testsrc=size=160x120:rate=15:duration=1", "-f", "lavfi",
                 "-i", "sine=frequency=440:duration=1", "-c:v", "libx264", "-c:a", "aac",
                 p.string()});
    return p;
  }();
  return path;
}

// The same, written in fragments as the Linux capture writes its takes.
const fs::path& fragmented_mp4() {
  // The key frame expression is true when t reaches the number of key frames forced so far: 0 at t
  // = 0, then 1 at t = 1. With frag_keyframe a new fragment starts at each key frame, so this
  // two-second clip holds moof boxes, which the combine and upload tests rely on.
  static const fs::path path = [] {
    fs::path p = media_test_home() / "fragmented.mp4";
    ffmpeg_make({"-f", "lavfi", "-i", "testsrc=size=160x120:rate=15:duration=2", "-f", "lavfi",
                 "-i", "sine=frequency=440:duration=2", "-c:v", "libx264", "-force_key_frames",
                 "expr:gte(t,n_forced*1)", "-c:a", "aac", "-movflags",
                 "+frag_keyframe+empty_moov+default_base_moof", p.string()});
    return p;
  }();
  return path;
}

double elapsed_seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Hands out the recorder the commands work on, so a test can shorten or stretch its timing before
// a start, and a TearDown can see whether a capture is still running.
std::shared_ptr<Locked<VideoRecorder>> recorder_of(const std::shared_ptr<TestApp>& app) {
  return app->states().get<Locked<VideoRecorder>>();
}

// The capture part of a fake FFmpeg; every fake answers "-version", the source listing and the
// short grab of the capability check like a working one.
const std::string kObeysQuit = R"(read -r -n1 key; [ "$key" = q ] && cp "$FIXTURE" "$out"; exit 0)";
// Stays deaf to "q" because it doesn't read its input, and its traps turn INT and TERM into log
// lines, so SIGKILL is what ends it. The sleep runs in the background under wait because bash puts
// off a trap until a foreground command ends, while a signal interrupts wait at once. The 48
// random bytes give it a file that isn't empty but doesn't play.
const std::string kIgnoresQuit = R"(trap 'echo INT >>"$log"' INT; trap 'echo TERM >>"$log"' TERM
head -c 48 /dev/urandom >"$out"
while :; do sleep 0.05 & wait $!; done)";
// Leaves with status 0 and without touching "$out", so the exit status alone cannot tell the
// recorder that nothing was recorded.
const std::string kWritesNothing = R"(read -r -n1 key; exit 0)";
// The loop writes beside the read, so lines pour into the error stream for as long as the capture
// lasts. It is killed and reaped before the copy, so no child is left holding the error stream
// open after the script exits.
const std::string kFloodsStderr = R"(( while :; do
  echo "frame=  100 fps= 30 q=28.0 size=    1024kB time=00:00:03.33 bitrate=2516.6kbits/s speed=1x" >&2
done ) &
flood=$!
read -r -n1 key; kill $flood; wait $flood 2>/dev/null; cp "$FIXTURE" "$out"; exit 0)";
// Exits with the same status 1 as the script that loses its stream; the words "Permission denied"
// in the error text are what set the two apart and lead to different messages.
const std::string kPermissionDenied =
    R"(echo "[x11grab @ 0x1] Cannot open display, error 1: Permission denied" >&2; exit 1)";
const std::string kEndsAtOnce = R"(echo "[x11grab @ 0x1] Stream lost" >&2; exit 1)";
// Past the start's check, FFmpeg ends by itself: failing, or killed.
const std::string kFailsLater = R"(head -c 48 /dev/urandom >"$out"; sleep 3
echo "[out#0] No space left on device" >&2; exit 1)";
// $$ is the script's own shell, so the recorder's side sees a process ended by signal 9 instead of
// an exit code. The three seconds of sleep carry it past the start's check first.
const std::string kKilledLater = R"(head -c 48 /dev/urandom >"$out"; sleep 3; kill -9 $$)";
const std::string kObeysQuitFragmented =
    R"(read -r -n1 key; [ "$key" = q ] && cp "$FRAGMENTED" "$out"; exit 0)";
// What the fake does with a stream copy (the front-indexed copy of a take).
const std::string kRealRemux = R"(exec /usr/bin/ffmpeg "$@")";
// Stands inside the stream copy branch of the script, so its exit ends the call before the capture
// part is reached. The text on the error stream is what the upload's log entry is later searched
// for.
const std::string kFailedRemux = R"(echo "[mp4] the copy broke" >&2; exit 1)";

// A fake FFmpeg at the bundled location under `resources`; it logs its calls beside itself.
// Written under a new name and moved into place: a capture may still run the old script.
void write_fake_ffmpeg(const fs::path& resources, const std::string& capture,
                       const std::string& remux = kRealRemux) {
  const fs::path dir = resources / "binaries" / "linux";
  fs::create_directories(dir);
  const fs::path script = dir / "ffmpeg";
  const fs::path fresh = dir / "ffmpeg.new";
  // The order of the script's branches matters. A call is logged first, then the version question,
  // the source listing, the stream copy and the grab to "-" are answered in turn, and what falls
  // through is a capture. The arguments are padded with spaces so that " -c copy " matches whole
  // words even at either end. For a capture the last argument is the output: "file:/a/take.mp4"
  // becomes "/a/take.mp4".
  write_file(fresh,
             "#!/bin/bash\n"
             "log=\"$(dirname \"$0\")/calls.log\"\n"
             "FIXTURE='" +
                 fixture_mp4().string() + "'\nFRAGMENTED='" + fragmented_mp4().string() +
                 "'\n"
                 "echo \"$*\" >>\"$log\"\n"
                 "for a in \"$@\"; do last=\"$a\"; done\n"
                 "[ \"$1\" = -version ] && { echo 'ffmpeg version fake-1'; exit 0; }\n"
                 "case \" $* \" in *' -sources '*) printf 'Auto-detected sources for "
                 "pulse:\\n* fake.monitor [Fake] (none)\\n'; exit 0;; esac\n"
                 "case \" $* \" in *' -c copy '*) " +
                 remux +
                 ";; esac\n"
                 "[ \"$last\" = - ] && { echo 'frame=    1 fps=0.0' >&2; exit 0; }\n"
                 "out=\"${last#file:}\"\n" +
                 capture + "\n");
  // The execute permission is set before the rename, so the script can be run from the moment it
  // appears under its final name.
  fs::permissions(fresh, fs::perms::owner_all);
  fs::rename(fresh, script);
}

class ScreenFake : public ::testing::Test {
 protected:
  // Unique folder names keep one test's recordings and call log apart from another's. The output
  // folder is only named here, not made: most tests start straight into it, so the start has to
  // create it.
  void SetUp() override {
    app = make_media_app();
    resources = media_test_home() / unique_media_name("resources");
    fs::create_directories(resources / "binaries" / "linux");
    app->set_resource_dir(resources);
    out_dir = media_test_home() / "Downloads" / unique_media_name("screen");
    // A fake doesn't connect to the display, but a start is refused when DISPLAY is missing or the
    // session type says Wayland, so both are put right here. A display that is already set is
    // kept.
    if (!std::getenv("DISPLAY")) ::setenv("DISPLAY", ":99", 1);
    ::unsetenv("XDG_SESSION_TYPE");
  }
  void TearDown() override {
    // An ASSERT that fails leaves the test early with its capture still running; stopping it here
    // keeps the script from outliving the test.
    if (recorder_of(app)->value.is_recording()) (void)call("stop_native_screen_audio_recording");
  }

  // May be called again within a test to change how the next FFmpeg behaves. The log next to the
  // script stays, so calls() returns the lines of all the scripts the test has used so far.
  void fake(const std::string& capture) { write_fake_ffmpeg(resources, capture); }
  std::string calls() const { return read_file(resources / "binaries" / "linux" / "calls.log"); }
  Answer call(std::string_view name, const Json& args = Json::object()) {
    return call_command(app, name, args);
  }
  // Without options the command receives a JSON null for them, as opposed to an object with fields
  // missing.
  Answer start(const fs::path& path, const Json& options = nullptr) {
    return call("start_native_screen_audio_recording",
                {{"outputPath", path.string()}, {"options", options}});
  }
  bool recording() { return call("is_native_video_recording").json().get<bool>(); }

  std::shared_ptr<TestApp> app;
  fs::path resources;
  fs::path out_dir;
};

TEST_F(ScreenFake, QuitKeyEndsTheCaptureAtOnceIntoAFreshName) {
  fake(kObeysQuit);
  fs::create_directories(out_dir);
  write_file(out_dir / "meeting.mp4", "an older recording");
  EXPECT_FALSE(recording());

  // The first value is how long the watchdog sleeps between its looks at FFmpeg. A minute makes a
  // stop that waits for it stand out clearly against the limit of 8 seconds below.
  recorder_of(app)->value.set_timing(60s, StopBudget{});
  // Two rules meet in the name. The recording becomes an MP4 whatever ending was asked for, so
  // "meeting.mkv" turns into "meeting.mp4"; that name is taken by the older file, so the take goes
  // to "meeting-2.mp4".
  auto started = start(out_dir / "meeting.mkv", {{"fps", 15}, {"crf", 28}, {"audio_volume", 1.5}});
  ASSERT_TRUE(started.ok) << started.error;
  EXPECT_TRUE(recording());
  // The refused second start must leave the first capture alone, which the successful stop below
  // confirms.
  auto again = start(out_dir / "other.mp4");
  EXPECT_EQ(again.error, "Video recording is already in progress");

  // The watchdog sleeps for a minute now; the stop must not wait for it.
  const auto before = Clock::now();
  auto stopped = call("stop_native_screen_audio_recording");
  EXPECT_LT(elapsed_seconds(before), 8.0);
  ASSERT_TRUE(stopped.ok) << stopped.error;
  const fs::path file = out_dir / "meeting-2.mp4";
  EXPECT_EQ(stopped.json(), file.string());
  // The script copies the fixture only if the key it read was "q", so equal bytes show that the
  // stop asked FFmpeg to quit in that way.
  EXPECT_EQ(read_file(file), read_file(fixture_mp4()));
  EXPECT_EQ(read_file(out_dir / "meeting.mp4"), "an older recording");
  EXPECT_FALSE(recording());
  EXPECT_EQ(call("stop_native_screen_audio_recording").error, "No active video recording");

  const std::string log = calls();
  EXPECT_NE(log.find("-f x11grab -thread_queue_size 1024 -framerate 15 -i "), std::string::npos)
      << log;
  EXPECT_NE(log.find("-f pulse -thread_queue_size 1024 -i @DEFAULT_MONITOR@"), std::string::npos)
      << log;
  EXPECT_NE(log.find("-crf 28"), std::string::npos) << log;
  // The order is checked along with the values, because FFmpeg applies options to the output that
  // follows them. The fragment duration is in microseconds, so 1000000 is one second, and 1.5 is
  // the volume passed in above. The "file:" prefix makes FFmpeg take the path as a local file
  // whatever characters it holds.
  EXPECT_NE(log.find("volume=1.5,alimiter=limit=-1dB:level=disabled -flush_packets 1 "
                     "-frag_duration 1000000 -movflags "
                     "+frag_keyframe+empty_moov+default_base_moof file:" +
                     file.string()),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("INT"), std::string::npos);
}

TEST_F(ScreenFake, AnFfmpegThatIgnoresQuitIsInterruptedThenTerminatedThenKilled) {
  fake(kIgnoresQuit);
  // The three waits belong to the steps of the stop: after "q", after the interrupt and after the
  // terminate. Together they come to 4.3 seconds, which keeps the test short while leaving the
  // shell time to log each signal.
  recorder_of(app)->value.set_timing(10s, StopBudget{300ms, 2000ms, 2000ms});
  ASSERT_TRUE(start(out_dir / "stuck.mp4").ok);
  auto stopped = call("stop_native_screen_audio_recording");
  ASSERT_FALSE(stopped.ok);
  // Killed, it leaves 48 bytes without an index: no recording to hand on.
  EXPECT_EQ(stopped.error, video::damaged_recording_text(out_dir / "stuck.mp4"));
  EXPECT_EQ(fs::file_size(out_dir / "stuck.mp4"), 48u);
  const std::string log = calls();
  // The search for TERM starts where INT was found, so it succeeds only if the terminate came
  // after the interrupt. The newline ties the match to the end of a line, as the traps write it.
  const auto int_at = log.find("INT\n");
  ASSERT_NE(int_at, std::string::npos) << log;
  EXPECT_NE(log.find("TERM\n", int_at), std::string::npos) << log;
  EXPECT_FALSE(recording());

  // A forced kill must not leave the recorder in a state that blocks the next capture, so an
  // obedient script is recorded and stopped right after.
  fake(kObeysQuit);
  ASSERT_TRUE(start(out_dir / "next.mp4").ok);
  EXPECT_TRUE(call("stop_native_screen_audio_recording").ok);
}

TEST_F(ScreenFake, AnFfmpegThatWritesNothingGivesTheEmptyFileText) {
  fake(kWritesNothing);
  ASSERT_TRUE(start(out_dir / "blank.mp4").ok);
  auto stopped = call("stop_native_screen_audio_recording");
  // FFmpeg left with status 0 here, so the message comes from looking at the file and not from the
  // exit status. No file may be left under the name either.
  EXPECT_EQ(stopped.error, "Recording file is empty: " + (out_dir / "blank.mp4").string());
  EXPECT_FALSE(fs::exists(out_dir / "blank.mp4"));
  EXPECT_FALSE(recording());
}

TEST_F(ScreenFake, AFloodOnTheErrorStreamNeverStallsTheCapture) {
  fake(kFloodsStderr);
  ASSERT_TRUE(start(out_dir / "flood.mp4").ok);
  auto stopped = call("stop_native_screen_audio_recording");
  ASSERT_TRUE(stopped.ok) << stopped.error;
  EXPECT_EQ(read_file(out_dir / "flood.mp4"), read_file(fixture_mp4()));
}

TEST_F(ScreenFake, AnFfmpegThatEndsAtOnceLeavesTheRecorderIdle) {
  struct Case {
    std::string script;
    std::string error;
  };
  // Both scripts exit with status 1 during the start's own check, so the error comes from the
  // start and no stop is needed. The newline that ends each expected text is the one echo wrote,
  // as FFmpeg's output is passed on untrimmed.
  const std::vector<Case> cases = {
      {kPermissionDenied,
       "Screen recording permission denied. Check that this program may read the X display and "
       "the recordings folder.\n\nFFmpeg error: [x11grab @ 0x1] Cannot open display, error 1: "
       "Permission denied\n"},
      {kEndsAtOnce,
       "FFmpeg process exited immediately with status: ExitStatus(ExitStatus(1))\nStderr output: "
       "[x11grab @ 0x1] Stream lost\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    fake(c.script);
    // The rounds share one path. A leftover from the first would show in the check for the file
    // below, and could change the name picked in the second.
    auto started = start(out_dir / "refused.mp4");
    EXPECT_EQ(started.error, c.error);
    EXPECT_FALSE(recording());
    EXPECT_FALSE(fs::exists(out_dir / "refused.mp4"));
  }
  fake(kObeysQuit);
  ASSERT_TRUE(start(out_dir / "after.mp4").ok);
  EXPECT_TRUE(call("stop_native_screen_audio_recording").ok);
}

TEST_F(ScreenFake, AnFfmpegThatEndsByItselfIsNoticedAndTheStopSaysWhatHappened) {
  struct Case {
    std::string script;
    std::string status;
  };
  // The two endings must be told apart in the text: a normal exit with code 1, and a death by
  // signal 9, which has no exit code.
  const std::vector<Case> cases = {
      {kFailsLater, "ExitStatus(ExitStatus(1))"},
      {kKilledLater, "ExitStatus(signal: 9)"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.status);
    fake(c.script);
    const fs::path file = out_dir / ("ended-" + std::to_string(i) + ".mp4");
    ASSERT_TRUE(start(file).ok);
    // The flag follows FFmpeg, not the last command: false once it has ended.
    EXPECT_TRUE(wait_until([&] { return !recording(); }, 30s));
    // The rounds share one app and its events pile up, so round i waits for i + 1 of them and
    // reads the one at index i: the second round waits for two and reads index 1.
    ASSERT_TRUE(app->wait_for_events(video::kScreenRecordingEndedEvent, i + 1));
    const std::string message = "FFmpeg ended by itself with status " + c.status;
    EXPECT_EQ(Json::parse(app->events_named(video::kScreenRecordingEndedEvent)[i].payload),
              (Json{{"path", file.string()}, {"message", message}}));

    // Nothing that plays was left: the stop says why, and that nobody forced FFmpeg.
    auto stopped = call("stop_native_screen_audio_recording");
    EXPECT_EQ(stopped.error, "The recording could not be finished: " + message +
                                 " and the file holds no playable stream: " + file.string());
    // The ended capture is kept until one stop has reported it. That stop clears it, so the next
    // one finds nothing to end.
    EXPECT_EQ(call("stop_native_screen_audio_recording").error, "No active video recording");
  }
  EXPECT_EQ(calls().find("INT"), std::string::npos);
  // One event for each capture: the stop that follows reports the ending in its answer and does
  // not send a second event.
  EXPECT_EQ(app->events_named(video::kScreenRecordingEndedEvent).size(), cases.size());
}

TEST_F(ScreenFake, OnlyLocalFilesInTheUsersFoldersAreRecordedTo) {
  fake(kObeysQuit);
  // The targets cover other protocols FFmpeg could write to, a word it would read as an option, a
  // path without a root, a system folder, and a path that starts in the home but leaves it:
  // "home/../escape.mp4" is a neighbour of the home folder.
  for (const std::string& target : std::vector<std::string>{
           "pipe:1", "rtmp://127.0.0.1/live", "http://127.0.0.1:9/up.mp4", "-f", "relative.mp4",
           "/etc/quorvel-screen.mp4", (media_test_home() / "../escape.mp4").string()}) {
    SCOPED_TRACE(target);
    auto started = call("start_native_screen_audio_recording", {{"outputPath", target}});
    EXPECT_FALSE(started.ok);
    EXPECT_FALSE(recording());
  }
  EXPECT_EQ(calls().find("-framerate 30"), std::string::npos) << calls();
  EXPECT_FALSE(fs::exists(media_test_home().parent_path() / "escape.mp4"));
}

TEST_F(ScreenFake, DeviceListingAndPrivacySettingsOnLinux) {
  fake(kObeysQuit);
  auto devices = call("get_available_audio_devices");
  ASSERT_TRUE(devices.ok) << devices.error;
  EXPECT_EQ(devices.json(), "Auto-detected sources for pulse:\n* fake.monitor [Fake] (none)\n");
  auto privacy = call("open_windows_privacy_settings");
  EXPECT_FALSE(privacy.ok);
  EXPECT_EQ(privacy.error, video::kPrivacySettingsUnavailable);
  // The check passes because the fake answers a grab whose output is "-" with one frame line and
  // status 0. The value is compared as JSON text, hence the quoted word.
  EXPECT_EQ(call("check_screen_recording_permission_async").value, "true");
}

TEST_F(ScreenFake, PrivacySettingsOpenThroughTheDesktopsOpener) {
  fake(kObeysQuit);
  struct Case {
    std::expected<std::string, std::string> opened;
    std::expected<std::string, std::string> answer;
  };
  // A success carries the opener's name for the page into the answer. Both failures give the same
  // fixed text, so the opener's own reason does not reach the caller.
  const std::vector<Case> cases = {
      {"Privacy", "Opened the desktop's privacy settings: Privacy"},
      {std::unexpected(std::string("This desktop has no privacy settings page")),
       std::unexpected(std::string(video::kPrivacySettingsUnavailable))},
      {std::unexpected(std::string("Failed to open the desktop's privacy settings: no display")),
       std::unexpected(std::string(video::kPrivacySettingsUnavailable))},
  };
  int opened = 0;
  for (const auto& c : cases) {
    // Setting an opener replaces the one from the round before. It counts its calls, so the total
    // of 3 shows that each command called it once.
    video::set_privacy_settings_opener([&] {
      ++opened;
      return c.opened;
    });
    auto privacy = call("open_windows_privacy_settings");
    if (c.answer) {
      // A command's value is serialised JSON, so the expected text is dumped as well, which adds
      // the quotes around it.
      EXPECT_EQ(privacy.value, Json(*c.answer).dump());
    } else {
      EXPECT_EQ(privacy.error, c.answer.error());
    }
  }
  EXPECT_EQ(opened, 3);

  // A capture check that fails opens the settings once, then fails with its own text.
  write_file(resources / "binaries" / "linux" / "ffmpeg",
             std::string("#!/bin/bash\n[ \"$1\" = -version ] && { echo 'ffmpeg version fake-1'; "
                         "exit 0; }\n") +
                 kPermissionDenied + "\n");
  // The script just written answers "-version" and refuses whatever else it is asked, so FFmpeg
  // counts as present but the check's short grab fails.
  opened = 0;
  video::set_privacy_settings_opener([&] {
    ++opened;
    return std::expected<std::string, std::string>("Privacy");
  });
  auto check = call("check_screen_recording_permission_async");
  // The opener refers to locals of this test, so it has to be taken out before they go out of
  // scope; a later call would otherwise reach dead variables.
  video::set_privacy_settings_opener(nullptr);
  EXPECT_NE(check.error.find("X11 screen capture permission denied"), std::string::npos)
      << check.error;
  EXPECT_EQ(opened, 1);
}

TEST_F(ScreenFake, WithoutAnX11DisplayNothingIsStarted) {
  fake(kObeysQuit);
  // The value is copied into a string because the pointer from getenv may not be used after the
  // variable is unset. It cannot be null here, as SetUp makes sure that a display is set.
  const std::string display = std::getenv("DISPLAY");
  ::unsetenv("DISPLAY");
  auto no_display = start(out_dir / "x.mp4");
  ::setenv("XDG_SESSION_TYPE", "wayland", 1);
  ::setenv("DISPLAY", display.c_str(), 1);
  // DISPLAY is back in place for this start, so the refusal can only come from the session type.
  auto wayland = start(out_dir / "x.mp4");
  ::unsetenv("XDG_SESSION_TYPE");
  EXPECT_EQ(no_display.error,
            "Screen recording needs an X11 display, and none is set (DISPLAY is empty).");
  EXPECT_NE(wayland.error.find("not available in a Wayland session"), std::string::npos)
      << wayland.error;
  EXPECT_FALSE(recording());
}

// The page hands a take to the combine as its video and its sound: what comes out, and is
// uploaded, has its index in front, though the take was written in fragments.
TEST(ScreenTakeCombine, GivesAFrontIndexedMp4OfAFragmentedTake) {
  auto app = make_media_app();
  const fs::path take = media_recordings_folder() / (unique_media_name("take") + ".mp4");
  fs::copy_file(fragmented_mp4(), take);
  const auto written = mp4_top_boxes(read_file(take));
  // Checked before the combine: without a moof box in the input, its absence from the output would
  // prove nothing.
  ASSERT_GT(std::count(written.begin(), written.end(), "moof"), 0);
  const std::string name = unique_media_name("combined") + ".mp4";
  auto answer = call_command(
      app, "combine_audio_video",
      {{"videoPath", take.string()}, {"audioPath", take.string()}, {"outputFilename", name}});
  ASSERT_TRUE(answer.ok) << answer.error;
  const auto boxes = mp4_top_boxes(read_file(answer.json().get<std::string>()));
  const auto moov = std::find(boxes.begin(), boxes.end(), "moov");
  // If moov is missing, find gives the end of the list, which is not before anything, so the check
  // fails in that case too.
  EXPECT_LT(moov, std::find(boxes.begin(), boxes.end(), "mdat")) << testing::PrintToString(boxes);
  EXPECT_EQ(std::count(boxes.begin(), boxes.end(), "moof"), 0);
}

// Debian's FFmpeg on the test X server and PulseAudio.
class ScreenReal : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp returns at once and leaves app null. The test body does not run, but
    // TearDown does, which is why it looks at app first.
    if (auto why = no_screen_capture_here()) GTEST_SKIP() << *why;
    app = make_media_app();
    // The folder holds no FFmpeg, so the recorder has to fall back on the one installed on the
    // system.
    app->set_resource_dir(media_test_home() / "no-bundled-ffmpeg");
    out_dir = media_test_home() / "Downloads" / unique_media_name("real");
    // Keeps the null sink at low latency, so the monitor delivers sound with the clock.
    pacer = std::make_unique<ChildProcess>(std::vector<std::string>{
        "parecord", "--raw", "--latency-msec=20", "-d", "ci_out.monitor", "/dev/null"});
  }
  void TearDown() override {
    if (app && recorder_of(app)->value.is_recording()) {
      (void)call_command(app, "stop_native_screen_audio_recording");
    }
  }
  // Runs `command` on a thread and checks that the flag answers at once while it runs.
  Answer while_flag_answers(std::string_view command, const Json& args, bool expected) {
    // The answer itself needs no lock: the worker writes it before it sets the flag, and this
    // thread reads it after the join.
    std::atomic<bool> done{false};
    Answer answer;
    std::thread worker([&] {
      answer = call_command(app, command, args);
      done = true;
    });
    int answered_during = 0;
    double slowest = 0;
    while (!done) {
      const auto before = Clock::now();
      auto flag = call_command(app, "is_native_video_recording");
      const double took = elapsed_seconds(before);
      // The flag's answer counts only if the command is still running once it has arrived. Answers
      // with the other value are passed over, since a start that has just been sent may not have
      // reached the recorder yet.
      if (!done && flag.json() == expected) {
        ++answered_during;
        slowest = std::max(slowest, took);
      }
      std::this_thread::sleep_for(20ms);
    }
    worker.join();
    // With no answer counted, the slowest time would still be 0 and the limit below would hold
    // without having measured anything.
    EXPECT_GT(answered_during, 0);
    EXPECT_LT(slowest, 0.5);  // never the seconds a start or stop holds the recorder
    return answer;
  }

  std::shared_ptr<TestApp> app;
  fs::path out_dir;
  std::unique_ptr<ChildProcess> pacer;
};

TEST_F(ScreenReal, RecordsTheDisplayAndTheDefaultOutputIntoAnH264AacMp4) {
  const fs::path file = out_dir / "take.mp4";
  recorder_of(app)->value.set_timing(60s, StopBudget{});
  auto started =
      while_flag_answers("start_native_screen_audio_recording",
                         {{"outputPath", file.string()}, {"options", {{"fps", 10}}}}, true);
  ASSERT_TRUE(started.ok) << started.error;
  const auto began = Clock::now();
  // Time is counted from the first fragment in the file and not from the start's answer, because
  // FFmpeg needs a while to open the screen and the sound sources before it writes.
  const auto writing = first_fragment(file);
  ASSERT_TRUE(writing) << "FFmpeg wrote no fragment";
  ASSERT_TRUE(wait_until([&] { return elapsed_seconds(*writing) >= 6.0; }, 10s));

  const auto before = Clock::now();
  auto stopped = while_flag_answers("stop_native_screen_audio_recording", Json::object(), true);
  const double stop_took = elapsed_seconds(before);
  const double wall = elapsed_seconds(began);
  // Capture ends when the stop begins; FFmpeg's flush after that adds no length.
  const double wall_writing = std::chrono::duration<double>(before - *writing).count();
  ASSERT_TRUE(stopped.ok) << stopped.error;
  EXPECT_EQ(stopped.json(), file.string());
  // The watchdog was asleep for a minute; the stop did not wait for it.
  EXPECT_LT(stop_took, 8.0);

  const Probe p = probe(file);
  EXPECT_EQ(p.codecs, (std::vector<std::string>{"h264", "aac"}));
  // The test sources deliver sound in 2-s blocks.
  EXPECT_LT(p.duration, wall + 2.5);
  // The allowance is one 2-second sound block plus half a second. With 6 seconds of writing, the
  // file must come out longer than 3.5 seconds.
  EXPECT_GT(p.duration, wall_writing - 2.5);
  // The system sound (the test sink's 440 Hz) and the microphone (the default source, 880 Hz)
  // are both in the one sound track; a tone that is in neither is not.
  const double system = tone_share(file, 440.0, 1, 3);
  const double mic = tone_share(file, 880.0, 1, 3);
  EXPECT_GT(system, 0.15);
  EXPECT_GT(mic, 0.15);
  EXPECT_LT(tone_share(file, 600.0, 1, 3), 0.02);
  std::printf(
      "measured: stop %.3f s, wall %.2f s (%.2f s from the first bytes to the stop), file %.2f s, "
      "440 Hz share %.2f, 880 Hz %.2f\n",
      stop_took, wall, wall_writing, p.duration, system, mic);
  EXPECT_FALSE(call_command(app, "is_native_video_recording").json().get<bool>());
}

// A second microphone of the test PulseAudio, a 660 Hz sine, loaded for one test.
class ExtraMicrophone {
 public:
  ExtraMicrophone() {
    auto loaded =
        platform::run_process({"pactl",
                               {"load-module", "module-sine-source", "source_name=ci_mic_picked",
                                "rate=48000", "frequency=660"}});
    // pactl prints the number of the loaded module and a newline, so "27\n" is kept as "27" for
    // the unload. If the command fails, the name stays empty, loaded() is false and unplug() has
    // nothing to do.
    if (loaded && loaded->exit.success()) module_ = loaded->out.substr(0, loaded->out.find('\n'));
  }
  ~ExtraMicrophone() { unplug(); }
  bool loaded() const { return !module_.empty(); }
  // May be called more than once: the first call clears the number, so the destructor does nothing
  // after a microphone was unplugged by hand.
  void unplug() {
    if (module_.empty()) return;
    (void)platform::run_process({"pactl", {"unload-module", module_}});
    module_.clear();
  }
  // Its position in the host's input listing, the index the page sends.
  std::optional<std::uint32_t> index() const {
    // Asks for a new listing at each call, since positions can shift when a source comes or goes.
    // A failed listing and a source that isn't in it both give no index.
    auto inputs = platform::make_audio_capture()->input_devices();
    if (!inputs) return std::nullopt;
    for (std::size_t i = 0; i < inputs->size(); ++i) {
      if ((*inputs)[i].id == "ci_mic_picked") return static_cast<std::uint32_t>(i);
    }
    return std::nullopt;
  }

 private:
  std::string module_;
};

TEST_F(ScreenReal, ThePickedMicrophoneIsRecordedAndOneUnpluggedSinceFallsBackToTheDefault) {
  // The log is shared by the tests of the process, so it is emptied here and after each round;
  // otherwise the count of fallback messages would include earlier ones.
  LogCapture::get().clear();
  struct Case {
    const char* name;
    bool unplug_before_start;
    double mic_hz;     // in the recording beside the system sound
    double absent_hz;  // the microphone that is not
  };
  // The tones tell the microphones apart: 660 Hz is the extra one and 880 Hz the default. In the
  // first round 660 must be heard and 880 not; in the second it is the other way round.
  const Case cases[] = {
      {"picked", false, 660.0, 880.0},
      {"unplugged", true, 880.0, 660.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExtraMicrophone extra;
    ASSERT_TRUE(extra.loaded());
    // The index is read while the microphone is still there. In the second round it is unplugged
    // after that, so the start receives an index that no longer stands for it, as from a page with
    // an old list.
    const auto index = extra.index();
    ASSERT_TRUE(index);
    if (c.unplug_before_start) extra.unplug();
    const fs::path file = out_dir / (std::string(c.name) + ".mp4");
    auto started = call_command(
        app, "start_native_screen_audio_recording",
        {{"outputPath", file.string()},
         {"options",
          {{"fps", 10}, {"audio_device_index", *index}, {"enable_audio_monitoring", false}}}});
    ASSERT_TRUE(started.ok) << started.error;
    const auto writing = first_fragment(file);
    ASSERT_TRUE(writing) << "FFmpeg wrote no fragment";
    ASSERT_TRUE(wait_until([&] { return elapsed_seconds(*writing) >= 6.0; }, 10s));
    auto stopped = call_command(app, "stop_native_screen_audio_recording");
    ASSERT_TRUE(stopped.ok) << stopped.error;

    const double system = tone_share(file, 440.0, 1, 3);
    const double mic = tone_share(file, c.mic_hz, 1, 3);
    EXPECT_GT(system, 0.15);
    EXPECT_GT(mic, 0.15);
    EXPECT_LT(tone_share(file, c.absent_hz, 1, 3), 0.02);
    std::printf("measured (%s): 440 Hz share %.2f, %.0f Hz %.2f\n", c.name, system, c.mic_hz, mic);
    const auto fell_back = LogCapture::get().with_message(
        "the picked microphone cannot be recorded; recording the default one");
    EXPECT_EQ(fell_back.size(), c.unplug_before_start ? 1u : 0u);
    LogCapture::get().clear();
  }
}

// Stop-and-upload against the fake cloud, with the fake FFmpeg that quits on "q".
class ScreenUpload : public CloudTest {
 protected:
  void SetUp() override {
    CloudTest::SetUp();
    media_test_home();
    // Puts a recorder among the app's states, which is where recorder_of and the recording
    // commands look for it.
    app_->states().manage(std::make_shared<Locked<VideoRecorder>>(VideoRecorder::create()));
    resources = media_test_home() / unique_media_name("upload-resources");
    write_fake_ffmpeg(resources, kObeysQuitFragmented);
    app_->set_resource_dir(resources);
    if (!std::getenv("DISPLAY")) ::setenv("DISPLAY", ":99", 1);
    ::unsetenv("XDG_SESSION_TYPE");
    file = media_test_home() / "Downloads" / unique_media_name("upload") / "meeting.mp4";
    auto started =
        call_command(app_, "start_native_screen_audio_recording", {{"outputPath", file.string()}});
    // Each test of this class begins with a capture already running. If the start fails, this
    // assertion stops the test body from running, and TearDown still follows.
    ASSERT_TRUE(started.ok) << started.error;
  }
  void TearDown() override {
    // The capture is stopped before the base class tears down, because the command needs the app
    // that the base class looks after.
    if (recorder_of(app_)->value.is_recording()) {
      (void)call_command(app_, "stop_native_screen_audio_recording");
    }
    CloudTest::TearDown();
  }
  Answer stop_and_upload(const Json& args) {
    return call_command(app_, "stop_and_upload_native_screen_audio_recording", args);
  }

  fs::path resources;
  fs::path file;
};

TEST_F(ScreenUpload, AnswersThePathBeforeTheUploadThenSendsTheFile) {
  sign_in("tok", std::nullopt, std::nullopt);
  // With the link request held back, no upload can begin, so the checks that follow see the state
  // between the command's answer and the upload, however fast the background work is.
  cloud_.hold("POST", "/storage/upload-link");
  auto answer = stop_and_upload({{"storageApiBaseUrl", cloud_.base_url()}, {"fileName", "  "}});
  ASSERT_TRUE(answer.ok) << answer.error;
  EXPECT_EQ(answer.json(), file.string());
  EXPECT_EQ(cloud_.count("PUT", "/signed-upload/"), 0u);
  EXPECT_FALSE(recorder_of(app_)->value.is_recording());

  ASSERT_TRUE(cloud_.wait_for("POST", "/storage/upload-link", 1));
  cloud_.release("POST", "/storage/upload-link");
  ASSERT_TRUE(cloud_.wait_for("PUT", "/signed-upload/", 1));
  const auto link = cloud_.requests("POST", "/storage/upload-link").front();
  EXPECT_EQ(link.json(), (Json{{"fileName", "meeting.mp4"}}));  // a blank name is not used
  ASSERT_TRUE(wait_until(
      [] { return !LogCapture::get().with_message("background video upload succeeded").empty(); },
      10s));
  // What the storage got is the take's streams with the index in front; the take stays as it
  // was recorded, in fragments, and the copy is gone.
  const auto put = cloud_.requests("PUT", "/signed-upload/").front();
  const auto sent_boxes = mp4_top_boxes(put.body);
  // Guards the next line, which reads the first two boxes and would run past the end of a shorter
  // list.
  ASSERT_GE(sent_boxes.size(), 3u) << put.body_size;
  EXPECT_EQ(std::vector<std::string>(sent_boxes.begin(), sent_boxes.begin() + 2),
            (std::vector<std::string>{"ftyp", "moov"}));
  EXPECT_EQ(std::count(sent_boxes.begin(), sent_boxes.end(), "moof"), 0);
  const fs::path sent = file.parent_path() / "sent.mp4";
  write_file(sent, put.body);
  EXPECT_EQ(probe(sent).codecs, (std::vector<std::string>{"h264", "aac"}));
  EXPECT_NEAR(video_seconds(sent), video_seconds(fragmented_mp4()), 0.01);
  EXPECT_EQ(read_file(file), read_file(fragmented_mp4()));
  EXPECT_FALSE(fs::exists(file.parent_path() / "meeting-upload.mp4"));
}

TEST_F(ScreenUpload, ATakeThatCannotBeCopiedIsUploadedAsItIs) {
  // The capture begun in SetUp goes on with the script it was started from and still hands over
  // its take at "q". The stream copy after the stop is a new call and meets this script, whose
  // copy fails.
  write_fake_ffmpeg(resources, kObeysQuitFragmented, kFailedRemux);
  sign_in("tok", std::nullopt, std::nullopt);
  auto answer = stop_and_upload({{"storageApiBaseUrl", cloud_.base_url()}});
  ASSERT_TRUE(answer.ok) << answer.error;
  ASSERT_TRUE(wait_until(
      [] { return !LogCapture::get().with_message("background video upload succeeded").empty(); },
      10s));
  // Equal hashes show that the storage received the take byte for byte, fragments included.
  EXPECT_EQ(cloud_.requests("PUT", "/signed-upload/").front().body_sha256,
            sha256_file(file.string()));
  const auto why = LogCapture::get().with_message(
      "no front-indexed copy of the recording; uploading it as it is");
  ASSERT_EQ(why.size(), 1u);
  EXPECT_EQ(why.front().fields["path"], file.string());
  EXPECT_NE(why.front().fields["error"].get<std::string>().find("the copy broke"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(file.parent_path() / "meeting-upload.mp4"));
}

TEST_F(ScreenUpload, ABlankAddressIsRefusedAndTheRecordingGoesOn) {
  // The address is checked before the recorder is touched, so a refused call costs the user
  // nothing: the capture runs on and the cloud has seen no request. TearDown then ends it.
  auto answer = stop_and_upload({{"storageApiBaseUrl", "   "}});
  EXPECT_EQ(answer.error, "storage_api_base_url is required");
  EXPECT_TRUE(call_command(app_, "is_native_video_recording").json().get<bool>());
  EXPECT_EQ(cloud_.requests().size(), 0u);
}

TEST_F(ScreenUpload, AnUnauthorisedLinkRequestIsRefreshedOnceAndSent) {
  sign_in("stale", "refresh-0", cloud_.base_url());
  // The token "stale" is not among those accepted, so the first link request is turned away. One
  // refresh brings a new token and the link is asked for again, which makes the counts below 1
  // refresh and 2 link requests.
  cloud_.require_access_tokens({"never-issued"});
  auto answer = stop_and_upload({{"storageApiBaseUrl", cloud_.base_url()}, {"fileName", "x.mp4"}});
  ASSERT_TRUE(answer.ok) << answer.error;
  ASSERT_TRUE(cloud_.wait_for("PUT", "/signed-upload/", 1));
  EXPECT_EQ(cloud_.count("POST", "/auth/refresh-token"), 1u);
  EXPECT_EQ(cloud_.count("POST", "/storage/upload-link"), 2u);
  ASSERT_TRUE(wait_until(
      [] { return !LogCapture::get().with_message("background video upload succeeded").empty(); },
      10s));
  const auto done = LogCapture::get().with_message("background video upload succeeded").front();
  EXPECT_EQ(done.fields["path"], file.string());
  // A success goes to the log only; the page gets no event for it.
  EXPECT_TRUE(app_->events().empty());
}

TEST_F(ScreenUpload, AnUploadThatFailsThreeTimesTellsThePageWhereTheRecordingIs) {
  sign_in("tok", std::nullopt, std::nullopt);
  // Queued answers are used up in order, one for each try: a bad gateway, a broken connection and
  // a busy server. The kinds differ so that the event's text shows which try it reports, and it is
  // the last one.
  cloud_.enqueue("POST", "/storage/upload-link", CloudAnswer{502, "", "text/plain"});
  cloud_.enqueue("POST", "/storage/upload-link", CloudAnswer::cut_connection());
  cloud_.enqueue("POST", "/storage/upload-link", CloudAnswer{503, "busy", "text/plain"});
  auto answer = stop_and_upload({{"storageApiBaseUrl", cloud_.base_url()}});
  ASSERT_TRUE(answer.ok) << answer.error;

  ASSERT_TRUE(app_->wait_for_events("storage-upload-status", 1, 30s));
  // The field named fileName carries the full path here, so the page can tell the user where the
  // recording is kept.
  EXPECT_EQ(Json::parse(app_->events_named("storage-upload-status").at(0).payload),
            (Json{{"status", "failed"},
                  {"fileName", file.string()},
                  {"error", "Upload link request failed (503 Service Unavailable): busy"}}));
  // Exactly three requests: the upload gives up after the third failure and does not ask again.
  EXPECT_EQ(cloud_.count("POST", "/storage/upload-link"), 3u);
  EXPECT_EQ(app_->events().size(), 1u) << "nothing on summarize-status";
  EXPECT_TRUE(fs::exists(file));
}

}  // namespace
}  // namespace quorvel::test
