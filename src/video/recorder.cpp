#include "video/recorder.hpp"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

#include "base/console.hpp"
#include "base/exit_hooks.hpp"
#include "base/helpers.hpp"
#include "base/log.hpp"
#include "base/take_journal.hpp"
#include "base/text.hpp"
#include "platform/audio_capture.hpp"
#include "platform/files.hpp"
#include "platform/process.hpp"
#include "platform/user_paths.hpp"
#include "video/media_locations.hpp"
#include "video/media_recorder.hpp"
#include "video/screen_check.hpp"

namespace quorvel::video {
using namespace quorvel::base;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr std::string_view kTarget = "meeting_core::video::recorder";
constexpr auto kStartCheck = 2s;
constexpr auto kStaleAfter = 30s;
// FFmpeg reports progress on its error stream for as long as it runs; only the end matters.
constexpr std::size_t kKeptErrorBytes = 64 * 1024;

// Wakes the watchdog at once when its capture ends.
struct WatchSignal {
  std::mutex m;
  std::condition_variable cv;
  bool stop = false;

  void request_stop() {
    {
      std::lock_guard lock(m);
      stop = true;
    }
    cv.notify_all();
  }
  // True when a stop was requested, at once or within `period`.
  bool wait(std::chrono::milliseconds period) {
    std::unique_lock lock(m);
    return cv.wait_for(lock, period, [&] { return stop; });
  }
};

void recording_watchdog(std::shared_ptr<WatchSignal> signal, fs::path path,
                        std::chrono::milliseconds period) {
  int stale = 0;
  while (!signal->wait(period)) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) continue;
    const auto modified = fs::last_write_time(path, ec);
    if (ec) continue;
    const auto now = fs::file_time_type::clock::now();
    if (modified > now) continue;
    if (size > 0 && now - modified > kStaleAfter) {
      base::say("Warning: Recording file hasn't been updated in 30 seconds");
      if (++stale > 2) base::say("Error: Audio recording appears to have stopped");
    } else {
      stale = 0;
    }
  }
}

std::string exit_status_text(const platform::ProcessExit& exit) {
  if (exit.code) return "ExitStatus(ExitStatus(" + std::to_string(*exit.code) + "))";
  if (exit.signal) return "ExitStatus(signal: " + std::to_string(*exit.signal) + ")";
  return "ExitStatus(unknown)";
}

// FFmpeg's last words on its error stream: why it ended.
std::string_view last_line(std::string_view err) {
  while (!err.empty() && (err.back() == '\n' || err.back() == '\r')) err.remove_suffix(1);
  const auto cut = err.find_last_of("\r\n");
  return cut == std::string_view::npos ? err : err.substr(cut + 1);
}

bool mentions_permission(std::string_view err) {
  for (std::string_view word : {"Operation not permitted", "Permission denied", "Access is denied",
                                "Screen Recording permission"}) {
    if (err.find(word) != std::string_view::npos) return true;
  }
  return false;
}

void remove_if_empty(const fs::path& path) {
  std::error_code ec;
  if (fs::is_regular_file(fs::symlink_status(path, ec)) && fs::file_size(path, ec) == 0 && !ec) {
    fs::remove(path, ec);
  }
}

std::string joined(const fs::path& program, const std::vector<std::string>& args) {
  std::string out = base::path_text(program);
  for (const auto& a : args) out += " " + a;
  return out;
}

// The source of the microphone the page picked. One that cannot be recorded (unplugged since the
// page listed it, or no microphone at all) never fails the recording: the default one is used.
std::optional<std::string> picked_or_default_microphone(std::uint32_t index,
                                                        std::string_view listing) {
  auto inputs = platform::make_audio_capture()->input_devices();
  auto picked = inputs ? video::picked_microphone(*inputs, index)
                       : std::expected<std::string, std::string>(std::unexpect, inputs.error());
  if (picked) return *picked;
  logging::warn(kTarget, "the picked microphone cannot be recorded; recording the default one",
                {{"index", index}, {"reason", picked.error()}});
  return video::pulse_default_microphone(listing);
}

// Makes the folder of `requested` and proves that a file can be made in it.
[[nodiscard]] std::expected<void, std::string> prepare_output_folder(const fs::path& requested) {
  if (!requested.has_parent_path()) return {};
  const fs::path folder = requested.parent_path();
  const std::string shown = base::path_text(folder);
  base::say("Creating output directory: " + shown);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    return std::unexpected("Failed to create output directory " + shown + ": " + ec.message() +
                           ". This may be a permissions issue in the bundled app.");
  }
  if (auto probed = platform::probe_writable_folder(folder); !probed) {
    return std::unexpected("Output directory " + shown + " is not writable: " + probed.error() +
                           ". Please check app permissions.");
  }
  base::say("✅ Output directory is writable: " + shown);
  return {};
}

struct SoundSources {
  std::optional<std::string> source;
  std::optional<std::string> microphone;
};

// The sound is what the computer plays: the monitor of the default output, when PulseAudio
// answers at all; the microphone (the one the user picked, else the default source) is mixed
// in, so the user's own voice is recorded too.
SoundSources choose_sound_sources(const fs::path& ffmpeg,
                                  const video::VideoRecordingOptions& options) {
  SoundSources sound;
  auto listing = video::pulse_source_listing(ffmpeg);
  if (listing && !video::pulse_source_names(*listing).empty()) {
    sound.source = std::string(video::kDefaultMonitorSource);
    base::say("Linux screen recording using audio source: " + *sound.source +
              " (the monitor of the default output)");
    sound.microphone = options.audio_device_index
                           ? picked_or_default_microphone(*options.audio_device_index, *listing)
                           : video::pulse_default_microphone(*listing);
    if (sound.microphone) base::say("Mixing in the microphone: " + *sound.microphone);
  } else {
    base::say("Linux screen recording will be video-only (no PulseAudio source available)");
  }
  return sound;
}

[[nodiscard]] std::expected<platform::Subprocess, std::string> start_capture_ffmpeg(
    const fs::path& ffmpeg, const std::vector<std::string>& args) {
  base::say("Linux screen recording command configured");
  base::say("Starting ffmpeg with command: " + joined(ffmpeg, args));
  platform::ProcessRequest request{ffmpeg, args};
  request.pipe_stdin = true;
  request.keep_err_tail = kKeptErrorBytes;
  // Should this program die, FFmpeg still writes its last fragment and closes the file.
  request.on_parent_death = platform::ParentDeath::interrupt;
  return platform::Subprocess::start(request);
}

// Why a capture that ended within kStartCheck did not start.
std::string refused_start_text(const platform::ProcessOutput& ended) {
  const std::string err = base::lossy_utf8(ended.err);
  if (mentions_permission(err)) {
    return "Screen recording permission denied. Check that this program may read the X display "
           "and the recordings folder.\n\nFFmpeg error: " +
           err;
  }
  return "FFmpeg process exited immediately with status: " + exit_status_text(ended.exit) +
         "\nStderr output: " + err;
}

}  // namespace

void end_ffmpeg(platform::Subprocess& child, const StopBudget& budget) {
  (void)child.write_stdin("q");  // a child that already ended has closed its input
  child.close_stdin();
  if (child.wait_for(budget.after_quit_key)) return;
  base::say("FFmpeg still running, waiting for graceful termination...");
  child.interrupt();
  if (child.wait_for(budget.after_interrupt)) return;
  base::say("FFmpeg still running, terminating...");
  child.terminate();
  if (child.wait_for(budget.after_terminate)) return;
  base::say("Timeout waiting for FFmpeg to finish, force killing...");
  child.kill();
  child.wait();
}

struct VideoRecorder::Capture {
  // Who ended FFmpeg: nobody yet, a stop (or the exit hook), or FFmpeg itself. Settled once.
  enum class End { running, stopped, by_itself };

  platform::Subprocess child;
  fs::path output;
  fs::path ffmpeg;
  std::shared_ptr<WatchSignal> signal = std::make_shared<WatchSignal>();
  std::thread watchdog;
  std::atomic<End> end{End::running};
  std::thread waiter;

  Capture(platform::Subprocess c, fs::path out, fs::path program)
      : child(std::move(c)), output(std::move(out)), ffmpeg(std::move(program)) {}
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  // True when this call settled that a stop ends FFmpeg (it had not ended by itself before).
  bool claim_stop() {
    End expected = End::running;
    return end.compare_exchange_strong(expected, End::stopped) || expected == End::stopped;
  }
  bool ended_by_itself() const { return end.load() == End::by_itself; }

  void end_watchdog() {
    signal->request_stop();
    if (watchdog.joinable()) watchdog.join();
  }
  ~Capture() {
    (void)claim_stop();
    end_watchdog();
    child.kill();  // nothing when it has ended, as it has unless dropped early
    if (waiter.joinable()) waiter.join();
  }
};

struct VideoRecorder::Shared {
  // Beside the recorder's mutex, which commands hold: the exit hook must end a running capture
  // while a long command holds that one. Held while a capture is published, checked or ended,
  // so the hook never returns before FFmpeg has finished the file.
  std::mutex m;
  std::unique_ptr<Capture> current;
  std::atomic<bool> recording{false};
  std::atomic<std::chrono::milliseconds::rep> watchdog_period{
      std::chrono::milliseconds(10s).count()};
  StopBudget budget;

  // The capture goes first: its waiter may still be clearing `recording`.
  ~Shared() { current.reset(); }

  // On the locked state: ends the running capture, if any, and answers it.
  std::unique_ptr<Capture> end_current() {
    std::unique_ptr<Capture> capture = std::move(current);
    if (capture) {
      (void)capture->claim_stop();
      capture->end_watchdog();
      end_ffmpeg(capture->child, budget);
      if (capture->waiter.joinable()) capture->waiter.join();
    }
    recording = false;
    return capture;
  }

  // On the waiter's thread, never under `m` (a stop holds it while it joins this thread): when
  // FFmpeg ended before anyone asked it to, the flag answers false from now on and the page is
  // told where the take is.
  void watch(Capture& capture, std::weak_ptr<base::EventSink> app) {
    const platform::ProcessOutput done = capture.child.wait();
    Capture::End expected = Capture::End::running;
    if (!capture.end.compare_exchange_strong(expected, Capture::End::by_itself)) return;
    recording = false;
    capture.signal->request_stop();
    const std::string message = ended_by_itself_text(done.exit);
    const std::string path = base::path_text(capture.output);
    base::say("❌ " + message + " while recording: " + path);
    logging::warn(kTarget, "FFmpeg ended by itself while recording",
                  {{"path", path},
                   {"status", exit_status_text(done.exit)},
                   {"stderr", base::lossy_utf8(last_line(done.err))}});
    if (auto sink = app.lock()) {
      if (auto sent = sink->emit_json(kScreenRecordingEndedEvent,
                                      Json{{"path", path}, {"message", message}});
          !sent) {
        logging::warn(kTarget, "the page could not be told that the recording ended",
                      {{"error", sent.error()}});
      }
    }
  }

  // Makes `child` the running capture and gives it kStartCheck to fail: nothing when it runs
  // (its waiter now watches it), else how it ended, with nothing of it left running.
  std::optional<platform::ProcessOutput> publish(platform::Subprocess child, const fs::path& target,
                                                 const fs::path& ffmpeg,
                                                 const video::CaptureSettings& settings,
                                                 const base::EventSinkPtr& app_ptr) {
    // The recording flag answers true from here; the exit hook waits for the check below and
    // then ends this capture like any other.
    std::lock_guard lock(m);
    if (current) {
      // A take whose FFmpeg ended by itself and that nobody stopped: its file stays as it is.
      logging::info(kTarget, "an earlier recording that ended by itself was never stopped",
                    {{"path", base::path_text(current->output)}});
    }
    current = std::make_unique<Capture>(std::move(child), target, ffmpeg);
    recording = true;
    Capture& capture = *current;
    if (settings.enable_audio_monitoring) {
      capture.watchdog = std::thread(recording_watchdog, capture.signal, target,
                                     std::chrono::milliseconds(watchdog_period.load()));
    }
    base::say(
        "Waiting for FFmpeg to initialize (this may take a moment if permission prompt "
        "appears)...");
    std::optional<platform::ProcessOutput> ended = capture.child.wait_for(kStartCheck);
    if (!ended) {
      base::say("✅ FFmpeg process started successfully and is running");
      capture.waiter = std::thread(&Shared::watch, this, std::ref(capture),
                                   std::weak_ptr<base::EventSink>(app_ptr));
      return std::nullopt;
    }
    // Ended at once: nothing of this capture may keep running, its watchdog included.
    current.reset();
    recording = false;
    return ended;
  }
};

VideoRecorder::VideoRecorder() : shared_(std::make_shared<Shared>()) {}

bool VideoRecorder::is_recording() const {
  return shared_->recording.load();
}

VideoRecorder VideoRecorder::create() {
  VideoRecorder recorder;
  // A capture still running when the window closes or a stop signal arrives gets its file
  // finished: FFmpeg is asked to quit instead of dying with this process.
  std::weak_ptr<Shared> weak = recorder.shared_;
  add_exit_hook([weak] {
    auto shared = weak.lock();
    if (!shared) return;
    std::lock_guard lock(shared->m);
    (void)shared->end_current();
  });
  return recorder;
}

void VideoRecorder::set_timing(std::chrono::milliseconds watchdog_period, StopBudget budget) {
  shared_->watchdog_period = watchdog_period.count();
  shared_->budget = budget;
}

std::expected<void, std::string> VideoRecorder::start_screen_recording(
    std::string_view output_path, const video::VideoRecordingOptions& options,
    const base::EventSinkPtr& app_ptr) {
  base::EventSink& app = *app_ptr;
  if (is_recording()) return std::unexpected(std::string("Video recording is already in progress"));

  // The page's text names a local file inside the user's folders, nothing else: FFmpeg would
  // take "pipe:", "rtmp://..." or "-..." as an output of its own kind.
  auto checked = platform::check_user_path(output_path);
  if (!checked) return std::unexpected(checked.error());
  const fs::path requested = video::with_mp4_extension(*checked);
  if (auto ready = prepare_output_folder(requested); !ready) return ready;

  base::say("⚠️  IMPORTANT: Checking screen recording permission...");
  base::say("The app will NOT start recording until the display can be captured.");
  if (auto capable = video::check_screen_capture(app); !capable) {
    return std::unexpected(capable.error());
  }
  base::say("✅ Screen recording permission verified");

  const video::CaptureSettings settings = video::effective_settings(options);
  base::say("Using audio device index: " + std::to_string(options.audio_device_index.value_or(0)));
  base::say("Audio settings: sample_rate=" + std::to_string(settings.audio_sample_rate) +
            ", bitrate=" + settings.audio_bitrate +
            ", volume=" + video::float_text(settings.audio_volume));

  auto ffmpeg = video::find_recorder_ffmpeg(app);
  if (!ffmpeg) return std::unexpected(ffmpeg.error());
  auto display = video::capture_display();
  if (!display) return std::unexpected(display.error());
  const SoundSources sound = choose_sound_sources(*ffmpeg, options);

  auto target = video::reserve_recording_file(requested);
  if (!target) return std::unexpected(target.error());
  base::say("Recording will be saved to: " + base::path_text(*target));

  auto child = start_capture_ffmpeg(
      *ffmpeg, video::linux_capture_args(settings, *display, sound.source, sound.microphone,
                                         "file:" + target->native()));
  if (!child) {
    remove_if_empty(*target);
    return std::unexpected(child.error());
  }
  const std::optional<platform::ProcessOutput> ended =
      shared_->publish(std::move(*child), *target, *ffmpeg, settings, app_ptr);
  if (!ended) {
    base::note_take_started(app, {base::TakeKind::screen, *target, std::nullopt});
    return {};
  }
  remove_if_empty(*target);
  return std::unexpected(refused_start_text(*ended));
}

std::expected<fs::path, std::string> VideoRecorder::stop_screen_recording() {
  std::unique_ptr<Capture> capture;
  {
    std::lock_guard lock(shared_->m);
    // A take that ended by itself is still held: the flag is false, its file is collected here.
    if (!is_recording() && !shared_->current) {
      return std::unexpected(std::string("No active video recording"));
    }
    capture = shared_->end_current();
  }
  if (!capture) return std::unexpected(std::string("Missing recording path"));

  const fs::path path = capture->output;
  const std::string shown = base::path_text(path);
  std::optional<platform::ProcessExit> ended_alone;
  if (capture->ended_by_itself()) {
    ended_alone = capture->child.wait().exit;
    base::say(ended_by_itself_text(*ended_alone) + "; collecting what it wrote");
  }
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(path, ec))) {
    return std::unexpected("Recording file was not created: " + shown);
  }
  const auto size = fs::file_size(path, ec);
  if (ec) return std::unexpected(ec.message());
  if (size == 0) {
    remove_if_empty(path);  // only the name this recorder reserved; nothing is lost
    return std::unexpected("Recording file is empty: " + shown);
  }

  // FFmpeg that had to be killed may leave a file without its index, or (written in fragments)
  // with no whole fragment yet: nothing plays. A take that lasts is kept.
  auto ffprobe = video::find_ffprobe_binary(capture->ffmpeg);
  if (!ffprobe) {
    base::say("Warning: Could not run ffprobe to verify audio tracks: " +
              video::system_error_text(ENOENT));
    base::say("This may be due to ffprobe not being installed or not in PATH");
  } else {
    const auto facts = video::probe_media(*ffprobe, path);
    if (!facts || facts->streams.empty() || facts->duration_seconds.value_or(0) <= 0) {
      return std::unexpected(ended_alone ? video::damaged_recording_text(path, *ended_alone)
                                         : video::damaged_recording_text(path));
    }
    if (facts->first("audio")) {
      base::say("Audio track verification successful");
    } else {
      base::say(
          "Warning: No audio track found in recorded file - this may be a video-only recording");
    }
  }

  base::say("Recording completed successfully: " + shown);
  return path;
}

fs::path with_mp4_extension(const fs::path& requested) {
  fs::path out = requested;
  const std::string ext = out.extension().string();
  if (ext.size() == 4 && base::lower_for_matching(ext) == ".mp4") return out;
  out.replace_extension(".mp4");
  return out;
}

std::expected<fs::path, std::string> reserve_recording_file(const fs::path& path) {
  const fs::path stem = path.parent_path() / path.stem();
  const std::string ext = path.extension().string();
  for (int n = 1; n < 10000; ++n) {
    fs::path candidate = n == 1 ? path : fs::path(stem.native() + "-" + std::to_string(n) + ext);
    auto made = platform::create_empty_file(candidate);
    if (made) return candidate;
    if (made.error() != std::errc::file_exists) {
      return std::unexpected("Could not create the recording file " + base::path_text(candidate) +
                             ": " + system_error_text(made.error().value()));
    }
  }
  return std::unexpected("Could not find a free name for the recording " + base::path_text(path));
}

std::string ended_by_itself_text(const platform::ProcessExit& exit) {
  return "FFmpeg ended by itself with status " + exit_status_text(exit);
}

std::string damaged_recording_text(const fs::path& path) {
  return "The recording could not be finished: FFmpeg had to be stopped by force and the file "
         "holds no playable stream: " +
         base::path_text(path);
}

std::string damaged_recording_text(const fs::path& path,
                                   const platform::ProcessExit& ended_by_itself) {
  return "The recording could not be finished: " + ended_by_itself_text(ended_by_itself) +
         " and the file holds no playable stream: " + base::path_text(path);
}

}  // namespace quorvel::video
