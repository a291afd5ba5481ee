#include "app/audio_upload_commands.hpp"

#include <sys/stat.h>

#include "audio/recorder.hpp"
#include "auth/auth_state.hpp"
#include "base/console.hpp"
#include "base/helpers.hpp"
#include "base/log.hpp"
#include "base/runtime.hpp"
#include "cloud/upload.hpp"
#include "cloud/upload_commands.hpp"

namespace quorvel::app {
using namespace quorvel::base;
namespace {

// The stop answers the system-sound file; when only that stream failed, it holds just its
// header while the microphone's file holds the meeting, and that is the one to upload.
std::filesystem::path file_holding_audio(const std::filesystem::path& stopped,
                                         const std::optional<audio::RecordingFiles>& pair) {
  if (pair && !pair->loopback && pair->mic) return *pair->mic;
  return stopped;
}

struct StoppedRecording {
  std::filesystem::path stopped;
  std::optional<audio::RecordingFiles> pair;
};

CommandOutcome stop_and_upload_system_audio_recording(Invocation& inv) {
  auto reader = inv.reader();
  QV_TRY(auto storage_url, reader.required<std::string>("storageApiBaseUrl"));
  QV_TRY(auto file_name, reader.optional<std::string>("fileName"));
  QV_TRY(auto summarize_url, reader.optional<std::string>("summarizeApiBaseUrl"));
  QV_TRY(auto allow_summarize, reader.optional<bool>("allowSummarize"));
  QV_TRY(auto allow_storage, reader.optional<bool>("allowUploadToStorage"));
  auto auth = inv.state<auth::SharedAuthState>();

  if (base::is_blank(storage_url)) {
    return std::unexpected(std::string("storage_api_base_url is required"));
  }
  base::say(
      "stop_and_upload_system_audio_recording called with: storage_url='" + storage_url +
      "', file_name=" + (file_name ? "Some(" + logging::debug_text(*file_name) + ")" : "None") +
      ", summarize_url=" + (summarize_url ? "Some(\"provided\")" : "None"));

  // The files are read under the same lock as the stop, so they are this recording's.
  auto stop = with_locked<audio::AudioRecorder>(
      inv, [](audio::AudioRecorder& r) -> std::expected<StoppedRecording, std::string> {
        auto stopped = r.stop_recording();
        if (!stopped) return std::unexpected(stopped.error());
        return StoppedRecording{std::move(*stopped), r.last_dual_paths()};
      });
  if (!stop) return std::unexpected(stop.error());
  const auto& [stopped, pair] = *stop;
  const std::string local_text = base::path_text(stopped);
  base::say("Recording stopped successfully. File saved to: " + local_text);

  struct stat st {};
  if (::stat(stopped.c_str(), &st) != 0) {
    return std::unexpected("Recorded file does not exist: " + local_text);
  }
  const std::filesystem::path uploaded = file_holding_audio(stopped, pair);
  const std::string remote_name = cloud::remote_name_for(uploaded.native(), file_name);

  if (allow_storage.value_or(false)) {
    runtime::spawn_detached(
        [app = inv.app, path = uploaded.native(), storage_url, remote_name, auth] {
          cloud::background_audio_upload(app, path, storage_url, remote_name, auth);
        });
  }
  bool summarizing = false;
  if (allow_summarize.value_or(false) && summarize_url && !base::is_blank(*summarize_url)) {
    summarizing = true;
    runtime::spawn_detached([app = inv.app, path = uploaded.native(), url = *summarize_url, auth] {
      cloud::background_summarize_upload(app, path, url, auth);
    });
  }
  base::say("\u2705 Recording stopped. Upload running in background.");
  return audio::write_stop_result_json(audio::make_stop_result(stopped, summarizing, pair));
}

constexpr CommandEntry kCommands[] = {
    {"stop_and_upload_system_audio_recording", stop_and_upload_system_audio_recording},
};

}  // namespace

CommandTable audio_upload_commands() noexcept {
  return kCommands;
}

}  // namespace quorvel::app
