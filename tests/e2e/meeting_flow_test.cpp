// Whole meetings in the real window against the local stand-in of the cloud, through the
// screens alone: sign in by e-mail, open the meeting screen from the header, record, stop, and
// follow the summary on the meeting card until the stand-in reports it done. One meeting
// records the computer's sound (WAV), the others the screen with it (MP4 through the core's
// screen recorder under Xvfb, the system sound from the test sink's 440 Hz sine), one of them
// with a microphone picked on the card, one whose program is killed midway, and an audio one
// whose default output changes while it records.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

#include "e2e/local_cloud_session.hpp"
#include "fakes/fake_cloud.hpp"
#include "platform/process.hpp"
#include "support/process.hpp"
#include "support/recorded_files.hpp"
#include "support/sound_check.hpp"
#include "support/sound_devices.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

bool is(const Json& q, const char* method, const std::string& path) {
  return q.value("method", "") == method && q.value("path", "") == path;
}

// How long the screen meetings record at least: QUORVEL_BENCH_MEETING_SECONDS, which
// bench/screen_meeting.sh sets to time a meeting of a real length; else just past the floor.
std::chrono::seconds meeting_length_for_the_benchmark() {
  const char* text = std::getenv("QUORVEL_BENCH_MEETING_SECONDS");
  int seconds = 0;
  if (text) std::from_chars(text, text + std::strlen(text), seconds);
  return std::chrono::seconds(std::max(seconds, 0));
}

// The title and date of the dashboard's first row, as a page expression.
constexpr const char* kFirstRow =
    "(() => { const row = document.querySelector('[data-testid=recording-row]'); "
    "return row && { title: row.querySelector('div.truncate')?.textContent ?? null, "
    "date: row.querySelector('div.text-sm > div.font-medium')?.textContent ?? null }; })()";

// Today in UTC as a row dates a recording: day, month and year without leading zeros (5.3.2025).
std::string today_in_utc() {
  const std::chrono::year_month_day day{
      std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
  return std::to_string(static_cast<unsigned>(day.day())) + "." +
         std::to_string(static_cast<unsigned>(day.month())) + "." +
         std::to_string(static_cast<int>(day.year()));
}

class MeetingFlow : public LocalCloudSession {
 protected:
  // Presses START, waits until the file the recording writes has passed the floor, presses STOP;
  // answers that file.
  // `at_least` keeps recording that long after START (the benchmark's longer meetings).
  fs::path record_past_the_floor(const std::string& prefix, const std::string& suffix,
                                 std::chrono::seconds within, std::uint64_t floor = kPastTheFloor,
                                 std::chrono::seconds at_least = 0s) {
    const auto started = std::chrono::steady_clock::now();
    const auto file = record_until(prefix, suffix, floor, within);
    std::this_thread::sleep_until(started + at_least);
    // The screen's own timer runs.
    EXPECT_NE(wait_for_page(text_of("[data-testid=recording-time]"), "00:00", 1s), "00:00");
    stopped_at = std::chrono::system_clock::now();
    click_on("[data-testid=record-button]");
    return file.value_or(fs::path());
  }

  // Prints how long after the STOP click the upload began (the stand-in's first request for an
  // upload link): what the user waits for, measured for the benchmark, never asserted.
  void print_stop_to_upload() {
    const auto stop_ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(stopped_at.time_since_epoch())
            .count();
    for (const auto& q : received()) {
      if (is(q, "POST", "/storage-api/api/v1/storage/upload-link") &&
          q.value("receivedAtMs", std::int64_t{0}) >= stop_ms) {
        std::printf("measured: stop to upload started %.2f s\n",
                    static_cast<double>(q["receivedAtMs"].get<std::int64_t>() - stop_ms) / 1000);
        return;
      }
    }
  }

  // A screen recording (MP4, recorded by the core) past the floor, followed to its summary;
  // answers the combined MP4 that was uploaded, if there is one.
  std::optional<fs::path> record_screen_to_its_summary() {
    const auto began = fs::file_time_type::clock::now() - 1s;
    const fs::path recorded = record_past_the_floor("recording-", ".mp4", 150s, kPastTheFloor,
                                                    meeting_length_for_the_benchmark());
    if (recorded.empty()) return std::nullopt;
    follow_summary_to_done();
    print_stop_to_upload();
    return newest_recording("combined-recording-", ".mp4", began);
  }

  // The stand-in holds the file's exact bytes, once through the signed link and once in the
  // summary upload (with the user's bearer).
  void expect_uploaded(const fs::path& file, const std::string& bearer) {
    const std::string file_sha = sha256_file(file.string());
    const std::string name = file.filename().string();
    const Json put = wait_for_request(
        [&](const Json& q) { return is(q, "PUT", "/signed-upload/" + name); }, 60s);
    ASSERT_TRUE(put.is_object()) << "no PUT of " << name << " to the signed link";
    EXPECT_EQ(put["bodySize"], size_of(file));
    EXPECT_EQ(put["bodySha256"], file_sha);
    EXPECT_FALSE(put["headers"].contains("authorization"));

    const Json summary = wait_for_request(
        [](const Json& q) { return is(q, "POST", "/summary-api/api/v1/summary"); }, 60s);
    ASSERT_TRUE(summary.is_object()) << "no summary upload";
    EXPECT_EQ(summary["headers"].value("authorization", ""), bearer);
    bool carries_file = false;
    for (const auto& part : summary["parts"]) {
      carries_file = carries_file || (part.value("sha256", "") == file_sha);
    }
    EXPECT_TRUE(carries_file) << summary["parts"].dump();
    // The page itself followed the tracking key the upload answered.
    EXPECT_TRUE(
        wait_for_request(
            [](const Json& q) {
              return q.value("method", "") == "GET" &&
                     q.value("path", "").starts_with("/summary-api/api/v1/status-tracking/trk_") &&
                     q["headers"].value("origin", "").starts_with("quorvel-app:");
            },
            5s)
            .is_object());
  }

  // After a start that found `take` never uploaded: the notice names it, and its Upload sends
  // it; answers once the summary upload went (what it carried is checked by the caller).
  void upload_from_the_notice(const fs::path& take) {
    constexpr const char* kNotice = "A recording was never uploaded";
    ASSERT_EQ(wait_for_page(toast_shown(kNotice), true, 60s), true) << "no notice of the take";
    EXPECT_EQ(wait_for_page(toast_shown(take.filename().string()), true, 5s), true)
        << "the notice does not name " << take.filename();
    ASSERT_NO_FATAL_FAILURE(click_text("[role=status] button, [role=alert] button", "Upload"));
    EXPECT_EQ(wait_for_page(toast_shown("Uploading " + take.filename().string()), true, 240s), true)
        << "the upload did not start";
    // The summary upload goes once the file to upload is whole (a mix is made first).
    EXPECT_TRUE(
        wait_for_request([](const Json& q) { return is(q, "POST", "/summary-api/api/v1/summary"); },
                         120s)
            .is_object())
        << "no summary upload";
  }

  std::chrono::system_clock::time_point stopped_at;
};

TEST_F(MeetingFlow, AnAudioMeetingFromTheDashboardToItsSummary) {
  const std::string bearer = sign_in_through_form();
  ASSERT_FALSE(bearer.empty());
  const Json login = wait_for_request(
      [](const Json& q) { return is(q, "POST", "/auth-api/api/v1/auth/login"); }, 5s);
  ASSERT_TRUE(login.is_object());
  EXPECT_EQ(login["json"], (Json{{"email", "demo@quorvel.example"}, {"password", "quorvel-demo"}}));
  // Sent by the web view from the app's own origin, not by the core.
  EXPECT_TRUE(login["headers"].value("origin", "").starts_with("quorvel-app:"))
      << login["headers"].dump();

  ASSERT_NO_FATAL_FAILURE(open_meeting_screen());
  ASSERT_NO_FATAL_FAILURE(choose_format("wav"));
  // The native recorder writes the microphone and the computer's sound; their mix is uploaded.
  // The mix takes the microphone's 16-bit mono format (96 KB a second): three times the floor
  // keeps it past the summary's minimum.
  const fs::path loopback =
      record_past_the_floor("recording_", "_loopback.wav", 60s, 3 * kPastTheFloor);
  ASSERT_FALSE(loopback.empty());
  std::string stem = loopback.filename().string();
  stem.resize(stem.size() - std::string_view("_loopback.wav").size());
  const fs::path mixed = loopback.parent_path() / (stem + "_mixed.wav");
  // The stop's toast (shown for a few seconds) names the file that is uploaded: the mix.
  const std::string stop_toast_file =
      "(() => { const toast = [...document.querySelectorAll('[role=status], [role=alert]')]"
      ".find((e) => e.textContent.includes('Recording Stopped')); "
      "const named = toast && /File: (.*?)\\. /.exec(toast.textContent); "
      "return named ? named[1] : null; })()";
  EXPECT_EQ(wait_for_page(toast_shown("Recording Stopped"), true, 60s), true) << "no stop toast";
  EXPECT_EQ(page_value(stop_toast_file), mixed.string());
  follow_summary_to_done();
  expect_uploaded(mixed, bearer);
  // The library lists the meeting, ready, under the name of the file it was summarised from:
  // its first row, newest first, dated today.
  click_on("header a[href='/dashboard']");
  ASSERT_EQ(wait_for_page("location.pathname", "/dashboard"), "/dashboard");
  EXPECT_EQ(wait_for_page(row_titled(mixed.filename().string()), true, 60s), true)
      << "the meeting is not in the library after its summary";
  const Json first_row{{"title", mixed.filename().string()}, {"date", today_in_utc()}};
  EXPECT_EQ(wait_for_page(kFirstRow, first_row, 10s), first_row);
  // Both voices: the computer's sound (the test sink's 440 Hz) and the microphone (the default
  // source's 880 Hz), each within 10 dB of its level in its own file.
  const fs::path mic = loopback.parent_path() / (stem + "_mic.wav");
  const double system_db = tone_level_db(mixed, 440.0, 2, 2);
  const double mic_db = tone_level_db(mixed, 880.0, 2, 2);
  EXPECT_GT(system_db, tone_level_db(loopback, 440.0, 2, 2) - 10);
  EXPECT_GT(mic_db, tone_level_db(mic, 880.0, 2, 2) - 10);
  std::printf("measured: uploaded mix 440 Hz %.1f dB, 880 Hz %.1f dB\n", system_db, mic_db);
}

TEST_F(MeetingFlow, AScreenRecordingWithTheSystemSoundToItsSummary) {
  const std::string bearer = sign_in_through_form();
  ASSERT_FALSE(bearer.empty());
  ASSERT_NO_FATAL_FAILURE(open_meeting_screen());
  // MP4, the default: the screen, recorded by the core (the web view's recorder gives no video).
  ASSERT_EQ(wait_for_page(text_of("[data-testid=format-badge]"), "MP4"), "MP4");
  const auto combined = record_screen_to_its_summary();
  ASSERT_TRUE(combined.has_value()) << "no combined MP4 in " << recordings_folder();
  const Probe p = probe(*combined);
  EXPECT_EQ(p.codecs, (std::vector<std::string>{"h264", "aac"}));
  EXPECT_GT(p.duration, 5.0);
  // The computer's sound is in it: the test sink plays 440 Hz.
  const double at_440 = tone_share(*combined, 440.0, 2, 2);
  const double at_600 = tone_share(*combined, 600.0, 2, 2);
  EXPECT_GT(at_440, 0.2);
  EXPECT_LT(at_600, 0.02);
  std::printf("measured: %s %llu bytes, %.1f s; 440 Hz share %.2f, 600 Hz share %.3f\n",
              combined->filename().c_str(), static_cast<unsigned long long>(size_of(*combined)),
              p.duration, at_440, at_600);
  expect_uploaded(*combined, bearer);
}

// The meeting screen left while its START is under way (which the guard lets go) and opened
// again once the recording runs: the card shows that recording, its STOP and its time going on;
// STOP ends it, uploads it, and the time stands still after.
TEST_F(MeetingFlow, AMeetingLeftWhileItStartsIsShownWhenComeBackToAndStops) {
  const std::string bearer = sign_in_through_form();
  ASSERT_FALSE(bearer.empty());
  ASSERT_NO_FATAL_FAILURE(open_meeting_screen());
  ASSERT_NO_FATAL_FAILURE(choose_format("wav"));
  const auto began = fs::file_time_type::clock::now() - 1s;
  ASSERT_NO_FATAL_FAILURE(leave_while_starting());

  ASSERT_NO_FATAL_FAILURE(go_to("/meeting"));
  EXPECT_EQ(wait_for_page(text_of("[data-testid=recording-status]"), "Recording"), "Recording");
  EXPECT_EQ(wait_for_page(text_of("[data-testid=record-button]"), "STOP"), "STOP");
  const Json shown = page_value(text_of("[data-testid=recording-time]"));
  ASSERT_TRUE(shown.is_string());
  EXPECT_EQ(wait_for_page(
                text_of("[data-testid=recording-time]") + " !== '" + shown.get<std::string>() + "'",
                true, 10s),
            true)
      << "the time stands still at " << shown;

  std::optional<fs::path> loopback;
  ASSERT_TRUE(wait_until(
      [&] {
        loopback = newest_recording("recording_", "_loopback.wav", began);
        return loopback && size_of(*loopback) > 3 * kPastTheFloor;
      },
      60s));
  click_on("[data-testid=record-button]");
  follow_summary_to_done();
  const Json stopped = page_value(text_of("[data-testid=recording-time]"));
  std::this_thread::sleep_for(2500ms);
  EXPECT_EQ(page_value(text_of("[data-testid=recording-time]")), stopped)
      << "the time goes on after the stop";
  std::string stem = loopback->filename().string();
  stem.resize(stem.size() - std::string_view("_loopback.wav").size());
  expect_uploaded(loopback->parent_path() / (stem + "_mixed.wav"), bearer);
}

// The program is killed (SIGKILL) at least ten seconds into a screen recording: FFmpeg still
// closes the take, which is in the recordings folder when the program starts again, and plays. That
// start names the take, never uploaded, and uploads it from its notice.
TEST_F(MeetingFlow, AScreenRecordingOutlivesItsProgramKilledMidway) {
  ASSERT_FALSE(sign_in_through_form().empty());
  ASSERT_NO_FATAL_FAILURE(open_meeting_screen());
  ASSERT_EQ(wait_for_page(text_of("[data-testid=format-badge]"), "MP4"), "MP4");
  const auto began = fs::file_time_type::clock::now() - 1s;
  // Past the summary's floor, so that the upload from the next start is summarised too.
  const auto take = record_until("recording-", ".mp4", kPastTheFloor, 150s);
  ASSERT_TRUE(take);
  const auto writing = first_fragment(*take);
  ASSERT_TRUE(writing) << "FFmpeg wrote no fragment";
  const auto program = session_->app_pid();
  ASSERT_TRUE(program);
  const auto ffmpeg = process_with_argument("file:" + take->string());
  ASSERT_TRUE(ffmpeg);
  std::this_thread::sleep_until(*writing + 10s);
  ASSERT_EQ(::kill(*program, SIGKILL), 0);
  EXPECT_TRUE(wait_until([&] { return process_gone(*ffmpeg); }, 60s))
      << "FFmpeg outlived its program by a minute";

  ASSERT_NO_FATAL_FAILURE(restart_program());
  auto flag =
      session_->execute_async(kInvokeScript, Json::array({"is_native_video_recording", {}}));
  ASSERT_TRUE(flag.ok) << flag.error;
  EXPECT_EQ(flag.value, (Json{{"ok", true}, {"value", false}}));
  const auto found = newest_recording("recording-", ".mp4", began);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, *take);
  EXPECT_EQ(probe(*take).codecs, (std::vector<std::string>{"h264", "aac"}));
  const Decoded decoded = decode_to_end(*take);
  EXPECT_TRUE(decoded.ok) << decoded.errors;
  const double video = video_seconds(*take);
  EXPECT_GE(video, 8.0);
  std::printf("measured: killed after at least 10 s of writing, the take plays %.1f s\n", video);

  ASSERT_NO_FATAL_FAILURE(upload_from_the_notice(*take));
  expect_uploaded(take->parent_path() / ("combined-" + take->filename().string()), held_bearer());
}

// The same with an audio recording killed midway: its two files, whose lengths the writer kept
// up to date, are mixed and uploaded from the next start's notice.
TEST_F(MeetingFlow, AnAudioRecordingKilledMidwayIsUploadedFromTheNextStart) {
  ASSERT_FALSE(sign_in_through_form().empty());
  ASSERT_NO_FATAL_FAILURE(open_meeting_screen());
  ASSERT_NO_FATAL_FAILURE(choose_format("wav"));
  const auto loopback = record_until("recording_", "_loopback.wav", 3 * kPastTheFloor, 60s);
  ASSERT_TRUE(loopback);
  const auto program = session_->app_pid();
  ASSERT_TRUE(program);
  ASSERT_EQ(::kill(*program, SIGKILL), 0);
  ASSERT_TRUE(wait_until([&] { return process_gone(*program); }, 30s));

  ASSERT_NO_FATAL_FAILURE(restart_program());
  ASSERT_NO_FATAL_FAILURE(upload_from_the_notice(*loopback));
  std::string stem = loopback->filename().string();
  stem.resize(stem.size() - std::string_view("_loopback.wav").size());
  expect_uploaded(loopback->parent_path() / (stem + "_mixed.wav"), held_bearer());
}

// A second microphone plugged in (a 660 Hz sine beside the default one's 880 Hz), picked on the
// card: the core's screen recording holds its voice, not the default microphone's.
TEST_F(MeetingFlow, AScreenRecordingWithTheMicrophonePickedOnTheCard) {
  auto loaded =
      platform::run_process({"pactl",
                             {"load-module", "module-sine-source", "source_name=ci_mic_picked",
                              "rate=48000", "frequency=660"}});
  ASSERT_TRUE(loaded && loaded->exit.success());
  const std::string module = loaded->out.substr(0, loaded->out.find('\n'));
  struct Unload {
    std::string module;
    ~Unload() { (void)platform::run_process({"pactl", {"unload-module", module}}); }
  } unload{module};

  ASSERT_FALSE(sign_in_through_form().empty());
  ASSERT_NO_FATAL_FAILURE(open_meeting_screen());
  click_on("[data-testid=device-button]");
  ASSERT_EQ(wait_for_page(present("device-list"), true), true);
  // The card's list: the default entry (naming the default microphone), then the one just
  // plugged in; the sink's monitor is not offered.
  click_on("[data-testid=device-list] li:nth-child(2) button");
  ASSERT_EQ(wait_for_page(text_of("[data-testid=device-button] span"), "Sine source at 660 Hz"),
            "Sine source at 660 Hz");

  const auto combined = record_screen_to_its_summary();
  ASSERT_TRUE(combined.has_value()) << "no combined MP4 in " << recordings_folder();
  const double picked = tone_share(*combined, 660.0, 2, 2);
  const double default_mic = tone_share(*combined, 880.0, 2, 2);
  EXPECT_GT(tone_share(*combined, 440.0, 2, 2), 0.15);
  EXPECT_GT(picked, 0.15);
  EXPECT_LT(default_mic, 0.02);
  std::printf("measured: picked microphone (660 Hz) share %.2f, default (880 Hz) %.3f\n", picked,
              default_mic);
}

// A second output (a null sink playing 550 Hz) becomes the default a few seconds into an audio
// meeting: the card says the system sound records from it now, and the uploaded mix holds its
// tone from then on instead of the first output's 440 Hz.
TEST_F(MeetingFlow, AnAudioMeetingFollowsTheDefaultOutputSwitchedMidway) {
  const std::string speakers = "qv_e2e_speakers_" + std::to_string(::getpid());
  // The second output and its player, gone at the end whatever happens, with the daemon's
  // defaults again; a 20 ms listener holds the null sink to the clock, as hardware is.
  struct SecondOutput {
    PluggedOutput modules;
    std::unique_ptr<ChildProcess> pacer;
    ~SecondOutput() {
      pacer.reset();
      restore_daemon_defaults();
      if (!modules.sine.empty()) (void)pactl("unload-module " + modules.sine);
      if (!modules.sink.empty()) (void)pactl("unload-module " + modules.sink);
    }
  } output;
  output.modules = plug_output(speakers, 550, 48000, 2);
  ASSERT_FALSE(output.modules.sink.empty());
  ASSERT_FALSE(output.modules.sine.empty());
  // A player moved onto a device that is not the default stays there when the default changes.
  ASSERT_FALSE(output.modules.player.empty());
  output.pacer = std::make_unique<ChildProcess>(std::vector<std::string>{
      "parecord", "--raw", "--latency-msec=20", "-d", speakers + ".monitor", "/dev/null"});

  const std::string bearer = sign_in_through_form();
  ASSERT_FALSE(bearer.empty());
  ASSERT_NO_FATAL_FAILURE(open_meeting_screen());
  ASSERT_NO_FATAL_FAILURE(choose_format("wav"));
  // Four seconds of the first output before the switch.
  const auto loopback = record_until("recording_", "_loopback.wav", 0, 60s);
  ASSERT_TRUE(loopback);
  ASSERT_TRUE(wait_until([&] { return wav_seconds_on_disk(*loopback) >= 4; }, 60s));
  const double switched_at = wav_seconds_on_disk(*loopback);
  // ci_out's own player stays on ci_out, now that it is not the default.
  make_default_output(speakers);
  const std::string notice = "System sound now records from " + speakers;
  EXPECT_EQ(wait_for_page(text_of("[data-testid=audio-warning-system]"), notice), notice);
  // Past the summary's floor and eight seconds of the second output.
  std::string stem = loopback->filename().string();
  stem.resize(stem.size() - std::string_view("_loopback.wav").size());
  const fs::path mixed = loopback->parent_path() / (stem + "_mixed.wav");
  const fs::path mic = loopback->parent_path() / (stem + "_mic.wav");
  EXPECT_TRUE(wait_until(
      [&] {
        return wav_seconds_on_disk(*loopback) >= switched_at + 8 &&
               wav_seconds_on_disk(mic) >= switched_at + 6;
      },
      60s));
  click_on("[data-testid=record-button]");
  // The notice goes with the recording.
  EXPECT_EQ(wait_for_page(present("audio-warning-system"), false), false);
  follow_summary_to_done();
  expect_uploaded(mixed, bearer);

  // Second by second the upload holds the first output's tone, then, from the switch on (the
  // second it falls in and the sources' 2 s blocks aside), the second output's and never the
  // first's again. The mix lasts as long as its longer stream, and on a busy machine a new sink's
  // monitor starts late, so only the seconds the system sound reaches count; the last whole one
  // holds the stop, where the streams end a moment apart.
  const auto seconds =
      static_cast<int>(std::min(wav_seconds_on_disk(mixed), wav_seconds_on_disk(*loopback))) - 1;
  const int first_after = static_cast<int>(switched_at) + 3;
  ASSERT_GE(seconds, first_after + 4);
  std::string heard;
  int old_after = 0, new_after = 0, new_before = 0;
  for (int s = 0; s < seconds; ++s) {
    const double old_db = tone_level_db(mixed, 440.0, s, 1);
    const double new_db = tone_level_db(mixed, 550.0, s, 1);
    const bool old_tone = old_db > -40 && old_db > new_db + 20;
    const bool new_tone = new_db > -40 && new_db > old_db + 20;
    char levels[32];
    std::snprintf(levels, sizeof levels, "?(%.0f/%.0f) ", old_db, new_db);
    heard += old_tone ? "440 " : new_tone ? "550 " : levels;
    if (s + 1 < static_cast<int>(switched_at) - 2) new_before += !old_tone;
    if (s >= first_after) {
      old_after += !new_tone;
      new_after += new_tone;
    }
  }
  EXPECT_EQ(new_before, 0) << heard;
  EXPECT_EQ(old_after, 0) << heard;
  EXPECT_GE(new_after, 4) << heard;
  std::printf("measured: switched at %.1f s; each second: %s\n", switched_at, heard.c_str());
}

}  // namespace
}  // namespace quorvel::test
