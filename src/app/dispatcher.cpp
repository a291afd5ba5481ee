/*
 * Maps a command name to its number and runs the matching body on the worker pool. An index built
 * at compile time groups the names by length, so a lookup compares only names as long as the one
 * asked for. dispatch_command does the match on the caller's thread and moves the call into a
 * task; run_command then finds the body in the shared table and settles the responder, unless the
 * body has undertaken to answer later.
 */
#include "app/dispatcher.hpp"

#include <cstring>
#include <utility>

#include "base/panic.hpp"
#include "base/runtime.hpp"

namespace quorvel::app {
using namespace quorvel::base;
namespace {

// The position of a name is its CommandId value: command_name indexes by it and match_command
// casts the position back. A name moved here without its enumerator would run another command's
// body.
constexpr std::array<std::string_view, kCommandCount> kNames = {
    "clear_audio_device_cache",
    "find_system_audio_device",
    "get_audio_devices",
    "set_preferred_audio_device",
    "generate_recording_filename",
    "get_default_recording_path",
    "get_default_recordings_directory",
    "prepare_recording_path",
    "complete_reset_audio_recorder",
    "force_cleanup_audio_streams",
    "get_audio_level",
    "get_audio_recorder_state",
    "get_max_audio_level",
    "get_samples_processed",
    "is_system_audio_recording",
    "pause_system_audio_recording",
    "reset_recording_counters",
    "resume_system_audio_recording",
    "start_system_audio_recording",
    "stop_system_audio_recording",
    "clear_auth_tokens",
    "get_auth_headers",
    "get_auth_status",
    "get_auth_tokens_command",
    "refresh_auth_and_get_headers",
    "update_auth_tokens",
    "stop_and_upload_system_audio_recording",
    "upload_to_summarize_api",
    "append_video_chunks",
    "check_screen_recording_permission_async",
    "combine_audio_video",
    "combine_audio_video_and_upload",
    "combine_dual_audio_video_and_upload",
    "finalize_video_recording_save",
    "get_available_audio_devices",
    "init_video_recording_save",
    "is_native_video_recording",
    "open_windows_privacy_settings",
    "save_video_file_with_dialog",
    "save_video_recording",
    "start_native_screen_audio_recording",
    "stop_and_upload_native_screen_audio_recording",
    "stop_native_screen_audio_recording",
    "get_caption_text",
    "get_live_caption_debug_info",
    "is_live_captioning_active",
    "start_live_captioning",
    "stop_live_captioning",
    "toggle_captions",
};

constexpr std::size_t kMinLength = 15;
constexpr std::size_t kMaxLength = 45;

// Commands grouped by name length: kByLength[kStart[n] .. kStart[n + 1]) have length n.
struct LengthIndex {
  std::array<unsigned char, kCommandCount> ids{};
  // Two places more than the longest length, so that names of 45 bytes also find their end, at
  // start[46].
  std::array<unsigned char, kMaxLength + 2> start{};
};

// Takes the lengths in rising order and notes where each begins. Three names have 15 bytes, at
// positions 10, 22 and 48, so ids begins 10, 22, 48 and start[16] is 3. Positions are kept in one
// byte, which limits the number of commands.
constexpr LengthIndex build_index() {
  LengthIndex index;
  std::size_t next = 0;
  for (std::size_t len = 0; len <= kMaxLength; ++len) {
    index.start[len] = static_cast<unsigned char>(next);
    for (std::size_t i = 0; i < kCommandCount; ++i) {
      if (kNames[i].size() == len) index.ids[next++] = static_cast<unsigned char>(i);
    }
  }
  index.start[kMaxLength + 1] = static_cast<unsigned char>(next);
  return index;
}

constexpr LengthIndex kIndex = build_index();
static_assert(kIndex.start[kMaxLength + 1] == kCommandCount, "every name lies within 15..45");
// It also catches a name forgotten in kNames: the array would end in an empty view of length 0,
// which is counted before length 15.
static_assert(kIndex.start[kMinLength] == 0, "no name is shorter than 15 bytes");

}  // namespace

std::string_view command_name(CommandId id) noexcept {
  return kNames[static_cast<std::size_t>(id)];
}

std::optional<CommandId> match_command(std::string_view name) noexcept {
  const std::size_t len = name.size();
  // Besides turning most strangers away early, the bound keeps len + 1 inside `start`.
  if (len < kMinLength || len > kMaxLength) return std::nullopt;
  for (std::size_t k = kIndex.start[len]; k < kIndex.start[len + 1]; ++k) {
    const auto id = kIndex.ids[k];
    // Comparing len bytes is enough because every name in the group has exactly that length.
    // "get_auth_status" differs from the first of its group, position 10, and matches the second,
    // 22.
    if (std::memcmp(kNames[id].data(), name.data(), len) == 0) return static_cast<CommandId>(id);
  }
  return std::nullopt;
}

CommandTable& command_table() {
  static CommandTable table;
  return table;
}

std::string internal_error_text(std::string_view command) {
  return "Command " + std::string(command) + " failed with an internal error";
}

void run_command(CommandId id, Call& call) {
  const std::string_view name = command_name(id);
  CommandOutcome outcome;
  try {
    // A command may be known by name and still have no body; the caller then gets a rejection that
    // says so.
    if (CommandBody body = command_table().body(id)) {
      Invocation invocation{name, call.args, call.app, call.responder};
      outcome = body(invocation);
      // The body has taken over the answer, so settling the responder here would answer the call
      // twice.
      if (invocation.answered_later) return;
    } else {
      outcome = std::unexpected(std::string(name) + " is not available in this build");
    }
  } catch (...) {
    // What was thrown goes to the hook alone; the caller is told only the fixed text. Catching
    // everything also keeps the exception from leaving the task.
    run_panic_hook(panic_info_from(std::current_exception()));
    outcome = std::unexpected(internal_error_text(name));
  }
  if (outcome) {
    call.responder->resolve(std::move(*outcome));
  } else {
    call.responder->reject(std::move(outcome).error());
  }
}

bool dispatch_command(Call& call) {
  const auto id = match_command(call.name);
  if (!id) return false;
  // The call is moved only after a match, so on false the caller still holds it whole and can
  // reject it. After true it must not be used again.
  runtime::spawn([id = *id, owned = std::move(call)]() mutable { run_command(id, owned); });
  return true;
}

}  // namespace quorvel::app
