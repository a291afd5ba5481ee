#include "app/audio_upload_commands.hpp"

#include <string_view>
#include <system_error>

#include "audio/recorder.hpp"
#include "auth/auth_state.hpp"
#include "base/console.hpp"
#include "base/helpers.hpp"
#include "base/log.hpp"
#include "base/recording_parts.hpp"
#include "base/runtime.hpp"
#include "base/take_journal.hpp"
#include "cloud/upload.hpp"
#include "cloud/upload_commands.hpp"
#include "platform/files.hpp"
#include "video/media_recorder.hpp"

namespace quorvel::app {
using namespace quorvel::base;
namespace {

constexpr std::string_view kTarget = "meeting_core";

// The stop answers the system-sound file; when only that stream failed, it holds just its
// header while the microphone's file holds the meeting, and that is the one to upload.
std::filesystem::path file_holding_audio(const std::filesystem::path& stopped,
                                         const std::optional<audio::RecordingFiles>& pair) {
  if (pair && !pair->loopback && pair->mic) return *pair->mic;
  return stopped;
}

// "{stem}_mixed.wav" beside "{stem}_loopback.wav".
std::filesystem::path mixed_file_beside(const std::filesystem::path& loopback) {
  constexpr std::string_view kLoopbackEnd = "_loopback.wav";
  std::string stem = loopback.filename().native();
  if (stem.ends_with(kLoopbackEnd)) {
    stem.resize(stem.size() - kLoopbackEnd.size());
  } else {
    stem = loopback.stem().native();
  }
  return loopback.parent_path() / (stem + "_mixed.wav");
}

// Makes `target` with `make`, FFmpeg writing into a name taken here first ("File exists" when
// it is taken already), so an earlier file is never replaced; a taken name left empty by a
// failed run is given up again.
template <typename Make>
[[nodiscard]] std::expected<void, std::string> make_new_file(const std::filesystem::path& target,
                                                             Make&& make) {
  if (auto reserved = platform::create_empty_file(target); !reserved) {
    return std::unexpected(reserved.error().message());
  }
  auto made = video::fill_reserved_file(target, std::forward<Make>(make));
  if (!made) return std::unexpected(made.error());
  return {};
}

// One stream's recording as one file: its first file while it has no further parts, else all
// its parts joined into "{name}_joined.wav" beside it. Where the join fails, the first part goes
// and the log says so; the parts stay where they are.
std::filesystem::path whole_recording(const std::filesystem::path& first) {
  if (base::recording_parts(first).size() < 2) return first;
  const std::filesystem::path joined =
      first.parent_path() / (first.stem().native() + "_joined.wav");
  const std::string shown = base::path_text(joined);
  auto made = make_new_file(joined, [&] { return video::join_recording_parts(first, joined); });
  if (!made) {
    logging::error(kTarget, "joining the recording's parts failed; uploading its first part only",
                   {{"path", shown}, {"error", made.error()}});
    return first;
  }
  logging::info(kTarget, "joined the recording's parts", {{"path", shown}});
  return joined;
}

// The meeting needs both voices: the microphone's (the user) and the system sound's (the
// others), mixed into one file kept beside the two. Where a stream failed, the file holding
// sound goes alone; where the mix fails, the system sound goes as before. Either way every part
// of a recording that ran past a file's size limit goes with it.
std::filesystem::path file_to_upload(const std::filesystem::path& stopped,
                                     const std::optional<audio::RecordingFiles>& pair) {
  if (!pair || !pair->mic || !pair->loopback) {
    return whole_recording(file_holding_audio(stopped, pair));
  }
  const std::filesystem::path mixed = mixed_file_beside(*pair->loopback);
  const std::string shown = base::path_text(mixed);
  auto made = make_new_file(
      mixed, [&] { return video::mix_audio_tracks(*pair->mic, *pair->loopback, mixed); });
  if (!made) {
    logging::warn(kTarget, "audio mix failed; uploading the system sound only",
                  {{"path", shown}, {"error", made.error()}});
    return whole_recording(stopped);
  }
  logging::info(kTarget, "mixed the microphone and the system sound", {{"path", shown}});
  return mixed;
}

struct StoppedRecording {
  std::filesystem::path stopped;
  std::optional<audio::RecordingFiles> pair;
};

[[nodiscard]] CommandOutcome stop_and_upload_system_audio_recording(Invocation& inv) {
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

  if (!platform::file_facts(stopped)) {
    return std::unexpected("Recorded file does not exist: " + local_text);
  }
  const bool storing = allow_storage.value_or(false);
  const bool summarizing =
      allow_summarize.value_or(false) && summarize_url && !base::is_blank(*summarize_url);
  if (storing || summarizing) {
    hand_off_audio(inv.app, stopped, pair,
                   {storage_url, file_name, storing, summarizing ? *summarize_url : std::string()},
                   auth);
  } else {
    // Uploads are off: the stop kept the take where it is, as asked.
    base::note_take_handed(*inv.app, pair && pair->loopback ? *pair->loopback : stopped);
  }
  base::say("\u2705 Recording stopped. Upload running in background.");
  return audio::write_stop_result_json(audio::make_stop_result(stopped, summarizing, pair));
}

constexpr CommandEntry kCommands[] = {
    {"stop_and_upload_system_audio_recording", stop_and_upload_system_audio_recording},
};

}  // namespace

void hand_off_audio(const base::EventSinkPtr& app, const std::filesystem::path& stopped,
                    const std::optional<audio::RecordingFiles>& pair, AudioHandOff to,
                    std::shared_ptr<auth::SharedAuthState> auth) {
  base::note_take_handed(*app, pair && pair->loopback ? *pair->loopback : stopped);
  // The mix runs here, in the background, so the caller still answers at once.
  runtime::spawn_detached([app, stopped, pair, to = std::move(to), auth = std::move(auth)] {
    const std::filesystem::path uploaded = file_to_upload(stopped, pair);
    if (to.storing) {
      runtime::spawn_detached(
          [app, path = uploaded.native(), storage_url = to.storage_url,
           remote_name = cloud::remote_name_for(uploaded.native(), to.file_name),
           auth] { cloud::background_audio_upload(app, path, storage_url, remote_name, auth); });
    }
    if (!to.summarize_url.empty()) {
      cloud::background_summarize_upload(app, uploaded.native(), to.summarize_url, auth);
    }
  });
}

CommandTable audio_upload_commands() noexcept {
  return kCommands;
}

}  // namespace quorvel::app
