/*
 * Binds the media command names to handlers that read named arguments from the invocation, call
 * the matching video function and turn its result into the command's answer. Seven handlers do the
 * work before they return, and their return value is the answer. The two dialog commands and the
 * download instead take a responder from answer_later(), which resolves or rejects once the
 * outcome is known. The handlers keep no state between calls; what links one call to the next,
 * such as the file name of a chunked save, comes in as an argument.
 */
#include "video/media_commands.hpp"

#include <mutex>

#include "base/runtime.hpp"
#include "base/state.hpp"
#include "platform/dialog.hpp"
#include "video/media_download.hpp"
#include "video/media_recorder.hpp"
#include "video/media_save.hpp"
#include "video/media_upload.hpp"

namespace quorvel::video {
using namespace quorvel::base;
namespace {

using video::ByteArray;

// Shared by the commands whose result is one string. It goes out as a JSON string, so quotes and
// backslashes, as in a Windows path, are escaped; an error is passed on unchanged.
[[nodiscard]] CommandOutcome text_answer(std::expected<std::string, std::string> result) {
  if (!result) return std::unexpected(std::move(result).error());
  return to_json_text(Json(*result));
}

[[nodiscard]] CommandOutcome init_video_recording_save(Invocation& inv) {
  auto reader = inv.reader();
  QV_TRY(auto filename, reader.required<std::string>("filename"));
  auto target = video::init_video_recording_save(filename);
  if (!target) return std::unexpected(std::move(target).error());
  return to_json_text(video::to_json(*target));
}

// Each call carries its file name, its batch number and the number of batches, so the handler
// itself needs no memory of earlier batches.
[[nodiscard]] CommandOutcome append_video_chunks(Invocation& inv) {
  auto reader = inv.reader();
  QV_TRY(auto filename, reader.required<std::string>("filename"));
  QV_TRY(auto chunks, reader.required<std::vector<ByteArray>>("chunks"));
  QV_TRY(auto batch_index, reader.required<std::uint32_t>("batchIndex"));
  QV_TRY(auto total_batches, reader.required<std::uint32_t>("totalBatches"));
  return null_answer(video::append_video_chunks(filename, chunks, batch_index, total_batches));
}

[[nodiscard]] CommandOutcome finalize_video_recording_save(Invocation& inv) {
  auto reader = inv.reader();
  QV_TRY(auto filename, reader.required<std::string>("filename"));
  return text_answer(video::finalize_video_recording_save(filename));
}

// Takes the whole recording in one call: despite its name, chunks is a single byte array here, not
// the list of arrays that append_video_chunks reads.
[[nodiscard]] CommandOutcome save_video_recording(Invocation& inv) {
  auto reader = inv.reader();
  QV_TRY(auto chunks, reader.required<ByteArray>("chunks"));
  QV_TRY(auto filename, reader.required<std::string>("filename"));
  return text_answer(video::save_video_recording(chunks, filename));
}

[[nodiscard]] CommandOutcome save_video_file_with_dialog(Invocation& inv) {
  auto reader = inv.reader();
  QV_TRY(auto default_file_name, reader.required<std::string>("defaultFileName"));
  // Moved into the save below rather than copied, as a recording can be large.
  QV_TRY(auto data, reader.required<ByteArray>("data"));
  auto dialogs = inv.app->states().try_get<platform::DialogService>();
  // The user may take their time: the answer comes from the dialog's outcome, not this worker.
  video::save_video_file_with_dialog(
      *inv.app, dialogs.get(), default_file_name, std::move(data),
      [responder = inv.answer_later()](std::expected<void, std::string> saved) {
        if (saved) {
          // A save has no value to report, so success resolves with null.
          responder->resolve(json_null());
        } else {
          responder->reject(std::move(saved).error());
        }
      });
  // Not the answer the page gets: the responder captured above gives that.
  return json_null();
}

// First half of a download. The path chosen here is remembered by choose_video_download_path, and
// download_video_to_path accepts only a remembered one.
[[nodiscard]] CommandOutcome choose_video_download_path(Invocation& inv) {
  auto reader = inv.reader();
  QV_TRY(auto default_file_name, reader.required<std::string>("defaultFileName"));
  // When the argument is left out, the dialog's filter is called "Video".
  QV_TRY(auto filter_name, reader.optional<std::string>("filterName"));
  QV_TRY(auto url, reader.required<std::string>("url"));
  auto dialogs = inv.app->states().try_get<platform::DialogService>();
  // As the save above: the dialog's outcome answers, no worker waits for the user.
  video::choose_video_download_path(
      inv.app, dialogs.get(), default_file_name, filter_name.value_or("Video"), url,
      [responder =
           inv.answer_later()](std::expected<std::optional<std::string>, std::string> chosen) {
        // Two layers are unwrapped: the expected holds a failure, and the optional inside it is
        // empty when the user cancelled. A failure rejects, a chosen path resolves as a JSON
        // string, and a cancelled dialog resolves with null, so the page can tell cancelling from
        // an error.
        if (!chosen) {
          responder->reject(std::move(chosen).error());
        } else if (*chosen) {
          responder->resolve(to_json_text(Json(**chosen)));
        } else {
          responder->resolve(json_null());
        }
      });
  return json_null();
}

// The path must come from choose_video_download_path in this run. Each choice is good for one
// attempt and is used up even when the download then fails, so a retry needs the dialog again.
[[nodiscard]] CommandOutcome download_video_to_path(Invocation& inv) {
  auto reader = inv.reader();
  QV_TRY(auto url, reader.required<std::string>("url"));
  QV_TRY(auto file_path, reader.required<std::string>("filePath"));
  // A video takes minutes: on a thread of its own, not a pool worker.
  runtime::spawn_detached([app = inv.app, responder = inv.answer_later(), url = std::move(url),
                           file_path = std::move(file_path)] {
    // The closure owns app, url and file_path, because inv is only a reference and the handler
    // returns long before the download ends.
    auto written = video::download_video_to_path(*app, url, file_path);
    if (written) {
      // On success this is the path just as the page passed it, not the resolved spelling the file
      // was written under.
      responder->resolve(to_json_text(Json(*written)));
    } else {
      responder->reject(std::move(written).error());
    }
  });
  return json_null();
}

// Runs the combine to its end on the calling thread and uploads nothing.
[[nodiscard]] CommandOutcome combine_audio_video(Invocation& inv) {
  auto reader = inv.reader();
  QV_TRY(auto video, reader.required<std::string>("videoPath"));
  QV_TRY(auto audio, reader.required<std::string>("audioPath"));
  QV_TRY(auto output, reader.required<std::string>("outputFilename"));
  return text_answer(video::combine_audio_video_body(video, audio, output));
}

// Only the storage address is required; without a summarize address the body receives an empty
// optional.
[[nodiscard]] CommandOutcome combine_audio_video_and_upload(Invocation& inv) {
  auto reader = inv.reader();
  QV_TRY(auto video, reader.required<std::string>("videoPath"));
  QV_TRY(auto audio, reader.required<std::string>("audioPath"));
  QV_TRY(auto output, reader.required<std::string>("outputFilename"));
  QV_TRY(auto storage, reader.required<std::string>("storageApiBaseUrl"));
  QV_TRY(auto summarize, reader.optional<std::string>("summarizeApiBaseUrl"));
  auto auth = inv.state<auth::SharedAuthState>();
  auto result = video::combine_audio_video_and_upload_body(inv.app, video, audio, output, storage,
                                                           summarize, auth);
  if (!result) return std::unexpected(std::move(result).error());
  return video::write_combine_result_json(*result);
}

// Gathers the arguments in one request. The microphone, loopback and fallback sound paths are each
// optional, and a call with none of them still reaches the body, which has to decide what to do.
[[nodiscard]] CommandOutcome combine_dual_audio_video_and_upload(Invocation& inv) {
  auto reader = inv.reader();
  video::DualCombineRequest request;
  QV_TRY(request.video_path, reader.required<std::string>("videoPath"));
  QV_TRY(request.mic_path, reader.optional<std::string>("micPath"));
  QV_TRY(request.loopback_path, reader.optional<std::string>("loopbackPath"));
  QV_TRY(request.fallback_audio_path, reader.optional<std::string>("fallbackAudioPath"));
  QV_TRY(request.output_filename, reader.required<std::string>("outputFilename"));
  QV_TRY(request.storage_api_base_url, reader.required<std::string>("storageApiBaseUrl"));
  QV_TRY(request.summarize_api_base_url, reader.optional<std::string>("summarizeApiBaseUrl"));
  auto auth = inv.state<auth::SharedAuthState>();
  auto result = video::combine_dual_audio_video_and_upload_body(request, auth, inv.app);
  if (!result) return std::unexpected(std::move(result).error());
  // The same writer as in the single-audio command, so the page reads one result shape from both.
  return video::write_combine_result_json(*result);
}

// The strings are the names callers use, so renaming one breaks them even if the function keeps
// its name. A new handler cannot be reached until it has an entry here.
constexpr CommandEntry kCommands[] = {
    {"init_video_recording_save", init_video_recording_save},
    {"append_video_chunks", append_video_chunks},
    {"finalize_video_recording_save", finalize_video_recording_save},
    {"save_video_recording", save_video_recording},
    {"save_video_file_with_dialog", save_video_file_with_dialog},
    {"choose_video_download_path", choose_video_download_path},
    {"download_video_to_path", download_video_to_path},
    {"combine_audio_video", combine_audio_video},
    {"combine_audio_video_and_upload", combine_audio_video_and_upload},
    {"combine_dual_audio_video_and_upload", combine_dual_audio_video_and_upload},
};

}  // namespace

// kCommands has static storage, so a table that refers to it stays valid for the whole run.
CommandTable media_commands() noexcept {
  return kCommands;
}

}  // namespace quorvel::video
