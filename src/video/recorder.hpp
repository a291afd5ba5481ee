#pragma once
// The native screen recorder: an FFmpeg child process capturing the X11 display with the
// sound of a PulseAudio source into an MP4 file, with a watchdog that warns when the file
// stops growing, and a waiter that notices when FFmpeg ends by itself.
#include <atomic>
#include <chrono>
#include <expected>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "base/event_sink.hpp"
#include "platform/process.hpp"
#include "video/screen_capture_args.hpp"

namespace quorvel::video {

// How long each stage of ending FFmpeg may take before the next, stronger request: "q" on its
// input, SIGINT, SIGTERM (each lets FFmpeg write the end of the file), then SIGKILL.
struct StopBudget {
  std::chrono::milliseconds after_quit_key{500};
  // FFmpeg takes one SIGINT like "q"; a second signal interrupts its writing, so the first one
  // gets time to write the end of the file.
  std::chrono::milliseconds after_interrupt{5000};
  std::chrono::milliseconds after_terminate{2000};
};

// Asks FFmpeg to end, each request stronger than the last, until it has; every FFmpeg run that
// is cut short ends this way.
void end_ffmpeg(platform::Subprocess& child, const StopBudget& budget);

class VideoRecorder {
 public:
  // A recorder holding no capture and not recording. Registers the exit hook that ends a
  // running capture cleanly when the program quits.
  static VideoRecorder create();

  // Answers at once, also while a start or a stop of another thread is under way. False from
  // the moment FFmpeg ended by itself (killed, crashed, disk full): the page is told then
  // (kScreenRecordingEndedEvent), and the stop still collects that take.
  bool is_recording() const;

  // On the locked recorder. Fails with the system's texts; afterwards the recorder is either
  // recording or idle with no child left running. `app` finds FFmpeg and hears of a capture
  // that ends by itself.
  [[nodiscard]] std::expected<void, std::string> start_screen_recording(
      std::string_view output_path, const video::VideoRecordingOptions& options,
      const base::EventSinkPtr& app);

  // On the locked recorder: the finished file's path, also of a take whose FFmpeg ended by
  // itself when its file plays. Always leaves the recorder idle with the child ended.
  [[nodiscard]] std::expected<std::filesystem::path, std::string> stop_screen_recording();

  // For tests: the watchdog's period and the stop stages.
  void set_timing(std::chrono::milliseconds watchdog_period, StopBudget budget);

 private:
  struct Capture;
  struct Shared;

  VideoRecorder();
  std::shared_ptr<Shared> shared_;
};

// The requested path with its extension made ".mp4" ("mp4" in any case is kept).
std::filesystem::path with_mp4_extension(const std::filesystem::path& requested);

// Creates the recording file, new and empty, without following a link: at the path itself, or
// with "-2", "-3", ... before the extension when a file of that name exists (nothing is
// overwritten). Answers the path created.
[[nodiscard]] std::expected<std::filesystem::path, std::string> reserve_recording_file(
    const std::filesystem::path& path);

// Sent to the page when FFmpeg ends by itself while recording: {"path": the take,
// "message": ended_by_itself_text}.
inline constexpr std::string_view kScreenRecordingEndedEvent = "screen-recording-ended";

// "FFmpeg ended by itself with status ..." (the status as the start's texts write it).
std::string ended_by_itself_text(const platform::ProcessExit& exit);

// The text a stop fails with when FFmpeg, stopped by force, left a file that holds no stream.
std::string damaged_recording_text(const std::filesystem::path& path);
// The same for FFmpeg that had ended by itself before the stop.
std::string damaged_recording_text(const std::filesystem::path& path,
                                   const platform::ProcessExit& ended_by_itself);

}  // namespace quorvel::video
