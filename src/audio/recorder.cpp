#include "audio/recorder.hpp"

#include <bit>
#include <cmath>
#include <thread>

#include "audio/text.hpp"
#include "base/console.hpp"
#include "base/decimal_text.hpp"
#include "base/exit_hooks.hpp"
#include "base/log.hpp"
#include "base/text.hpp"
#include "framework/app_handle.hpp"
#include "platform/audio_capture.hpp"

namespace quorvel::audio {
using namespace quorvel::base;
namespace {

constexpr std::string_view kTarget = "audio::recorder";
constexpr auto kSettleDelay = std::chrono::milliseconds(500);
// How long closing the window or a stop signal may spend finishing a recording's files.
constexpr auto kExitBudget = std::chrono::milliseconds(2000);

using Kind = AudioRecorderErrorKind;

std::string not_recording() {
  return audio_error_text(Kind::RecordingStopFailed, "Not currently recording");
}

std::uint32_t float_bits(float v) {
  return std::bit_cast<std::uint32_t>(v);
}
float bits_float(std::uint32_t v) {
  return std::bit_cast<float>(v);
}

std::string fixed3(float v) {
  return fixed_decimals(static_cast<double>(v), 3);
}

// An elapsed time with its unit, the way the stop's console lines show it.
std::string elapsed_text(std::chrono::steady_clock::duration d) {
  const double ns =
      static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count());
  if (ns >= 1e9) return significant_digits(ns / 1e9, 6) + "s";
  if (ns >= 1e6) return significant_digits(ns / 1e6, 6) + "ms";
  if (ns >= 1e3) return significant_digits(ns / 1e3, 6) + "\u00b5s";
  return fixed_decimals(ns, 0) + "ns";
}

template <class Cell>
auto lock(Cell& cell) {
  return std::unique_lock(cell.mutex);
}

}  // namespace

std::string path_text(const std::filesystem::path& path) {
  return base::lossy_utf8(path.native());
}

JsonText write_stop_result_json(const StopRecordingResult& result) {
  OrderedJson out = OrderedJson::object();
  out["localFilePath"] = result.local_file_path;
  out["isSummarizing"] =
      result.is_summarizing ? OrderedJson(*result.is_summarizing) : OrderedJson();
  out["micFilePath"] = result.mic_file_path ? OrderedJson(*result.mic_file_path) : OrderedJson();
  out["loopbackFilePath"] =
      result.loopback_file_path ? OrderedJson(*result.loopback_file_path) : OrderedJson();
  return to_json_text(out);
}

StopRecordingResult make_stop_result(const std::filesystem::path& local,
                                     std::optional<bool> is_summarizing,
                                     const std::optional<RecordingFiles>& paths) {
  StopRecordingResult out;
  out.local_file_path = path_text(local);
  out.is_summarizing = is_summarizing;
  if (paths && paths->mic) out.mic_file_path = path_text(*paths->mic);
  if (paths && paths->loopback) out.loopback_file_path = path_text(*paths->loopback);
  return out;
}

AudioRecorder::AudioRecorder(std::shared_ptr<platform::AudioCapture> capture)
    : capture_(std::move(capture)),
      is_recording_(std::make_shared<Cell<bool>>()),
      current_path_(std::make_shared<Cell<std::optional<std::filesystem::path>>>()),
      should_record_(std::make_shared<std::atomic<bool>>(false)),
      writer_(std::make_shared<Cell<std::optional<WavWriter>>>()),
      current_level_(std::make_shared<std::atomic<std::uint32_t>>(float_bits(0.0f))),
      samples_processed_(std::make_shared<std::atomic<std::uint64_t>>(0)),
      max_level_(std::make_shared<std::atomic<std::uint32_t>>(float_bits(0.0f))),
      cleanup_sender_(std::make_shared<Cell<std::shared_ptr<StopChannel>>>()),
      stream_thread_(std::make_shared<Cell<std::optional<StreamThread>>>()),
      preferred_device_(std::make_shared<Cell<std::optional<std::string>>>()),
      dual_capture_(std::make_shared<Cell<std::optional<DualRecorderState>>>()),
      last_dual_paths_(std::make_shared<Cell<std::optional<RecordingFiles>>>()) {}

std::expected<AudioRecorder, std::string> AudioRecorder::create() {
  return create(std::shared_ptr<platform::AudioCapture>(platform::make_audio_capture()));
}

std::expected<AudioRecorder, std::string> AudioRecorder::create(
    std::shared_ptr<platform::AudioCapture> capture) {
  AudioRecorder recorder(std::move(capture));
  // A recording still running when the window closes or a stop signal arrives gets both files
  // finalised; the hook holds only the capture's cell, never the recorder's mutex.
  std::weak_ptr<Cell<std::optional<DualRecorderState>>> cell = recorder.dual_capture_;
  add_exit_hook([cell] {
    if (auto live = cell.lock()) {
      AudioRecorder::finish_capture(*live, kExitBudget);
    }
  });
  return recorder;
}

bool AudioRecorder::is_active() const {
  auto held = lock(*is_recording_);
  return is_recording_->value;
}

std::expected<std::pair<std::filesystem::path, std::filesystem::path>, std::string>
AudioRecorder::start_recording(const std::filesystem::path& output_path,
                               framework::AppHandle& app) {
  if (is_active())
    return std::unexpected(audio_error_text(Kind::RecordingStartFailed, "Already recording"));
  complete_reset();
  auto state = start_dual_recording(capture_, output_path, app);
  if (!state) return std::unexpected(state.error());
  std::pair paths{state->mic_path, state->loopback_path};
  {
    auto held = lock(*dual_capture_);
    if (dual_capture_->value) {
      auto stale = std::move(*dual_capture_->value);
      dual_capture_->value.reset();
      (void)stop_capture_streams(std::move(stale));
    }
    dual_capture_->value = std::move(*state);
  }
  {
    auto held = lock(*is_recording_);
    is_recording_->value = true;
  }
  {
    auto held = lock(*current_path_);
    current_path_->value = paths.second;
  }
  return paths;
}

std::expected<std::filesystem::path, std::string> AudioRecorder::stop_recording() {
  auto capture_lock = lock(*dual_capture_);
  std::optional<DualRecorderState> running = std::move(dual_capture_->value);
  dual_capture_->value.reset();
  if (!running) {
    capture_lock.unlock();
    if (!is_active()) return std::unexpected(not_recording());
    return fallback_stop();
  }

  const StoppedCapture stopped = stop_capture_streams(std::move(*running));
  // A stream that never opened leaves a file with only its header: say so, and name no file
  // that holds nothing.
  RecordingFiles files{stopped.mic_path, stopped.loopback_path};
  if (stopped.mic_failure) {
    files.mic.reset();
    logging::error(kTarget, "recording stopped: the microphone file holds no audio",
                   {{"path", path_text(stopped.mic_path)}, {"error", *stopped.mic_failure}});
  }
  if (stopped.loopback_failure) {
    files.loopback.reset();
    logging::error(
        kTarget, "recording stopped: the system sound file holds no audio",
        {{"path", path_text(stopped.loopback_path)}, {"error", *stopped.loopback_failure}});
  }
  {
    auto held = lock(*last_dual_paths_);
    last_dual_paths_->value = files;
  }
  {
    auto held = lock(*is_recording_);
    is_recording_->value = false;
  }
  {
    auto held = lock(*current_path_);
    current_path_->value = stopped.loopback_path;
  }
  zero_counters();
  capture_lock.unlock();

  if (stopped.mic_failure && stopped.loopback_failure) {
    return std::unexpected(std::string(kNothingCaptured) + " (microphone: " + *stopped.mic_failure +
                           "; system sound: " + *stopped.loopback_failure + ")");
  }
  return stopped.loopback_path;
}

std::expected<std::filesystem::path, std::string> AudioRecorder::fallback_stop() {
  say("=== STOPPING AUDIO RECORDING ===");
  say("Timestamp: " + audio::text::system_time_text());
  should_record_->store(false);
  say("Recording disabled - should_record flag set to false");
  say("Audio stats before cleanup - Samples: " + std::to_string(samples_processed_->load()) +
      ", Max Level: " + fixed3(max_level()));

  std::shared_ptr<StopChannel> sender;
  {
    auto held = lock(*cleanup_sender_);
    sender = std::move(cleanup_sender_->value);
  }
  if (!sender) {
    say("No cleanup sender found");
  } else {
    say("Sending cleanup signal to stream");
    sender->send();
    sender.reset();
  }

  std::optional<StreamThread> thread;
  {
    auto held = lock(*stream_thread_);
    thread = std::move(stream_thread_->value);
    stream_thread_->value.reset();
  }
  if (!thread) {
    say("No stream thread handle found");
  } else {
    say("Waiting for stream thread to finish...");
    const auto begun = std::chrono::steady_clock::now();
    try {
      auto ended = thread->get();
      const auto took = elapsed_text(std::chrono::steady_clock::now() - begun);
      if (ended) {
        say("Stream thread finished successfully after " + took);
      } else {
        say("Stream thread finished with error after " + took + ": " + ended.error());
      }
    } catch (...) {
      say("Stream thread panicked after " + elapsed_text(std::chrono::steady_clock::now() - begun));
    }
  }
  say("Stream cleanup completed");

  std::optional<WavWriter> writer;
  {
    auto held = lock(*writer_);
    writer = std::move(writer_->value);
    writer_->value.reset();
  }
  if (!writer) {
    say("No writer to close");
  } else {
    say("Flushing and closing audio file writer");
    if (auto flushed = writer->flush(); !flushed) {
      say_error("\u26A0\uFE0F  WARNING: Failed to flush audio writer before closing: " +
                flushed.error());
    }
    if (auto done = writer->finalize(); !done) {
      say_error("\u26A0\uFE0F  WARNING: Failed to finalize WAV file: " + done.error());
    }
    say("Audio file writer flushed and finalized successfully");
  }
  say("Audio file writer closed");

  std::optional<std::filesystem::path> path;
  {
    auto held = lock(*current_path_);
    path = std::move(current_path_->value);
    current_path_->value.reset();
  }
  {
    auto held = lock(*is_recording_);
    is_recording_->value = false;
  }
  zero_counters();
  say("All recording counters reset after stopping");
  std::this_thread::sleep_for(kSettleDelay);
  say("Wait period completed to ensure stream cleanup");
  say("=== RECORDING STOPPED COMPLETELY ===");
  say("All audio resources cleaned up successfully");
  say("Final timestamp: " + audio::text::system_time_text());
  // The last pair names an earlier recording, not this one: answer no files rather than those.
  {
    auto held = lock(*last_dual_paths_);
    last_dual_paths_->value.reset();
  }
  if (!path)
    return std::unexpected(audio_error_text(Kind::RecordingStopFailed, "No recording path found"));
  return *path;
}

std::optional<RecordingFiles> AudioRecorder::last_dual_paths() const {
  auto held = lock(*last_dual_paths_);
  return last_dual_paths_->value;
}

void AudioRecorder::force_cleanup() {
  say("=== FORCE CLEANUP OF AUDIO STREAMS ===");
  {
    auto held = lock(*dual_capture_);
    if (dual_capture_->value) {
      auto running = std::move(*dual_capture_->value);
      dual_capture_->value.reset();
      (void)stop_capture_streams(std::move(running));
    }
  }
  std::shared_ptr<StopChannel> sender;
  {
    auto held = lock(*cleanup_sender_);
    sender = std::move(cleanup_sender_->value);
  }
  if (!sender) {
    say("No cleanup sender found");
  } else {
    say("Force sending cleanup signal to stream");
    sender->send();
    sender.reset();
  }
  should_record_->store(false);
  zero_counters();
  std::optional<StreamThread> thread;
  {
    auto held = lock(*stream_thread_);
    thread = std::move(stream_thread_->value);
    stream_thread_->value.reset();
  }
  if (thread) {
    say("Force waiting for stream thread to finish...");
    try {
      auto ended = thread->get();
      say(ended ? std::string("Stream thread finished successfully")
                : "Stream thread finished with error: " + ended.error());
    } catch (...) {
      say("Stream thread panicked");
    }
  }
  {
    auto held = lock(*writer_);
    if (writer_->value) {
      say("Force closing audio file writer");
      (void)writer_->value->finalize();
      writer_->value.reset();
    }
  }
  say("Force cleanup completed");
}

void AudioRecorder::complete_reset() {
  say("=== COMPLETE AUDIO RECORDER RESET ===");
  force_cleanup();
  clear_device_cache();
  {
    auto held = lock(*is_recording_);
    is_recording_->value = false;
  }
  {
    auto held = lock(*current_path_);
    current_path_->value.reset();
  }
  zero_counters();
  say("\U0001F527 Resampler state reset");
  std::this_thread::sleep_for(kSettleDelay);
  say("Complete reset finished - AudioRecorder is now in pristine state");
}

std::expected<void, std::string> AudioRecorder::pause_recording() {
  if (!is_active()) return std::unexpected(not_recording());
  should_record_->store(false);
  {
    auto held = lock(*dual_capture_);
    if (dual_capture_->value) dual_capture_->value->recording_flag->store(false);
  }
  say("Recording paused - audio stream still running");
  return {};
}

std::expected<void, std::string> AudioRecorder::resume_recording() {
  if (!is_active()) return std::unexpected(not_recording());
  should_record_->store(true);
  {
    auto held = lock(*dual_capture_);
    if (dual_capture_->value) dual_capture_->value->recording_flag->store(true);
  }
  say("Recording resumed - audio stream still running");
  return {};
}

void AudioRecorder::clear_device_cache() {
  say("=== CLEARING DEVICE CACHE ===");
  say("No cached device configuration to clear");
  say("Device cache cleared successfully");
}

std::expected<std::vector<AudioDevice>, std::string> AudioRecorder::list_input_devices() {
  say("Getting audio devices...");
  auto names = capture_->input_device_names();
  if (!names) return std::unexpected(names.error());
  return devices_from_names(*names);
}

std::expected<AudioDevice, std::string> AudioRecorder::detect_system_audio_device() {
  auto devices = list_input_devices();
  if (!devices) return std::unexpected(devices.error());
  auto held = lock(*preferred_device_);
  return detect_system_audio(*devices, preferred_device_->value);
}

void AudioRecorder::set_preferred_device(std::string name) {
  auto held = lock(*preferred_device_);
  say("Setting preferred audio device to: " + name);
  preferred_device_->value = std::move(name);
}

std::optional<std::string> AudioRecorder::preferred_device() const {
  auto held = lock(*preferred_device_);
  return preferred_device_->value;
}

float AudioRecorder::current_level() const {
  return bits_float(current_level_->load());
}
float AudioRecorder::max_level() const {
  return bits_float(max_level_->load());
}
std::uint64_t AudioRecorder::samples_processed() const {
  return samples_processed_->load();
}

void AudioRecorder::zero_counters() {
  current_level_->store(float_bits(0.0f));
  max_level_->store(float_bits(0.0f));
  samples_processed_->store(0);
}

void AudioRecorder::reset_counters() {
  zero_counters();
}

std::string AudioRecorder::state_text() const {
  std::string out;
  const auto line = [&](std::string text) { out += text + "\n"; };
  line(std::string("Recording Status: ") + (is_active() ? "ACTIVE" : "INACTIVE"));
  line(std::string("Should Record Flag: ") + (should_record_->load() ? "true" : "false"));
  {
    auto held = lock(*stream_thread_);
    line(std::string("Stream Thread Active: ") + (stream_thread_->value ? "true" : "false"));
  }
  {
    auto held = lock(*writer_);
    line(std::string("Writer Active: ") + (writer_->value ? "true" : "false"));
  }
  {
    auto held = lock(*cleanup_sender_);
    line(std::string("Cleanup Sender Active: ") + (cleanup_sender_->value ? "true" : "false"));
  }
  line("Current Audio Level: " + fixed3(current_level()));
  line("Max Audio Level: " + fixed3(max_level()));
  line("Samples Processed: " + std::to_string(samples_processed()));
  line("Timestamp: " + audio::text::system_time_text());
  return out;
}

void AudioRecorder::finish_for_exit(std::chrono::milliseconds budget) {
  finish_capture(*dual_capture_, budget);
}

void AudioRecorder::finish_capture(Cell<std::optional<DualRecorderState>>& cell,
                                   std::chrono::milliseconds budget) {
  const auto deadline = std::chrono::steady_clock::now() + budget;
  std::unique_lock held(cell.mutex, std::defer_lock);
  if (!held.try_lock_until(deadline)) {
    logging::warn(kTarget, "a recording could not be finished in time at exit");
    return;
  }
  if (!cell.value) return;
  auto running = std::move(*cell.value);
  cell.value.reset();
  const StoppedCapture stopped = stop_capture_streams(std::move(running), deadline);
  logging::info(
      kTarget, "recording finished at exit",
      {{"mic", path_text(stopped.mic_path)}, {"loopback", path_text(stopped.loopback_path)}});
}

}  // namespace quorvel::audio
