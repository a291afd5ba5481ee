#pragma once
// The native screen recorder: an FFmpeg child process capturing the desktop with sound.
#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

namespace quorvel {

class VideoRecorder {
 public:
  // A recorder holding no process, no output path, no watchdog, and not recording.
  static VideoRecorder create();

  bool is_recording() const { return is_recording_; }

 private:
  VideoRecorder() = default;

  std::optional<int> ffmpeg_pid_;
  std::optional<std::filesystem::path> output_path_;
  std::shared_ptr<std::atomic<bool>> stop_flag_ = std::make_shared<std::atomic<bool>>(false);
  std::optional<std::thread> watchdog_;
  bool is_recording_ = false;
};

}  // namespace quorvel
