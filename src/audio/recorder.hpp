#pragma once
// The audio recorder: the default microphone and the system sound (loopback of the default
// output device) into two 32-bit float WAV files, with its flags, paths and counters.
//
// The recorder is shared as Locked<AudioRecorder>; every caller holds that mutex for the whole
// operation, and it guards every field but the running capture (see `running_`).
#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "audio/devices.hpp"
#include "audio/dual_recorder.hpp"
#include "audio/error.hpp"
#include "base/json.hpp"

namespace quorvel::base {
class EventSink;
}  // namespace quorvel::base

namespace quorvel::audio {

// The answer of both stop commands, written with the keys "localFilePath", "isSummarizing",
// "micFilePath", "loopbackFilePath" in this order; absent values are written as null. Then
// "writeError" only when a file could not be written in full, and "silentStretches" only when
// the recorder wrote silence into a file: [{"stream", "from", "to"}], in seconds of the file
// from its start, to the millisecond. Last "uploadFilePath", only when an upload runs: the file
// it sends (the mix of both voices, a join of the parts, or the one stream's file).
struct StopRecordingResult {
  std::string local_file_path;
  std::optional<bool> is_summarizing;
  std::optional<std::string> mic_file_path;
  std::optional<std::string> loopback_file_path;
  std::optional<std::string> write_error;
  std::vector<SilentStretch> silent_stretches = {};
  std::optional<std::string> upload_file_path = std::nullopt;
  bool operator==(const StopRecordingResult&) const = default;
};

base::JsonText write_stop_result_json(const StopRecordingResult& result);

// Paths as text: bytes that are not UTF-8 become U+FFFD.
std::string path_text(const std::filesystem::path& path);

// The result of a successful stop: `local` is what stop_recording gave, `paths` what
// last_dual_paths() holds after it.
StopRecordingResult make_stop_result(const std::filesystem::path& local,
                                     std::optional<bool> is_summarizing,
                                     const std::optional<RecordingFiles>& paths);

// The stop's answer when neither stream ever opened: both files hold only their headers.
inline constexpr std::string_view kNothingCaptured = "No audio was captured";
// How "writeError" begins: the files hold what the disk took, with consistent headers.
inline constexpr std::string_view kNotAllWritten = "Not all of the audio could be written";

class AudioRecorder {
 public:
  // The one recorder of the process, on the platform's audio capture.
  [[nodiscard]] static std::expected<AudioRecorder, std::string> create();
  // The same on a given capture (tests inject one).
  [[nodiscard]] static std::expected<AudioRecorder, std::string> create(
      std::shared_ptr<platform::AudioCapture> capture);

  AudioRecorder(AudioRecorder&&) noexcept = default;
  AudioRecorder& operator=(AudioRecorder&&) noexcept = default;
  AudioRecorder(const AudioRecorder&) = delete;
  AudioRecorder& operator=(const AudioRecorder&) = delete;

  bool is_active() const;

  // Resets the recorder, starts the two-file capture beside `output_path` and answers the
  // (microphone, loopback) paths.
  [[nodiscard]] std::expected<std::pair<std::filesystem::path, std::filesystem::path>, std::string>
  start_recording(const std::filesystem::path& output_path,
                  const std::shared_ptr<base::EventSink>& app);

  // Ends the running capture, finalises both files and answers the loopback path; then
  // last_dual_paths() names this recording's files. Fails when no recording runs, and also,
  // once the recording has ended and its files are kept, when neither stream ever opened
  // (the text starts with kNothingCaptured).
  [[nodiscard]] std::expected<std::filesystem::path, std::string> stop_recording();

  // The files of the last stopped capture. A file that holds no audio (its stream never opened)
  // is absent; after a fallback stop nothing is held.
  std::optional<RecordingFiles> last_dual_paths() const;

  void force_cleanup();
  void complete_reset();
  [[nodiscard]] std::expected<void, std::string> pause_recording();
  [[nodiscard]] std::expected<void, std::string> resume_recording();
  void clear_device_cache();

  [[nodiscard]] std::expected<std::vector<AudioDevice>, std::string> list_input_devices();
  [[nodiscard]] std::expected<AudioDevice, std::string> detect_system_audio_device();
  void set_preferred_device(std::string name);
  std::optional<std::string> preferred_device() const;

  float current_level() const;
  float max_level() const;
  std::uint64_t samples_processed() const;
  void reset_counters();

  // The nine-line diagnostic text of get_audio_recorder_state.
  std::string state_text() const;

  // Stops a running capture and finalises both files within `budget`, without the recorder's
  // mutex (the window closed or the process was asked to stop).
  void finish_for_exit(std::chrono::milliseconds budget);

 private:
  // The running capture has a lock of its own: the exit hook finishes it while a command may
  // hold the recorder's mutex for seconds, so the hook never takes that one.
  struct CaptureSlot {
    std::timed_mutex mutex;
    std::optional<DualRecorderState> value;
  };

  explicit AudioRecorder(std::shared_ptr<platform::AudioCapture> capture);

  [[nodiscard]] std::expected<std::filesystem::path, std::string> fallback_stop();
  void stop_running_capture();
  static void finish_capture(CaptureSlot& slot, std::chrono::milliseconds budget);
  void zero_counters();

  std::shared_ptr<platform::AudioCapture> capture_;
  std::shared_ptr<CaptureSlot> running_;

  bool is_recording_ = false;
  std::optional<std::filesystem::path> current_path_;
  bool should_record_ = false;
  // No capture feeds these counters; the commands answer them as they stand.
  float current_level_ = 0.0f;
  std::uint64_t samples_processed_ = 0;
  float max_level_ = 0.0f;
  std::optional<std::string> preferred_device_;
  std::optional<RecordingFiles> last_dual_paths_;
};

}  // namespace quorvel::audio
