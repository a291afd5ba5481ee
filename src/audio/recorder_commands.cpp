/*
 * Answers the audio commands: each handler takes its arguments from the invocation, calls the
 * recorder or the path helpers, and returns JSON text or an error text. Arguments are read before
 * with_locked is entered, so a bad argument leaves the shared AudioRecorder untouched. Handlers
 * that only build folders or file names never go through with_locked. The table at the end pairs
 * command names with handlers and is what audio_commands hands out.
 */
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

// Goes through Json so that quotes, backslashes and control characters are escaped: a"b is
// answered as "a\"b".
JsonText text_answer(const std::string& text) {
  return to_json_text(Json(text));
}

// A 32-bit float in the shortest form that reads back to the same value; null when not finite.
JsonText float_answer(float v) {
  // JSON has no spelling for NaN or infinity, and to_chars would write them as bare words that no
  // JSON reader accepts.
  if (!std::isfinite(v)) return json_null();
  char buf[64];
  // to_chars writes no terminator, so the string is built from buf up to end. The shortest form of
  // a float is far below 64 characters.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  std::string text(buf, end);
  // Keeps whole values recognisable as floats: 1 becomes "1.0", while "0.5" and "1e+20" already
  // carry a mark and stay as they are.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return JsonText{text};
}

// Device listing and detection.

[[nodiscard]] CommandOutcome get_audio_devices(Invocation& inv) {
  auto devices = with_locked(inv, &AudioRecorder::list_input_devices);
  if (!devices) return std::unexpected(devices.error());
  // Starts as an array, not as a default value, so that an empty device list is answered as [] and
  // not as null.
  OrderedJson out = OrderedJson::array();
  for (const auto& d : *devices) out.push_back(audio_device_listing_json(d));
  return to_json_text(out);
}

// Answers with one device object, not a list, and in the plain device form rather than the listing
// form used by get_audio_devices. A failed detection passes its text on unchanged.
[[nodiscard]] CommandOutcome find_system_audio_device(Invocation& inv) {
  auto device = with_locked(inv, &AudioRecorder::detect_system_audio_device);
  if (!device) return std::unexpected(device.error());
  return to_json_text(audio_device_json(*device));
}

// The name is not compared with the known devices here, so a success says only that the recorder
// was given it. The lambda moves the string out of the local variable, which must not be used
// after the call.
[[nodiscard]] CommandOutcome set_preferred_audio_device(Invocation& inv) {
  QV_TRY(auto name, inv.reader().required<std::string>("name"));
  with_locked<AudioRecorder>(
      inv, [&name](AudioRecorder& r) { r.set_preferred_device(std::move(name)); });
  return json_null();
}

[[nodiscard]] CommandOutcome clear_audio_device_cache(Invocation& inv) {
  with_locked(inv, &AudioRecorder::clear_device_cache);
  return json_null();
}

// Folders and file names: no recorder, no lock.

[[nodiscard]] CommandOutcome get_default_recordings_directory(Invocation&) {
  // Only names the folder, which may not exist yet; get_default_recording_path is the command that
  // creates it.
  return text_answer(path_text(recordings_directory()));
}

// Not a pure query: the recordings folder is created when missing and probed for writing. The
// recording file itself is not created.
[[nodiscard]] CommandOutcome get_default_recording_path(Invocation& inv) {
  QV_TRY(auto format, inv.reader().required<std::string>("format"));
  auto path = default_recording_path(format);
  if (!path) return std::unexpected(path.error());
  return text_answer(path_text(*path));
}

// The answer can differ from the argument: it is the path as resolved by the user-path rule, and a
// relative one comes back joined onto the recordings folder.
[[nodiscard]] CommandOutcome prepare_recording_path(Invocation& inv) {
  QV_TRY(auto path, inv.reader().required<std::string>("path"));
  auto prepared = prepare_output_path(path);
  if (!prepared) return std::unexpected(prepared.error());
  return text_answer(path_text(*prepared));
}

// Gives a bare name without a folder. The format becomes the extension in lower case and is not
// checked against a list, so "WAV" ends in ".wav".
[[nodiscard]] CommandOutcome generate_recording_filename(Invocation& inv) {
  QV_TRY(auto format, inv.reader().required<std::string>("format"));
  return text_answer(recording_file_name(format));
}

// The recording itself.

[[nodiscard]] CommandOutcome start_system_audio_recording(Invocation& inv) {
  // One reader serves both arguments; outputPath is read first, so its error is the one reported
  // when both are bad.
  auto reader = inv.reader();
  QV_TRY(auto output_path, reader.required<std::string>("outputPath"));
  // Read for its checks alone: the capture always uses each device's own format.
  QV_TRY(auto settings, read_recording_settings_arg(reader));
  (void)settings;
  // The page names where two files are created: only inside the user's folders, judged with
  // links resolved, and before the running recording is touched.
  auto checked = platform::check_user_path(output_path);
  if (!checked) {
    return std::unexpected(
        audio_error_text(AudioRecorderErrorKind::RecordingStartFailed, checked.error()));
  }
  // The recorder gets the resolved path that passed the check, not the text from the page, so what
  // was judged is what is opened. The console line shows the text as given.
  auto started = with_locked<AudioRecorder>(inv, [&](AudioRecorder& r) {
    base::say("Starting system audio recording to: " + output_path);
    return r.start_recording(*checked, inv.app);
  });
  if (!started) return std::unexpected(started.error());
  return json_null();
}

[[nodiscard]] CommandOutcome stop_system_audio_recording(Invocation& inv) {
  // Stopping and fetching the pair of file paths happen inside one locked call. Split in two,
  // another command could start a new recording in between and the answer would name the wrong
  // files.
  auto result = with_locked<AudioRecorder>(
      inv, [](AudioRecorder& r) -> std::expected<StopRecordingResult, std::string> {
        auto stopped = r.stop_recording();
        if (!stopped) return std::unexpected(stopped.error());
        return make_stop_result(*stopped, std::nullopt, r.last_dual_paths());
      });
  if (!result) return std::unexpected(result.error());
  return write_stop_result_json(*result);
}

// The recorder's own result goes through null_answer, unlike the cleanup and reset commands, which
// answer null whatever happened.
[[nodiscard]] CommandOutcome pause_system_audio_recording(Invocation& inv) {
  return null_answer(with_locked(inv, &AudioRecorder::pause_recording));
}

[[nodiscard]] CommandOutcome resume_system_audio_recording(Invocation& inv) {
  return null_answer(with_locked(inv, &AudioRecorder::resume_recording));
}

[[nodiscard]] CommandOutcome force_cleanup_audio_streams(Invocation& inv) {
  with_locked(inv, &AudioRecorder::force_cleanup);
  return json_null();
}

[[nodiscard]] CommandOutcome complete_reset_audio_recorder(Invocation& inv) {
  with_locked(inv, &AudioRecorder::complete_reset);
  return json_null();
}

// A snapshot: the state may change as soon as the lock is released, so a caller must not treat the
// answer as a reservation.
[[nodiscard]] CommandOutcome is_system_audio_recording(Invocation& inv) {
  return to_json_text(Json(with_locked(inv, &AudioRecorder::is_active)));
}

// Uses float_answer rather than Json, so silence reads "0.0" and a level that is not finite reads
// null.
[[nodiscard]] CommandOutcome get_audio_level(Invocation& inv) {
  return float_answer(with_locked(inv, &AudioRecorder::current_level));
}

[[nodiscard]] CommandOutcome get_max_audio_level(Invocation& inv) {
  return float_answer(with_locked(inv, &AudioRecorder::max_level));
}

[[nodiscard]] CommandOutcome get_samples_processed(Invocation& inv) {
  return to_json_text(Json(with_locked(inv, &AudioRecorder::samples_processed)));
}

[[nodiscard]] CommandOutcome reset_recording_counters(Invocation& inv) {
  with_locked(inv, &AudioRecorder::reset_counters);
  return json_null();
}

[[nodiscard]] CommandOutcome get_audio_recorder_state(Invocation& inv) {
  return text_answer(with_locked(inv, &AudioRecorder::state_text));
}

// The strings are the names callers use, so renaming one breaks them even when the handler stays
// the same. A new handler is reachable through this table only once it has a row here.
constexpr CommandEntry kCommands[] = {
    {"get_audio_devices", get_audio_devices},
    {"find_system_audio_device", find_system_audio_device},
    {"set_preferred_audio_device", set_preferred_audio_device},
    {"clear_audio_device_cache", clear_audio_device_cache},
    {"get_default_recordings_directory", get_default_recordings_directory},
    {"get_default_recording_path", get_default_recording_path},
    {"prepare_recording_path", prepare_recording_path},
    {"generate_recording_filename", generate_recording_filename},
    {"start_system_audio_recording", start_system_audio_recording},
    {"stop_system_audio_recording", stop_system_audio_recording},
    {"pause_system_audio_recording", pause_system_audio_recording},
    {"resume_system_audio_recording", resume_system_audio_recording},
    {"force_cleanup_audio_streams", force_cleanup_audio_streams},
    {"complete_reset_audio_recorder", complete_reset_audio_recorder},
    {"is_system_audio_recording", is_system_audio_recording},
    {"get_audio_level", get_audio_level},
    {"get_max_audio_level", get_max_audio_level},
    {"get_samples_processed", get_samples_processed},
    {"reset_recording_counters", reset_recording_counters},
    {"get_audio_recorder_state", get_audio_recorder_state},
};

}  // namespace

// kCommands has static storage, so the table stays valid after this function returns.
CommandTable audio_commands() noexcept {
  return kCommands;
}

}  // namespace quorvel::audio
