#pragma once
// The running two-file capture: a microphone thread and a loopback thread, each owning its
// capture stream and writing into its own WAV writer while the shared recording flag is set.
// Each thread follows the default device of its kind for the whole recording and writes silence
// while there is none, so that both files keep the recording's length.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "audio/wav_writer.hpp"
#include "platform/audio_capture.hpp"

namespace quorvel::base {
class EventSink;
}  // namespace quorvel::base

namespace quorvel::audio {

inline constexpr std::string_view kRecordingStartedEvent = "dual-audio-recording-started";
// A stream's device changed, went away or came back: {device, kind, message, stream}, `device`
// the name shown to people of the device now recorded (null when none).
inline constexpr std::string_view kRecordingWarningEvent = "audio-recording-warning";
inline constexpr std::string_view kDeviceChanged = "device-changed";
inline constexpr std::string_view kDeviceLost = "device-lost";
inline constexpr std::string_view kDeviceBack = "device-back";
// The two streams as the page and the stop's answer name them.
inline constexpr std::string_view kMicrophoneStream = "microphone";
inline constexpr std::string_view kSystemStream = "system";

// A stretch of a file that holds silence written by the recorder (no device of the stream's
// kind, or the moment of a switch), in seconds of the file from its start.
struct SilentStretch {
  std::string_view stream;  // kMicrophoneStream or kSystemStream
  double from = 0;
  double to = 0;
  bool operator==(const SilentStretch&) const = default;
};

// Logged once per recording, at the first write to either file that fails.
inline constexpr std::string_view kWriteFailedLog =
    "audio samples could not be written; the recording goes on as far as the disk lets it";

// An unbounded channel of unit messages; a send never blocks. It also carries wake-ups (a
// device changed, a stream failed), which never block either.
class StopChannel {
 public:
  void send();

  void wake();
  enum class Woken { Stop, Wake, Timeout };
  // Waits until a message or a wake-up arrives, or `timeout` passes when one is given. A stop
  // stays; a wake-up is taken.
  Woken wait_woken(std::optional<std::chrono::milliseconds> timeout);

 private:
  std::mutex m_;
  std::condition_variable cv_;
  std::size_t messages_ = 0;
  bool woken_ = false;
};

// A WAV writer shared between a capture thread's callbacks and the stop.
struct WriterSlot {
  std::mutex mutex;
  std::optional<WavWriter> writer;
  std::filesystem::path path;
  // Samples handed to the writer so far: the file's timeline, whatever the disk took.
  std::uint64_t samples = 0;
  // Shared by both files of a recording: the first write that fails in either is logged, no
  // other (a full disk fails every buffer after it).
  std::shared_ptr<std::atomic<bool>> failure_logged;
};

// What became of a capture thread's stream.
class StreamStatus {
 public:
  void opened();
  void failed(std::string reason);
  bool was_opened() const;
  // Why the stream never opened; nothing when it opened or is still opening.
  std::optional<std::string> failure() const;
  void add_silence(SilentStretch stretch);
  std::vector<SilentStretch> silences() const;

 private:
  mutable std::mutex m_;
  bool opened_ = false;
  std::optional<std::string> failure_;
  std::vector<SilentStretch> silences_;
};

struct CaptureThread {
  std::shared_ptr<StopChannel> stop_sender;
  std::thread thread;
  std::shared_future<void> finished;  // ready when the thread body has returned
  std::shared_ptr<StreamStatus> status;

  CaptureThread() = default;
  CaptureThread(CaptureThread&&) = default;
  CaptureThread& operator=(CaptureThread&&) = default;
  // A capture dropped while its thread runs signals and awaits that thread.
  ~CaptureThread();
};

struct DualRecorderState {
  std::optional<CaptureThread> mic_capture;
  std::optional<CaptureThread> loopback_capture;
  std::filesystem::path mic_path;
  std::filesystem::path loopback_path;
  std::shared_ptr<std::atomic<bool>> recording_flag;
  std::shared_ptr<WriterSlot> mic_writer;
  std::shared_ptr<WriterSlot> loopback_writer;
};

// The files of a finished recording; a file whose stream never opened holds only its header
// and is left out. `write_error` says which files the disk did not take in full, and why.
struct RecordingFiles {
  std::optional<std::filesystem::path> mic;
  std::optional<std::filesystem::path> loopback;
  std::optional<std::string> write_error = std::nullopt;
  std::vector<SilentStretch> silent_stretches = {};
  bool operator==(const RecordingFiles&) const = default;
};

// How a capture ended: both paths, for each stream that never opened, why, for each file
// that could not be written in full, the system's text of its first failed write, and the
// silent stretches of both files in the order they began.
struct StoppedCapture {
  std::filesystem::path mic_path;
  std::filesystem::path loopback_path;
  std::optional<std::string> mic_failure;
  std::optional<std::string> loopback_failure;
  std::optional<std::string> mic_write_error;
  std::optional<std::string> loopback_write_error;
  std::vector<SilentStretch> silent_stretches;
};

// Where the two files of a recording at `output_path` go, and the stem they are named by.
struct CaptureTarget {
  std::filesystem::path folder;  // empty: the current directory
  std::string stem;
};
CaptureTarget capture_target(const std::filesystem::path& output_path);

// Opens both default devices, creates both files, starts both capture threads and emits
// "dual-audio-recording-started". The threads tell `app` of each device change while it lives.
[[nodiscard]] std::expected<DualRecorderState, std::string> start_dual_recording(
    std::shared_ptr<platform::AudioCapture> capture, const std::filesystem::path& output_path,
    const std::shared_ptr<base::EventSink>& app);

// Clears the recording flag, signals and awaits both threads, finalises both files. Without a
// deadline the waits are unbounded; past a deadline a thread still running is left behind and
// the files are finalised all the same.
StoppedCapture stop_capture_streams(
    DualRecorderState state,
    std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt);

}  // namespace quorvel::audio
