#include "audio/recorder_commands.hpp"

#include <charconv>
#include <cmath>

#include "audio/recorder.hpp"
#include "audio/recording_paths.hpp"
#include "audio/settings.hpp"
#include "audio/text.hpp"
#include "base/console.hpp"
#include "platform/user_paths.hpp"

namespace quorvel::audio {
using namespace quorvel::base;
namespace {

using Recorder = Locked<AudioRecorder>;

JsonText text_answer(const std::string& text) {
  return to_json_text(Json(text));
}

// A 32-bit float in the shortest form that reads back to the same value; null when not finite.
JsonText float_answer(float v) {
  if (!std::isfinite(v)) return json_null();
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  std::string text(buf, end);
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return JsonText{text};
}

CommandOutcome done(const std::expected<void, std::string>& r) {
  if (!r) return std::unexpected(r.error());
  return json_null();
}

// Device listing and detection.

CommandOutcome get_audio_devices(Invocation& inv) {
  auto recorder = inv.state<Recorder>();
  std::unique_lock lock(recorder->mutex);
  auto devices = recorder->value.list_input_devices();
  lock.unlock();
  if (!devices) return std::unexpected(devices.error());
  OrderedJson out = OrderedJson::array();
  for (const auto& d : *devices) out.push_back(audio_device_json(d));
  return to_json_text(out);
}

CommandOutcome find_system_audio_device(Invocation& inv) {
  auto recorder = inv.state<Recorder>();
  std::unique_lock lock(recorder->mutex);
  auto device = recorder->value.detect_system_audio_device();
  lock.unlock();
  if (!device) return std::unexpected(device.error());
  return to_json_text(audio_device_json(*device));
}

CommandOutcome set_preferred_audio_device(Invocation& inv) {
  QV_TRY(auto name, inv.reader().required<std::string>("name"));
  auto recorder = inv.state<Recorder>();
  std::lock_guard lock(recorder->mutex);
  recorder->value.set_preferred_device(std::move(name));
  return json_null();
}

CommandOutcome clear_audio_device_cache(Invocation& inv) {
  auto recorder = inv.state<Recorder>();
  std::lock_guard lock(recorder->mutex);
  recorder->value.clear_device_cache();
  return json_null();
}

// Folders and file names: no recorder, no lock.

CommandOutcome get_default_recordings_directory(Invocation&) {
  return text_answer(path_text(recordings_directory()));
}

CommandOutcome get_default_recording_path(Invocation& inv) {
  QV_TRY(auto format, inv.reader().required<std::string>("format"));
  auto path = default_recording_path(format);
  if (!path) return std::unexpected(path.error());
  return text_answer(path_text(*path));
}

CommandOutcome prepare_recording_path(Invocation& inv) {
  QV_TRY(auto path, inv.reader().required<std::string>("path"));
  auto prepared = prepare_output_path(path);
  if (!prepared) return std::unexpected(prepared.error());
  return text_answer(path_text(*prepared));
}

CommandOutcome generate_recording_filename(Invocation& inv) {
  QV_TRY(auto format, inv.reader().required<std::string>("format"));
  return text_answer(recording_file_name(format));
}

// The recording itself.

CommandOutcome start_system_audio_recording(Invocation& inv) {
  auto reader = inv.reader();
  QV_TRY(auto output_path, reader.required<std::string>("outputPath"));
  QV_TRY(auto settings, read_recording_settings_arg(reader));
  (void)settings;
  // The page names where two files are created: only inside the user's folders, judged with
  // links resolved, and before the running recording is touched.
  auto checked = platform::check_user_path(output_path);
  if (!checked) {
    return std::unexpected(
        audio_error_text(AudioRecorderErrorKind::RecordingStartFailed, checked.error()));
  }
  auto recorder = inv.state<Recorder>();
  std::unique_lock lock(recorder->mutex);
  base::say("Starting system audio recording to: " + output_path);
  auto started = recorder->value.start_recording(*checked, *inv.app);
  lock.unlock();
  if (!started) return std::unexpected(started.error());
  return json_null();
}

CommandOutcome stop_system_audio_recording(Invocation& inv) {
  auto recorder = inv.state<Recorder>();
  std::unique_lock lock(recorder->mutex);
  auto stopped = recorder->value.stop_recording();
  if (!stopped) return std::unexpected(stopped.error());
  auto result = make_stop_result(*stopped, std::nullopt, recorder->value.last_dual_paths());
  lock.unlock();
  return write_stop_result_json(result);
}

CommandOutcome pause_system_audio_recording(Invocation& inv) {
  auto recorder = inv.state<Recorder>();
  std::unique_lock lock(recorder->mutex);
  auto paused = recorder->value.pause_recording();
  lock.unlock();
  return done(paused);
}

CommandOutcome resume_system_audio_recording(Invocation& inv) {
  auto recorder = inv.state<Recorder>();
  std::unique_lock lock(recorder->mutex);
  auto resumed = recorder->value.resume_recording();
  lock.unlock();
  return done(resumed);
}

CommandOutcome force_cleanup_audio_streams(Invocation& inv) {
  auto recorder = inv.state<Recorder>();
  std::lock_guard lock(recorder->mutex);
  recorder->value.force_cleanup();
  return json_null();
}

CommandOutcome complete_reset_audio_recorder(Invocation& inv) {
  auto recorder = inv.state<Recorder>();
  std::lock_guard lock(recorder->mutex);
  recorder->value.complete_reset();
  return json_null();
}

CommandOutcome is_system_audio_recording(Invocation& inv) {
  auto recorder = inv.state<Recorder>();
  std::lock_guard lock(recorder->mutex);
  return to_json_text(Json(recorder->value.is_active()));
}

CommandOutcome get_audio_level(Invocation& inv) {
  auto recorder = inv.state<Recorder>();
  std::lock_guard lock(recorder->mutex);
  return float_answer(recorder->value.current_level());
}

CommandOutcome get_max_audio_level(Invocation& inv) {
  auto recorder = inv.state<Recorder>();
  std::lock_guard lock(recorder->mutex);
  return float_answer(recorder->value.max_level());
}

CommandOutcome get_samples_processed(Invocation& inv) {
  auto recorder = inv.state<Recorder>();
  std::lock_guard lock(recorder->mutex);
  return to_json_text(Json(recorder->value.samples_processed()));
}

CommandOutcome reset_recording_counters(Invocation& inv) {
  auto recorder = inv.state<Recorder>();
  std::lock_guard lock(recorder->mutex);
  recorder->value.reset_counters();
  return json_null();
}

CommandOutcome get_audio_recorder_state(Invocation& inv) {
  auto recorder = inv.state<Recorder>();
  std::unique_lock lock(recorder->mutex);
  std::string text = recorder->value.state_text();
  lock.unlock();
  return text_answer(text);
}

}  // namespace

void register_audio_commands(app::CommandTable& table) {
  table.set(app::CommandId::get_audio_devices, get_audio_devices);
  table.set(app::CommandId::find_system_audio_device, find_system_audio_device);
  table.set(app::CommandId::set_preferred_audio_device, set_preferred_audio_device);
  table.set(app::CommandId::clear_audio_device_cache, clear_audio_device_cache);
  table.set(app::CommandId::get_default_recordings_directory, get_default_recordings_directory);
  table.set(app::CommandId::get_default_recording_path, get_default_recording_path);
  table.set(app::CommandId::prepare_recording_path, prepare_recording_path);
  table.set(app::CommandId::generate_recording_filename, generate_recording_filename);
  table.set(app::CommandId::start_system_audio_recording, start_system_audio_recording);
  table.set(app::CommandId::stop_system_audio_recording, stop_system_audio_recording);
  table.set(app::CommandId::pause_system_audio_recording, pause_system_audio_recording);
  table.set(app::CommandId::resume_system_audio_recording, resume_system_audio_recording);
  table.set(app::CommandId::force_cleanup_audio_streams, force_cleanup_audio_streams);
  table.set(app::CommandId::complete_reset_audio_recorder, complete_reset_audio_recorder);
  table.set(app::CommandId::is_system_audio_recording, is_system_audio_recording);
  table.set(app::CommandId::get_audio_level, get_audio_level);
  table.set(app::CommandId::get_max_audio_level, get_max_audio_level);
  table.set(app::CommandId::get_samples_processed, get_samples_processed);
  table.set(app::CommandId::reset_recording_counters, reset_recording_counters);
  table.set(app::CommandId::get_audio_recorder_state, get_audio_recorder_state);
}

}  // namespace quorvel::audio
