/*
 * Runs one two-file recording at a time. Starting resets the state, opens the capture through
 * start_dual_recording and parks it in a slot shared with an exit hook; stopping takes it out
 * again, has both files finalised and keeps their paths for last_dual_paths(). Whoever empties the
 * slot under its lock ends that capture, so a stop, a cleanup and the exit hook never finish the
 * same one twice. is_recording_ is kept apart from the slot, so a stop may find the recorder
 * active with nothing in the slot and then takes the fallback path.
 */
#include "audio/recorder.hpp"

#include <cmath>
#include <thread>

#include "audio/text.hpp"
#include "base/console.hpp"
#include "base/decimal_text.hpp"
#include "base/event_sink.hpp"
#include "base/exit_hooks.hpp"
#include "base/log.hpp"
#include "base/take_journal.hpp"
#include "base/text.hpp"
#include "platform/audio_capture.hpp"

namespace quorvel::audio {
using namespace quorvel::base;
namespace {

constexpr std::string_view kTarget = "audio::recorder";
// Slept in complete_reset() and in fallback_stop(), so a start that passes the active check takes
// at least this long while its caller holds the recorder's mutex.
constexpr auto kSettleDelay = std::chrono::milliseconds(500);
// How long closing the window or a stop signal may spend finishing a recording's files.
constexpr auto kExitBudget = std::chrono::milliseconds(2000);

using Kind = AudioRecorderErrorKind;

std::string not_recording() {
  return audio_error_text(Kind::RecordingStopFailed, "Not currently recording");
}

std::string fixed3(float v) {
  return fixed_decimals(static_cast<double>(v), 3);
}

// "microphone: {}; system sound: {}", naming only the streams that have a text.
std::string per_stream(const std::optional<std::string>& mic,
                       const std::optional<std::string>& loopback) {
  std::string out;
  if (mic) out = "microphone: " + *mic;
  if (mic && loopback) out += "; ";
  if (loopback) out += "system sound: " + *loopback;
  return out;
}

// kNotAllWritten with the first failed write of each file that failed; nothing when every
// write landed.
std::optional<std::string> not_all_written(const StoppedCapture& stopped) {
  if (!stopped.mic_write_error && !stopped.loopback_write_error) return std::nullopt;
  return std::string(kNotAllWritten) + " (" +
         per_stream(stopped.mic_write_error, stopped.loopback_write_error) + ")";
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
  if (result.write_error) out["writeError"] = *result.write_error;
  if (!result.silent_stretches.empty()) {
    // Rounds to whole milliseconds while staying in seconds: 1.23456 becomes 1234.56, then 1235,
    // then 1.235.
    const auto ms = [](double seconds) { return std::round(seconds * 1000.0) / 1000.0; };
    OrderedJson stretches = OrderedJson::array();
    for (const auto& s : result.silent_stretches) {
      stretches.push_back(
          OrderedJson{{"stream", s.stream}, {"from", ms(s.from)}, {"to", ms(s.to)}});
    }
    out["silentStretches"] = std::move(stretches);
  }
  if (result.upload_file_path) out["uploadFilePath"] = *result.upload_file_path;
  return to_json_text(out);
}

// Without `paths`, as after a fallback stop, both file paths stay absent. upload_file_path is not
// set here, so its key is left out unless the caller fills it in before writing the result.
StopRecordingResult make_stop_result(const std::filesystem::path& local,
                                     std::optional<bool> is_summarizing,
                                     const std::optional<RecordingFiles>& paths) {
  StopRecordingResult out;
  out.local_file_path = path_text(local);
  out.is_summarizing = is_summarizing;
  if (paths && paths->mic) out.mic_file_path = path_text(*paths->mic);
  if (paths && paths->loopback) out.loopback_file_path = path_text(*paths->loopback);
  if (paths) out.write_error = paths->write_error;
  if (paths) out.silent_stretches = paths->silent_stretches;
  return out;
}

AudioRecorder::AudioRecorder(std::shared_ptr<platform::AudioCapture> capture)
    : capture_(std::move(capture)), running_(std::make_shared<CaptureSlot>()) {}

std::expected<AudioRecorder, std::string> AudioRecorder::create() {
  return create(std::shared_ptr<platform::AudioCapture>(platform::make_audio_capture()));
}

std::expected<AudioRecorder, std::string> AudioRecorder::create(
    std::shared_ptr<platform::AudioCapture> capture) {
  AudioRecorder recorder(std::move(capture));
  // A recording still running when the window closes or a stop signal arrives gets both files
  // finalised; the hook holds only the capture's own lock, never the recorder's mutex.
  std::weak_ptr<CaptureSlot> slot = recorder.running_;
  // The hook points at the slot and not at the recorder, so it still works after the recorder is
  // moved out of this function. The weak pointer keeps the hook from prolonging the life of a
  // destroyed recorder's capture.
  add_exit_hook([slot] {
    if (auto live = slot.lock()) {
      AudioRecorder::finish_capture(*live, kExitBudget);
    }
  });
  return recorder;
}

bool AudioRecorder::is_active() const {
  return is_recording_;
}

// Ends a running capture and drops its result: flags and paths are left to the caller. No deadline
// is passed, so the wait for the threads is unbounded, and the slot stays locked throughout.
void AudioRecorder::stop_running_capture() {
  std::lock_guard held(running_->mutex);
  if (!running_->value) return;
  auto running = std::move(*running_->value);
  // Moving the value out leaves the optional engaged; this reset is what marks the slot empty for
  // the next taker.
  running_->value.reset();
  (void)stop_capture_streams(std::move(running));
}

std::expected<std::pair<std::filesystem::path, std::filesystem::path>, std::string>
AudioRecorder::start_recording(const std::filesystem::path& output_path,
                               const std::shared_ptr<base::EventSink>& app) {
  if (is_active())
    return std::unexpected(audio_error_text(Kind::RecordingStartFailed, "Already recording"));
  // The reset leaves last_dual_paths_ alone, so after a failed start the files of the previous
  // recording can still be asked for.
  complete_reset();
  auto state = start_dual_recording(capture_, output_path, app);
  if (!state) return std::unexpected(state.error());
  std::pair paths{state->mic_path, state->loopback_path};
  // `app` must not be null, as it is dereferenced here. The journal entry takes the loopback path
  // first, the reverse of the (microphone, loopback) pair.
  base::note_take_started(*app, {base::TakeKind::audio, paths.second, paths.first});
  stop_running_capture();
  {
    std::lock_guard held(running_->mutex);
    // From here on the exit hook can find the capture and finish its files.
    running_->value = std::move(*state);
  }
  is_recording_ = true;
  // The loopback path stands for the whole recording; fallback_stop() answers it if the capture is
  // ended by other means.
  current_path_ = paths.second;
  return paths;
}

std::expected<std::filesystem::path, std::string> AudioRecorder::stop_recording() {
  // Held until both files are finalised. An exit hook arriving meanwhile waits for the lock, and
  // if it gets it in time it finds the slot empty and does nothing.
  std::unique_lock capture_lock(running_->mutex);
  std::optional<DualRecorderState> running = std::move(running_->value);
  running_->value.reset();
  if (!running) {
    // Released first because fallback_stop() sleeps, and the exit hook should not have to wait for
    // that.
    capture_lock.unlock();
    if (!is_active()) return std::unexpected(not_recording());
    return fallback_stop();
  }

  const StoppedCapture stopped = stop_capture_streams(std::move(*running));
  capture_lock.unlock();
  // A stream that never opened leaves a file with only its header: say so, and name no file
  // that holds nothing.
  RecordingFiles files{stopped.mic_path, stopped.loopback_path, not_all_written(stopped),
                       stopped.silent_stretches};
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
  // Stored before the failure return below, so a recording in which neither stream opened also
  // replaces the earlier answer, with both paths absent.
  last_dual_paths_ = files;
  is_recording_ = false;
  current_path_ = stopped.loopback_path;
  zero_counters();

  // One opened stream is enough for success. The loopback path is answered even if only the
  // microphone opened, so last_dual_paths() is the place to learn which files hold audio.
  if (stopped.mic_failure && stopped.loopback_failure) {
    return std::unexpected(std::string(kNothingCaptured) + " (" +
                           per_stream(stopped.mic_failure, stopped.loopback_failure) + ")");
  }
  return stopped.loopback_path;
}

// Ends a recording whose capture has already left the slot, for example through force_cleanup() or
// the exit hook. It touches no thread or file: it clears the state and answers the path remembered
// at the start.
std::expected<std::filesystem::path, std::string> AudioRecorder::fallback_stop() {
  say("=== STOPPING AUDIO RECORDING ===");
  say("Timestamp: " + audio::text::system_time_text());
  should_record_ = false;
  say("Recording disabled - should_record flag set to false");
  say("Audio stats before cleanup - Samples: " + std::to_string(samples_processed_) +
      ", Max Level: " + fixed3(max_level_));
  // There is no single-stream capture to clean up; its lines are printed as they always were.
  say("No cleanup sender found");
  say("No stream thread handle found");
  say("Stream cleanup completed");
  say("No writer to close");
  say("Audio file writer closed");

  std::optional<std::filesystem::path> path = std::move(current_path_);
  current_path_.reset();
  is_recording_ = false;
  zero_counters();
  say("All recording counters reset after stopping");
  std::this_thread::sleep_for(kSettleDelay);
  say("Wait period completed to ensure stream cleanup");
  say("=== RECORDING STOPPED COMPLETELY ===");
  say("All audio resources cleaned up successfully");
  say("Final timestamp: " + audio::text::system_time_text());
  // The last pair names an earlier recording, not this one: answer no files rather than those.
  last_dual_paths_.reset();
  // Checked last, so the recorder is inactive and its counters are zero even when this fails.
  if (!path)
    return std::unexpected(audio_error_text(Kind::RecordingStopFailed, "No recording path found"));
  return *path;
}

std::optional<RecordingFiles> AudioRecorder::last_dual_paths() const {
  return last_dual_paths_;
}

// Ends the capture but leaves is_recording_ and current_path_ as they were; a later
// stop_recording() therefore goes through fallback_stop(). complete_reset() clears those two as
// well.
void AudioRecorder::force_cleanup() {
  say("=== FORCE CLEANUP OF AUDIO STREAMS ===");
  stop_running_capture();
  say("No cleanup sender found");
  should_record_ = false;
  zero_counters();
  say("Force cleanup completed");
}

void AudioRecorder::complete_reset() {
  say("=== COMPLETE AUDIO RECORDER RESET ===");
  force_cleanup();
  clear_device_cache();
  is_recording_ = false;
  current_path_.reset();
  zero_counters();
  say("\U0001F527 Resampler state reset");
  std::this_thread::sleep_for(kSettleDelay);
  say("Complete reset finished - AudioRecorder is now in pristine state");
}

// Only the shared flag changes: the capture stays in the slot and is_recording_ stays true, so a
// paused recording can be resumed or stopped as usual.
std::expected<void, std::string> AudioRecorder::pause_recording() {
  if (!is_active()) return std::unexpected(not_recording());
  should_record_ = false;
  {
    std::lock_guard held(running_->mutex);
    // With an empty slot only should_record_ changes, and the call still succeeds.
    if (running_->value) running_->value->recording_flag->store(false);
  }
  say("Recording paused - audio stream still running");
  return {};
}

std::expected<void, std::string> AudioRecorder::resume_recording() {
  if (!is_active()) return std::unexpected(not_recording());
  should_record_ = true;
  {
    std::lock_guard held(running_->mutex);
    if (running_->value) running_->value->recording_flag->store(true);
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
  auto inputs = capture_->input_devices();
  if (!inputs) return std::unexpected(inputs.error());
  std::vector<std::optional<std::string>> names;
  names.reserve(inputs->size());
  // An input without a name is passed on as an empty entry instead of being skipped, so positions
  // here match the host's listing.
  for (const auto& input : *inputs) names.push_back(input.name);
  auto devices = devices_from_names(names);
  if (!devices) return devices;
  // A device's index is its place in the host's listing.
  for (auto& device : *devices) {
    // Looked up by index and not by position in `devices`: a device with index 2 takes its flags
    // from the third input, wherever it stands in the result.
    const auto& input = (*inputs)[static_cast<std::size_t>(device.index)];
    device.monitor = input.monitor;
    device.default_input = input.default_input;
  }
  return devices;
}

// Lists the devices afresh on each call, so the choice follows what is connected now. The
// preferred name may be unset.
std::expected<AudioDevice, std::string> AudioRecorder::detect_system_audio_device() {
  auto devices = list_input_devices();
  if (!devices) return std::unexpected(devices.error());
  return detect_system_audio(*devices, preferred_device_);
}

// The name is stored without checking that such a device exists, and complete_reset() does not
// clear it.
void AudioRecorder::set_preferred_device(std::string name) {
  say("Setting preferred audio device to: " + name);
  preferred_device_ = std::move(name);
}

std::optional<std::string> AudioRecorder::preferred_device() const {
  return preferred_device_;
}

float AudioRecorder::current_level() const {
  return current_level_;
}
float AudioRecorder::max_level() const {
  return max_level_;
}
std::uint64_t AudioRecorder::samples_processed() const {
  return samples_processed_;
}

void AudioRecorder::zero_counters() {
  current_level_ = 0.0f;
  max_level_ = 0.0f;
  samples_processed_ = 0;
}

void AudioRecorder::reset_counters() {
  zero_counters();
}

std::string AudioRecorder::state_text() const {
  std::string out;
  const auto line = [&](std::string text) { out += text + "\n"; };
  line(std::string("Recording Status: ") + (is_active() ? "ACTIVE" : "INACTIVE"));
  line(std::string("Should Record Flag: ") + (should_record_ ? "true" : "false"));
  // Lines 3 to 5 name the parts of a single-stream capture, which this recorder does not have.
  line("Stream Thread Active: false");
  line("Writer Active: false");
  line("Cleanup Sender Active: false");
  line("Current Audio Level: " + fixed3(current_level()));
  line("Max Audio Level: " + fixed3(max_level()));
  line("Samples Processed: " + std::to_string(samples_processed()));
  line("Timestamp: " + audio::text::system_time_text());
  return out;
}

// Reads nothing but `running_`, which is why it can do without the recorder's mutex.
void AudioRecorder::finish_for_exit(std::chrono::milliseconds budget) {
  finish_capture(*running_, budget);
}

// Static, so that the exit hook can call it with just the slot. The recorder's flags and paths
// stay untouched, because the mutex guarding them is not held here.
void AudioRecorder::finish_capture(CaptureSlot& slot, std::chrono::milliseconds budget) {
  // One deadline covers both the wait for the lock and the wait for the threads: if the lock takes
  // 700 ms of a 2000 ms budget, 1300 ms remain for the threads.
  const auto deadline = std::chrono::steady_clock::now() + budget;
  std::unique_lock held(slot.mutex, std::defer_lock);
  // On a timeout the capture is left to whoever holds the lock.
  if (!held.try_lock_until(deadline)) {
    logging::warn(kTarget, "a recording could not be finished in time at exit");
    return;
  }
  // Another stop has already taken the capture, or none was running.
  if (!slot.value) return;
  auto running = std::move(*slot.value);
  slot.value.reset();
  const StoppedCapture stopped = stop_capture_streams(std::move(running), deadline);
  logging::info(
      kTarget, "recording finished at exit",
      {{"mic", path_text(stopped.mic_path)}, {"loopback", path_text(stopped.loopback_path)}});
}

}  // namespace quorvel::audio
