#pragma once
// The running two-file capture: a microphone thread and a loopback thread, each owning its
// capture stream and writing into its own WAV writer while the shared recording flag is set.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <expected>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "audio/wav_writer.hpp"
#include "platform/audio_capture.hpp"

namespace quorvel::base {
class EventSink;
}  // namespace quorvel::base

namespace quorvel::audio {

inline constexpr std::string_view kRecordingStartedEvent = "dual-audio-recording-started";
// Logged once per recording, at the first write to either file that fails.
inline constexpr std::string_view kWriteFailedLog =
    "audio samples could not be written; the recording goes on as far as the disk lets it";

// An unbounded channel of unit messages; a send never blocks.
class StopChannel {
 public:
  void send();
  // Waits until a message arrives.
  void wait();

 private:
  std::mutex m_;
  std::condition_variable cv_;
  std::size_t messages_ = 0;
};

// A WAV writer shared between a capture thread's callbacks and the stop.
struct WriterSlot {
  std::mutex mutex;
  std::optional<WavWriter> writer;
  std::filesystem::path path;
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

 private:
  mutable std::mutex m_;
  bool opened_ = false;
  std::optional<std::string> failure_;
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
  bool operator==(const RecordingFiles&) const = default;
};

// How a capture ended: both paths, for each stream that never opened, why, and for each file
// that could not be written in full, the system's text of its first failed write.
struct StoppedCapture {
  std::filesystem::path mic_path;
  std::filesystem::path loopback_path;
  std::optional<std::string> mic_failure;
  std::optional<std::string> loopback_failure;
  std::optional<std::string> mic_write_error;
  std::optional<std::string> loopback_write_error;
};

// Where the two files of a recording at `output_path` go, and the stem they are named by.
struct CaptureTarget {
  std::filesystem::path folder;  // empty: the current directory
  std::string stem;
};
CaptureTarget capture_target(const std::filesystem::path& output_path);

// Opens both default devices, creates both files, starts both capture threads and emits
// "dual-audio-recording-started".
[[nodiscard]] std::expected<DualRecorderState, std::string> start_dual_recording(
    std::shared_ptr<platform::AudioCapture> capture, const std::filesystem::path& output_path,
    base::EventSink& app);

// Clears the recording flag, signals and awaits both threads, finalises both files. Without a
// deadline the waits are unbounded; past a deadline a thread still running is left behind and
// the files are finalised all the same.
StoppedCapture stop_capture_streams(
    DualRecorderState state,
    std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt);

}  // namespace quorvel::audio
