// How long START on an audio meeting takes to become a running recording, in the real window
// against the local stand-in of the cloud: from the click on START to the page's
// "dual-audio-recording-started" event, to the first samples of each of the two files on disk
// (the microphone's and the system sound's), and to the card reading "Recording". Then, once,
// the page's own calls on that path made one by one from the page, each timed, and the
// recorder's reset alone, to show where the time goes; beside them parec's first bytes from the
// same two devices. With another build's program, each round measures both in turn, each in a
// program started afresh. Medians beside the machine's load average.
//
//   source scripts/services.sh && start_services &&
//     build/bench/recording_start_bench [rounds] [another build's quorvel-ai-local-cloud]
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bench_stats.hpp"
#include "e2e/local_cloud_session.hpp"
#include "platform/audio_capture.hpp"

namespace quorvel::test {
using namespace quorvel::base;
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using bench::load_average;
using bench::median;

int g_rounds = 5;
// Another build's program, measured in rounds interleaved with this build's.
std::string g_other;

// The WAV header of the recorder's files: a file longer than this holds samples.
constexpr std::uint64_t kHeaderBytes = 68;

// Marks in the page, in milliseconds since the epoch: the click on START, the started event and
// the card's status turning to "Recording". Resolves once the event listener is registered.
constexpr const char* kWatch = R"JS(
const done = arguments[arguments.length - 1];
const now = () => performance.timeOrigin + performance.now();
const marks = (window.__startMarks = {});
document.addEventListener('click', (e) => {
  if (e.target.closest('[data-testid=record-button]') && marks.click === undefined) marks.click = now();
}, { capture: true });
new MutationObserver((_, observer) => {
  const status = document.querySelector('[data-testid=recording-status]');
  if (status?.textContent === 'Recording') { marks.recording = now(); observer.disconnect(); }
}).observe(document.body, { childList: true, characterData: true, subtree: true });
window.__QUORVEL_IPC__.listen('dual-audio-recording-started', () => {
  if (marks.started === undefined) marks.started = now();
}).then((unlisten) => { marks.unlisten = unlisten; done(true); }, () => done(false));
)JS";

// The page's calls on the way from START to a running recording, in its order, each timed
// from the page (milliseconds), then the recording they started stopped.
constexpr const char* kCallByCall = R"JS(
const done = arguments[arguments.length - 1];
const ipc = window.__QUORVEL_IPC__;
const times = [];
const timed = async (cmd, args) => {
  const t0 = performance.now();
  const value = await ipc.invoke(cmd, args);
  times.push([cmd, performance.now() - t0]);
  return value;
};
(async () => {
  await timed('reset_recording_counters', {});
  await timed('clear_audio_device_cache', {});
  await timed('get_audio_devices', {});
  const device = await timed('find_system_audio_device', {});
  await timed('set_preferred_audio_device', { name: device.name });
  const path = await timed('get_default_recording_path', { format: 'wav' });
  await timed('start_system_audio_recording',
              { outputPath: path, settings: { sample_rate: 44100, channels: 2, format: 'wav' } });
  await ipc.invoke('stop_system_audio_recording', {});
  // What the start itself holds to: the recorder's reset with its pause.
  await timed('complete_reset_audio_recorder', {});
  return times;
})().then(done, (e) => done(String(e)));
)JS";

// The plain tool on the same device: the time parec takes to hand over its first 4 KB (a
// 20 ms stream, as the recorder opens), median of three.
double parec_first_ms(const std::string& device) {
  std::vector<double> times;
  for (int i = 0; i < 3; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    const std::string command = "timeout 60 parec --latency-msec=20 --format=float32le -d '" +
                                device + "' 2>/dev/null | head -c 4096 >/dev/null";
    if (std::FILE* p = ::popen(command.c_str(), "r")) ::pclose(p);
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    std::this_thread::sleep_for(1s);
  }
  return median(times);
}

double epoch_ms(std::chrono::system_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count();
}

struct Figures {
  std::vector<double> started, mic, loopback, card;
};

class RecordingStart : public LocalCloudSession {
 protected:
  // `program` started afresh, signed in (a program before it may have left its sign-in) and on
  // the meeting screen, recording WAV, ready.
  void on_the_meeting_screen(const std::string& program) {
    program_ = program;
    ASSERT_NO_FATAL_FAILURE(restart_program());
    const std::string where =
        "document.querySelector('[data-testid=page-title]') ? 'in' : "
        "(document.querySelector('input[type=email]') ? 'out' : null)";
    Json seen;
    wait_until([&] { return (seen = page_value(where)).is_string(); }, 60s);
    ASSERT_TRUE(seen.is_string()) << "neither the dashboard nor the login form";
    if (seen == "out") {
      ASSERT_FALSE(sign_in_through_form().empty());
    }
    ASSERT_NO_FATAL_FAILURE(open_meeting_screen());
    ASSERT_NO_FATAL_FAILURE(choose_format("wav"));
  }

  // One START: its figures into `f` and printed, then STOP and back to "Ready".
  void one_round(Figures& f) {
    ASSERT_EQ(wait_for_page(text_of("[data-testid=recording-status]"), "Ready", 240s), "Ready");
    auto watching = session_->execute_async(kWatch);
    ASSERT_TRUE(watching.ok && watching.value == true) << watching.error;
    const std::set<fs::path> earlier = files_in(recordings_folder());
    const double load = load_average();
    click_on("[data-testid=record-button]");
    // The two files' first samples, seen from here as they land.
    std::optional<double> mic_at, loopback_at;
    std::optional<fs::path> loopback;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while ((!mic_at || !loopback_at) && std::chrono::steady_clock::now() < deadline) {
      const double now = epoch_ms(std::chrono::system_clock::now());
      for (const auto& file : files_in(recordings_folder())) {
        if (earlier.contains(file) || size_of(file) <= kHeaderBytes) continue;
        const std::string name = file.filename().string();
        if (!mic_at && name.ends_with("_mic.wav")) mic_at = now;
        if (!loopback_at && name.ends_with("_loopback.wav")) {
          loopback_at = now;
          loopback = file;
        }
      }
      std::this_thread::sleep_for(2ms);
    }
    ASSERT_TRUE(mic_at && loopback_at) << "no samples on disk within 60 s";
    ASSERT_EQ(wait_for_page(text_of("[data-testid=recording-status]"), "Recording", 60s),
              "Recording");
    const Json marks = page_value("window.__startMarks");
    ASSERT_TRUE(marks.is_object() && marks.contains("click") && marks.contains("started") &&
                marks.contains("recording"))
        << marks.dump();
    const double click = marks["click"].get<double>();
    const double started = marks["started"].get<double>() - click;
    const double mic = *mic_at - click;
    const double system = *loopback_at - click;
    const double card = marks["recording"].get<double>() - click;
    f.started.push_back(started);
    f.mic.push_back(mic);
    f.loopback.push_back(system);
    f.card.push_back(card);
    std::printf("%14.0f %14.0f %14.0f %14.0f %9.1f\n", started, mic, system, card, load);
    (void)session_->execute("window.__startMarks.unlisten?.(); return true;");
    // Past the summary service's floor, then STOP; the upload and the summary follow before the
    // next round (a take under the floor would end in the failure dialog, which covers START).
    ASSERT_TRUE(wait_until([&] { return size_of(*loopback) > 3 * kPastTheFloor; }, 120s));
    click_on("[data-testid=record-button]");
    follow_summary_to_done();
  }

  static std::set<fs::path> files_in(const fs::path& folder) {
    std::set<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) out.insert(e.path());
    return out;
  }
};

TEST_F(RecordingStart, FromTheClickToARunningRecording) {
  // This build's program, and the other one given, in turn.
  std::vector<std::pair<std::string, std::string>> programs = {{"this", program_}};
  if (!g_other.empty()) programs.emplace_back("other", g_other);
  std::vector<Figures> figures(programs.size());
  std::printf("START on an audio meeting, %d rounds (ms from the click)\n", g_rounds);
  std::printf("%-6s %-6s %14s %14s %14s %14s %9s\n", "round", "build", "started event",
              "mic samples", "system samples", "card Recording", "load avg");
  for (int round = 1; round <= g_rounds; ++round) {
    for (std::size_t p = 0; p < programs.size(); ++p) {
      ASSERT_NO_FATAL_FAILURE(on_the_meeting_screen(programs[p].second));
      std::printf("%-6d %-6s ", round, programs[p].first.c_str());
      ASSERT_NO_FATAL_FAILURE(one_round(figures[p]));
    }
  }
  for (std::size_t p = 0; p < programs.size(); ++p) {
    const Figures& f = figures[p];
    std::printf("median %-6s %14.0f %14.0f %14.0f %14.0f   (goal: started event <= 1000 ms)\n",
                programs[p].first.c_str(), median(f.started), median(f.mic), median(f.loopback),
                median(f.card));
  }

  auto defaults = platform::make_audio_capture()->capture_defaults();
  ASSERT_TRUE(defaults && defaults->input && defaults->output);
  std::printf("anchor, parec's first 4 KB (ms, median of 3): microphone %.0f, system sound %.0f\n",
              parec_first_ms(defaults->input->device.id),
              parec_first_ms(defaults->output->device.id));

  for (const auto& [name, program] : programs) {
    ASSERT_NO_FATAL_FAILURE(on_the_meeting_screen(program));
    auto calls = session_->execute_async(kCallByCall);
    ASSERT_TRUE(calls.ok && calls.value.is_array()) << calls.error << calls.value.dump();
    std::printf("%s: the page's calls one by one (ms, load avg %.1f):", name.c_str(),
                load_average());
    for (const auto& c : calls.value) {
      std::printf(" %s %.0f;", c[0].get<std::string>().c_str(), c[1].get<double>());
    }
    std::printf("\n");
  }
}

}  // namespace
}  // namespace quorvel::test

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  ::testing::InitGoogleTest(&argc, argv);
  if (argc > 1) {
    std::from_chars(argv[1], argv[1] + std::char_traits<char>::length(argv[1]),
                    quorvel::test::g_rounds);
  }
  if (argc > 2) quorvel::test::g_other = argv[2];
  return RUN_ALL_TESTS();
}
