#pragma once
// The command dispatcher: exact matching of the 49 command names and the hand-over of each
// call to a task on the worker pool.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/command.hpp"

namespace quorvel::app {

enum class CommandId : unsigned char {
  // Audio recording
  clear_audio_device_cache,
  find_system_audio_device,
  get_audio_devices,
  set_preferred_audio_device,
  generate_recording_filename,
  get_default_recording_path,
  get_default_recordings_directory,
  prepare_recording_path,
  complete_reset_audio_recorder,
  force_cleanup_audio_streams,
  get_audio_level,
  get_audio_recorder_state,
  get_max_audio_level,
  get_samples_processed,
  is_system_audio_recording,
  pause_system_audio_recording,
  reset_recording_counters,
  resume_system_audio_recording,
  start_system_audio_recording,
  stop_system_audio_recording,
  // Account and cloud services
  clear_auth_tokens,
  get_auth_headers,
  get_auth_status,
  get_auth_tokens_command,
  refresh_auth_and_get_headers,
  update_auth_tokens,
  stop_and_upload_system_audio_recording,
  upload_to_summarize_api,
  // Screen recording and media assembly
  append_video_chunks,
  check_screen_recording_permission_async,
  combine_audio_video,
  combine_audio_video_and_upload,
  combine_dual_audio_video_and_upload,
  finalize_video_recording_save,
  get_available_audio_devices,
  init_video_recording_save,
  is_native_video_recording,
  open_windows_privacy_settings,
  save_video_file_with_dialog,
  save_video_recording,
  start_native_screen_audio_recording,
  stop_and_upload_native_screen_audio_recording,
  stop_native_screen_audio_recording,
  // Live-caption state
  get_caption_text,
  get_live_caption_debug_info,
  is_live_captioning_active,
  start_live_captioning,
  stop_live_captioning,
  toggle_captions,
};

inline constexpr std::size_t kCommandCount = 49;

std::string_view command_name(CommandId id) noexcept;

// Exact, case-sensitive match of a whole name; allocates nothing.
std::optional<CommandId> match_command(std::string_view name) noexcept;

// The bodies the subsystems registered. A command without a body answers that it is not
// available in this build.
class CommandTable {
 public:
  void set(CommandId id, base::CommandBody fn) { bodies_[static_cast<std::size_t>(id)] = fn; }
  base::CommandBody body(CommandId id) const { return bodies_[static_cast<std::size_t>(id)]; }

 private:
  std::array<base::CommandBody, kCommandCount> bodies_{};
};

CommandTable& command_table();

// The rejection of a command whose body threw instead of answering.
std::string internal_error_text(std::string_view command);

// Runs one matched call to its end on the calling thread: reads nothing itself, runs the body,
// turns a panic into the hook's report and the fixed rejection, and answers.
void run_command(CommandId id, base::Call& call);

// True when the name is one of the 49: the call now belongs to a task that will answer it.
// False leaves the call unanswered for the caller to reject. Never blocks.
bool dispatch_command(base::Call& call);

}  // namespace quorvel::app
