// Live captions in the real window against the local stand-ins of the cloud and of the speech
// service: a screen recording (by the core, under Xvfb) with captions switched on in the
// recording settings streams the page's own mix of the microphone and the desktop's sound to the
// speech service in 300 ms frames, shows what the service sends in the caption panel, and leaves
// the live transcript and the audio that was sent beside the combined MP4. With the switch off
// the speech service hears nothing.
//
// The speech stand-in runs in this process, on the port the local-cloud build admits (the
// stand-in of the cloud's port + 1), so the test scripts its messages and reads what it received
// directly. On the newcomer's road, `scripts/run.sh --local-cloud` starts it beside the cloud's,
// and the panel shows the few lines it says.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/json.hpp"
#include "e2e/local_cloud_session.hpp"
#include "fakes/fake_speech.hpp"
#include "fakes/local_cloud.hpp"
#include "fakes/speech_script.hpp"
#include "net/http_client.hpp"
#include "platform/process.hpp"
#include "support/recorded_files.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// 300 ms of 16 kHz mono 16-bit sound: the size of every frame the page streams.
constexpr std::size_t kFrameSamples = 4'800;
constexpr std::size_t kFrameBytes = kFrameSamples * 2;
constexpr double kSpeechRate = 16'000;
// About 20 s of sound streamed before the stop.
constexpr std::size_t kFramesToRecord = 67;

constexpr const char* kSaid = "Good morning everyone.";

std::string text_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The speech key the local-cloud build's web settings carry.
std::string speech_key() {
  const Json settings = Json::parse(
      text_file(fs::path(QUORVEL_SOURCE_DIR) / "config" / "local-cloud-web-settings.json.in"),
      nullptr, false);
  return settings.value("GLADIA_API_KEY", "");
}

struct WavProbe {
  int sample_rate = 0;
  int channels = 0;
  std::string sample_fmt;
  double duration = 0;
  std::string error;
};

// The first audio stream of a WAV file as ffprobe reads it.
WavProbe probe_wav(const fs::path& file) {
  WavProbe p;
  auto run = platform::run_process(
      {"ffprobe",
       {"-v", "error", "-select_streams", "a:0", "-show_entries",
        "stream=sample_rate,channels,sample_fmt,duration", "-of", "json", file.string()}});
  if (!run || !run->exit.success()) {
    p.error = run ? run->err : run.error();
    return p;
  }
  const Json out = Json::parse(run->out, nullptr, false);
  if (!out.is_object() || !out.contains("streams") || out["streams"].empty()) {
    p.error = "no audio stream: " + run->out;
    return p;
  }
  const Json& s = out["streams"][0];
  const auto number = [](const std::string& text, auto& into) {
    std::from_chars(text.data(), text.data() + text.size(), into);
  };
  number(s.value("sample_rate", ""), p.sample_rate);
  p.channels = s.value("channels", 0);
  p.sample_fmt = s.value("sample_fmt", "");
  number(s.value("duration", ""), p.duration);
  return p;
}

// The file beside `recording` named `name`.
fs::path beside(const fs::path& recording, const std::string& name) {
  return recording.parent_path() / name;
}

// A meeting's steps on the meeting screen, with captions.
class CaptionSteps : public LocalCloudSession {
 protected:
  // Turns live captions on in the card's settings dialog, as a user does. `from_off`: they were
  // off (the program's first start); else they may have been left on by an earlier run.
  void switch_captions_on(bool from_off = true) {
    click_on("button[aria-label='Recording settings']");
    const std::string captions = "document.querySelector('[data-testid=setting-liveCaptions]')";
    const std::string checked = captions + ".getAttribute('aria-checked')";
    if (from_off) {
      ASSERT_EQ(wait_for_page(checked, "false"), "false");
    } else {
      ASSERT_EQ(wait_for_page(captions + " !== null", true), true);
    }
    if (page_value(checked) == "false") click_on("[data-testid=setting-liveCaptions]");
    ASSERT_EQ(wait_for_page(checked, "true"), "true");
    EXPECT_EQ(wait_for_page("localStorage.getItem('live-captions-enabled')", "true"), "true");
    click_on("[data-testid=recording-settings-close]");
  }

  // Presses START and waits until the core writes the screen recording.
  void start_screen_recording() {
    began_ = fs::file_time_type::clock::now() - 1s;
    ASSERT_EQ(wait_for_page(text_of("[data-testid=format-badge]"), "MP4"), "MP4");
    click_on("[data-testid=record-button]");
    ASSERT_EQ(wait_for_page(text_of("[data-testid=recording-status]"), "Recording", 60s),
              "Recording");
    ASSERT_TRUE(wait_until(
        [&] {
          const auto take = newest_recording("recording-", ".mp4", began_);
          return take && size_of(*take) > 0;
        },
        60s))
        << "no screen recording in " << recordings_folder();
  }

  // Presses STOP and waits until the stop has run its course (combined, files written); answers
  // the combined MP4.
  fs::path stop_to_combined() {
    click_on("[data-testid=record-button]");
    const std::string status = text_of("[data-testid=recording-status]");
    EXPECT_EQ(wait_for_page("!['Recording', 'Stopping...'].includes(" + status + ")", true, 240s),
              true)
        << "the stop did not finish";
    std::optional<fs::path> combined;
    EXPECT_TRUE(wait_until(
        [&] {
          combined = newest_recording("combined-recording-", ".mp4", began_);
          return combined.has_value();
        },
        60s))
        << "no combined MP4 in " << recordings_folder();
    return combined.value_or(fs::path());
  }

  fs::file_time_type began_;
};

class CaptionFlow : public CaptionSteps {
 protected:
  void SetUp() override {
    const std::string dir = test_authority_dir();
    speech_ = std::make_unique<FakeSpeech>(FakeSpeechOptions{.cert_file = dir + "/local-cloud.crt",
                                                             .key_file = dir + "/local-cloud.key",
                                                             .port = QUORVEL_LOCAL_SPEECH_PORT});
    ASSERT_TRUE(speech_->running())
        << "the speech stand-in did not start (is port " << QUORVEL_LOCAL_SPEECH_PORT << " taken?)";
    CaptionSteps::SetUp();
  }

  void TearDown() override {
    if (HasFailure() && speech_) {
      std::cerr << "---- the speech stand-in received:\n";
      for (const auto& q : speech_->requests())
        std::cerr << "  " << q.method << " " << q.target << "\n";
      for (const auto& s : speech_->sockets()) {
        std::cerr << "  socket " << s.target << ": " << s.frame_sizes.size() << " frames, "
                  << s.frame_bytes << " bytes, " << (s.open ? "open" : "closed ") << s.close_code
                  << " " << s.close_reason << "\n";
      }
    }
    CaptionSteps::TearDown();
    speech_.reset();
  }

  std::unique_ptr<FakeSpeech> speech_;
};

TEST_F(CaptionFlow, CaptionsOnStreamTheMeetingShowItsLinesAndSaveThemBesideTheRecording) {
  speech_->script({transcript_message("00_00000001", kSaid, 0.5, 1.7)});
  ASSERT_FALSE(sign_in_through_form().empty());
  ASSERT_NO_FATAL_FAILURE(open_meeting_screen());
  ASSERT_NO_FATAL_FAILURE(switch_captions_on());
  ASSERT_NO_FATAL_FAILURE(start_screen_recording());

  // The session request, with the key, then the socket it answered.
  ASSERT_TRUE(speech_->wait_for(
      [](const auto& requests, const auto&) {
        for (const auto& q : requests)
          if (q.method == "POST") return true;
        return false;
      },
      60s))
      << "no session request";
  SpeechRequest session;
  for (const auto& q : speech_->requests())
    if (q.method == "POST") session = q;
  EXPECT_EQ(session.target, "/v2/live?region=eu-west");
  const std::string key = speech_key();
  ASSERT_FALSE(key.empty());
  EXPECT_EQ(session.headers["x-gladia-key"], key);
  const Json body = Json::parse(session.body, nullptr, false);
  EXPECT_EQ(body.value("encoding", ""), "wav/pcm");
  EXPECT_EQ(body.value("bit_depth", 0), 16);
  EXPECT_EQ(body.value("sample_rate", 0), 16000);
  EXPECT_EQ(body.value("channels", 0), 1);

  // About 20 s of sound, in frames the worklet in the window cut from the page's own mix.
  ASSERT_TRUE(speech_->wait_for(
      [](const auto&, const auto& sockets) {
        return sockets.size() == 1 && sockets[0].frame_sizes.size() >= kFramesToRecord;
      },
      60s))
      << "fewer than " << kFramesToRecord << " frames in a minute";

  // The scripted transcript line, in the panel beside the meeting.
  EXPECT_EQ(wait_for_page(text_of("[data-testid=caption-line]"), kSaid, 60s), kSaid);

  const fs::path combined = stop_to_combined();
  ASSERT_FALSE(combined.empty());
  ASSERT_TRUE(speech_->wait_for(
      [](const auto&, const auto& sockets) { return sockets.size() == 1 && !sockets[0].open; },
      60s))
      << "the session's socket stayed open after the stop";
  const SpeechSocket socket = speech_->sockets().at(0);
  EXPECT_EQ(socket.close_code, 1000);
  EXPECT_EQ(socket.texts, (std::vector<std::string>{R"({"type":"stop_recording"})"}));
  const std::size_t frames = socket.frame_sizes.size();
  for (std::size_t i = 0; i < frames; ++i) {
    EXPECT_EQ(socket.frame_sizes[i], kFrameBytes) << "frame " << i;
  }

  // The live transcript beside the combined MP4 holds the line.
  std::string stem = combined.stem().string();
  const fs::path transcript = beside(combined, stem + "-live-transcript.txt");
  ASSERT_TRUE(wait_until([&] { return fs::exists(transcript); }, 60s))
      << "no " << transcript.filename() << " beside " << combined;
  const std::string lines = text_file(transcript);
  EXPECT_TRUE(
      std::regex_match(lines, std::regex(R"(\[\d\d:\d\d:\d\d\] Good morning everyone\.\n)")))
      << lines;

  // The dump holds exactly what was sent: 16 kHz mono 16-bit, as long as the frames.
  stem.replace(0, std::string("combined-recording-").size(), "gladia-audio-");
  const fs::path dump = beside(combined, stem + ".wav");
  ASSERT_TRUE(wait_until(
      [&] {
        const auto bytes = file_bytes(dump);
        return bytes.size() > 44 && bytes.size() == 44 + u32_at(bytes, 40);
      },
      60s))
      << "no whole " << dump.filename() << " beside " << combined;
  EXPECT_EQ(size_of(dump) - 44, socket.frame_bytes);
  // Sound, not silence: the worklet in the window turned what the page heard into samples.
  const auto samples = file_bytes(dump);
  int peak = 0;
  for (std::size_t at = 44; at + 1 < samples.size(); at += 2) {
    const auto value = static_cast<std::int16_t>(samples[at] | (samples[at + 1] << 8));
    peak = std::max(peak, std::abs(static_cast<int>(value)));
  }
  EXPECT_GT(peak, 1'000) << "the streamed sound is silent";
  const WavProbe wav = probe_wav(dump);
  ASSERT_TRUE(wav.error.empty()) << wav.error;
  EXPECT_EQ(wav.sample_rate, 16000);
  EXPECT_EQ(wav.channels, 1);
  EXPECT_EQ(wav.sample_fmt, "s16");
  const double sent_seconds = static_cast<double>(frames * kFrameSamples) / kSpeechRate;
  EXPECT_NEAR(wav.duration, sent_seconds, 0.01);

  // The key never reaches the page's console or the program's output.
  EXPECT_EQ(text_file(session_->log_path()).find(key), std::string::npos);
  std::printf("measured: %zu frames of %zu bytes (%.1f s) streamed; dump %.3f s, peak %d\n", frames,
              kFrameBytes, sent_seconds, wav.duration, peak);
}

TEST_F(CaptionFlow, WithTheSwitchOffTheSpeechServiceHearsNothing) {
  ASSERT_FALSE(sign_in_through_form().empty());
  ASSERT_NO_FATAL_FAILURE(open_meeting_screen());
  ASSERT_NO_FATAL_FAILURE(start_screen_recording());
  // The recording runs a while: long enough for a session to have opened had one been asked.
  const auto take = newest_recording("recording-", ".mp4", began_);
  ASSERT_TRUE(take);
  ASSERT_TRUE(first_fragment(*take)) << "the screen recording wrote no fragment";
  EXPECT_EQ(wait_for_page(present("live-caption-panel"), false), false);
  EXPECT_FALSE(
      speech_->wait_for([](const auto& requests,
                           const auto& sockets) { return !requests.empty() || !sockets.empty(); },
                        10s));

  const fs::path combined = stop_to_combined();
  ASSERT_FALSE(combined.empty());
  EXPECT_TRUE(speech_->requests().empty());
  EXPECT_TRUE(speech_->sockets().empty());
  std::string stem = combined.stem().string();
  EXPECT_FALSE(fs::exists(beside(combined, stem + "-live-transcript.txt")));
  stem.replace(0, std::string("combined-recording-").size(), "gladia-audio-");
  EXPECT_FALSE(fs::exists(beside(combined, stem + ".wav")));
}

// The newcomer's road: `scripts/run.sh --local-cloud`, past its build step, starts the stand-in
// of the cloud with the speech service's beside it and opens the window signed in as the demo
// user. What an earlier run left in its data folder (captions on, another format) may still be
// there.
class CaptionsOnTheRunScriptsRoad : public CaptionSteps {
 protected:
  void SetUp() override {
    program_ = std::string(QUORVEL_SOURCE_DIR) + "/scripts/run.sh";
    program_arguments_ = {"--local-cloud"};
    program_environment_ = {"QUORVEL_SKIP_BUILD=1"};
    ASSERT_NO_FATAL_FAILURE(restart_program());
    // This process reads what the stand-in received through the authority the script made.
    net::http::set_trusted_authority_file(std::string(QUORVEL_SOURCE_DIR) +
                                          "/build/local-cloud/authority/authority.pem");
  }
};

TEST_F(CaptionsOnTheRunScriptsRoad, AScreenMeetingsCaptionPanelShowsTheSpeechStandInsLines) {
  ASSERT_EQ(wait_for_page(text_of("[data-testid=page-title]"), "Dashboard", 60s), "Dashboard");
  ASSERT_NO_FATAL_FAILURE(open_meeting_screen());
  ASSERT_NO_FATAL_FAILURE(choose_format("mp4"));
  ASSERT_NO_FATAL_FAILURE(switch_captions_on(/*from_off=*/false));
  ASSERT_NO_FATAL_FAILURE(start_screen_recording());

  Json lines = Json::array();
  for (const auto& line : scripted_caption_lines()) lines.push_back(line);
  EXPECT_EQ(wait_for_page("[...document.querySelectorAll('[data-testid=caption-line]')]"
                          ".map((e) => e.textContent)",
                          lines, 120s),
            lines)
      << "the caption panel does not show the speech stand-in's lines";
  EXPECT_FALSE(stop_to_combined().empty());
}

}  // namespace
}  // namespace quorvel::test
