/*
 * Answers the page's requests about the native screen recorder, each handler returning JSON text
 * or an error string. Starting and stopping go through the one VideoRecorder held in the shared
 * state, under its mutex, while the recording query reads it without that mutex. Stopping with an
 * upload first ends the take under the lock, then hands the finished file to a detached task and
 * answers at once. That task uploads a front-indexed copy when one can be made, and reports a
 * failure by an event, since the command has already answered.
 */
#include "video/recorder_commands.hpp"

#include <mutex>
#include <optional>

#include "base/console.hpp"
#include "base/helpers.hpp"
#include "base/log.hpp"
#include "base/runtime.hpp"
#include "base/take_journal.hpp"
#include "base/text.hpp"
#include "cloud/upload.hpp"
#include "cloud/upload_commands.hpp"
#include "video/media_remux.hpp"
#include "video/recorder.hpp"
#include "video/screen_check.hpp"

namespace quorvel::video {
using namespace quorvel::base;
using namespace quorvel::auth;
using namespace quorvel::cloud;
namespace {

constexpr std::string_view kTarget = "meeting_core::video::recorder";

[[nodiscard]] CommandOutcome get_available_audio_devices(Invocation& inv) {
  auto ffmpeg = video::find_recorder_ffmpeg(*inv.app);
  if (!ffmpeg) return std::unexpected("Failed to get FFmpeg path: " + ffmpeg.error());
  auto listing = video::pulse_source_listing(*ffmpeg);
  if (!listing) return std::unexpected("Failed to run ffmpeg: " + listing.error());
  return to_json_text(Json(*listing));
}

[[nodiscard]] CommandOutcome start_native_screen_audio_recording(Invocation& inv) {
  auto reader = inv.reader();
  QV_TRY(auto output_path, reader.required<std::string>("outputPath"));
  QV_TRY(auto options, reader.optional<video::VideoRecordingOptions>("options"));
  // Missing options become an empty set, in which every unset field keeps its capture default;
  // options holding only fps 15 change the frame rate and nothing else.
  return null_answer(with_locked<VideoRecorder>(inv, [&](VideoRecorder& r) {
    return r.start_screen_recording(output_path, options.value_or(video::VideoRecordingOptions{}),
                                    inv.app);
  }));
}

// A failed stop also leaves the recorder idle with its child ended, so a new start is possible
// after an error.
[[nodiscard]] CommandOutcome stop_native_screen_audio_recording(Invocation& inv) {
  auto stopped = with_locked(inv, &VideoRecorder::stop_screen_recording);
  if (!stopped) return std::unexpected(std::move(stopped).error());
  return to_json_text(Json(base::path_text(*stopped)));
}

// The flag alone, without the recorder's mutex: a start or stop may hold that for seconds.
[[nodiscard]] CommandOutcome is_native_video_recording(Invocation& inv) {
  auto recorder = inv.state<Locked<VideoRecorder>>();
  return to_json_text(Json(recorder->value.is_recording()));
}

// Answers true or an error carrying the reason; false is never an answer.
[[nodiscard]] CommandOutcome check_screen_recording_permission_async(Invocation& inv) {
  auto checked = video::check_screen_capture(*inv.app);
  if (!checked) return std::unexpected(std::move(checked).error());
  return to_json_text(Json(true));
}

[[nodiscard]] CommandOutcome open_windows_privacy_settings(Invocation&) {
  base::say("Opening the desktop's privacy settings...");
  auto opened = video::open_privacy_settings_page();
  if (!opened) return std::unexpected(std::move(opened).error());
  return to_json_text(Json(*opened));
}

// What goes to the storage: a front-indexed copy of the take, removed after the upload; the take
// itself when no copy can be made.
std::optional<UploadCopy> upload_copy_of(const std::string& take, const EventSink& app) {
  auto ffmpeg = video::find_recorder_ffmpeg(app);
  // A missing FFmpeg and a failed copy end in the same error, so the one warning below covers
  // both.
  auto copy = ffmpeg ? UploadCopy::make(*ffmpeg, take)
                     : std::expected<UploadCopy, std::string>(std::unexpect, ffmpeg.error());
  if (copy) return std::move(*copy);
  logging::warn(kTarget, "no front-indexed copy of the recording; uploading it as it is",
                {{"path", base::lossy_utf8(take)}, {"error", copy.error()}});
  return std::nullopt;
}

void background_video_upload(base::EventSinkPtr app, std::string local_path,
                             std::string storage_api_base_url, std::string remote_name,
                             std::shared_ptr<SharedAuthState> auth) {
  // Readable text for the logs and the failure event only. It is taken before local_path may be
  // changed to the copy, so both name the user's take; the upload itself uses the exact bytes of
  // the path.
  const std::string path = base::lossy_utf8(local_path);
  logging::info(kTarget, "starting background video upload", {{"path", path}});
  // Must live until the upload returns, because local_path then names the file this object owns.
  const std::optional<UploadCopy> copy = upload_copy_of(local_path, *app);
  if (copy) local_path = copy->path().native();
  auto uploaded =
      upload_to_storage_with_retry(storage_api_base_url, local_path, remote_name, *auth);
  if (uploaded) {
    logging::info(kTarget, "background video upload succeeded",
                  {{"path", path}, {"remote", *uploaded}});
  } else {
    logging::error(kTarget, "background video upload failed (recording is still saved locally)",
                   {{"path", path}, {"error", uploaded.error()}});
    emit_storage_upload_failed(app, path, uploaded.error());
  }
}

[[nodiscard]] CommandOutcome stop_and_upload_native_screen_audio_recording(Invocation& inv) {
  auto reader = inv.reader();
  QV_TRY(auto base_url, reader.required<std::string>("storageApiBaseUrl"));
  QV_TRY(auto file_name, reader.optional<std::string>("fileName"));
  // Checked before the stop, so a call with a blank address leaves the recording running.
  if (base::is_blank(base_url)) {
    return std::unexpected(std::string("storage_api_base_url is required"));
  }
  base::say("stop_and_upload_native_screen_audio_recording called with: base_url='" + base_url +
            "', file_name=" +
            (file_name ? "Some(" + logging::debug_text(*file_name) + ")" : std::string("None")));

  auto stopped = with_locked(inv, &VideoRecorder::stop_screen_recording);
  if (!stopped) return std::unexpected(std::move(stopped).error());
  const std::filesystem::path path = std::move(*stopped);
  const std::string shown = base::path_text(path);
  base::say("Video recording stopped successfully. File saved to: " + shown);
  std::error_code ec;
  // With the error code this does not throw; a check that fails counts as a missing file.
  if (!std::filesystem::exists(path, ec)) {
    return std::unexpected("Recorded file does not exist: " + shown);
  }

  // A given name that is not blank is used as it stands. Otherwise the file's own name serves:
  // with fileName " " and a take at /tmp/call-2.mp4 the remote name is call-2.mp4. A name that is
  // not valid UTF-8 gives way to the fixed one.
  std::string remote_name;
  if (file_name && !base::is_blank(*file_name)) {
    remote_name = *file_name;
  } else if (auto last = base::last_component(path.native()); last && base::is_valid_utf8(*last)) {
    remote_name = *last;
  } else {
    remote_name = "recording.mp4";
  }
  auto auth = inv.state<SharedAuthState>();
  base::note_take_handed(*inv.app, path);
  // Everything is captured by value, as the task may outlive this call and its invocation.
  runtime::spawn_detached([app = inv.app, local = path.native(), base_url, remote_name, auth] {
    background_video_upload(app, local, base_url, remote_name, auth);
  });
  logging::info(kTarget, "video recording stopped, background upload spawned");
  return to_json_text(Json(shown));
}

// The handlers have internal linkage, so other sources reach them only through this table.
constexpr CommandEntry kCommands[] = {
    {"get_available_audio_devices", get_available_audio_devices},
    {"start_native_screen_audio_recording", start_native_screen_audio_recording},
    {"stop_native_screen_audio_recording", stop_native_screen_audio_recording},
    {"is_native_video_recording", is_native_video_recording},
    {"check_screen_recording_permission_async", check_screen_recording_permission_async},
    {"open_windows_privacy_settings", open_windows_privacy_settings},
    {"stop_and_upload_native_screen_audio_recording",
     stop_and_upload_native_screen_audio_recording},
};

}  // namespace

CommandTable screen_commands() noexcept {
  return kCommands;
}

}  // namespace quorvel::video
