#include "app/audio_upload_commands.hpp"

#include <string_view>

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

// Takes `target`'s name for a file FFmpeg writes later ("File exists" when it is taken
// already), so an earlier file is never replaced.
[[nodiscard]] std::expected<void, std::string> reserve_new_file(
    const std::filesystem::path& target) {
  if (auto reserved = platform::create_empty_file(target); !reserved) {
    return std::unexpected(reserved.error().message());
  }
  return {};
}

// Makes the reserved `target` with `make`; a name left empty by a failed run is given up again.
template <typename Make>
[[nodiscard]] std::expected<void, std::string> make_reserved_file(
    const std::filesystem::path& target, Make&& make) {
  auto made = video::fill_reserved_file(target, std::forward<Make>(make));
  if (!made) return std::unexpected(made.error());
  return {};
}

// The file the uploads send, named when the stop answers: a mix or a join has its name
// reserved then and is made into it afterwards, in the background, by `made_upload`.
struct UploadPlan {
  enum class Step { none, join, mix };
  Step step = Step::none;
  std::filesystem::path file;
  std::filesystem::path first_part = {};  // a join's
};

void log_join_failed(const std::filesystem::path& joined, const std::string& error) {
  logging::error(kTarget, "joining the recording's parts failed; uploading its first part only",
                 {{"path", base::path_text(joined)}, {"error", error}});
}

void log_mix_failed(const std::filesystem::path& mixed, const std::string& error) {
  logging::warn(kTarget, "audio mix failed; uploading the system sound only",
                {{"path", base::path_text(mixed)}, {"error", error}});
}

// One stream's recording as one file: its first file while it has no further parts, else all
// its parts joined into "{name}_joined.wav" beside it. Where that name is taken, the first part
// goes and the log says so; the parts stay where they are.
UploadPlan whole_recording_plan(const std::filesystem::path& first) {
  if (base::recording_parts(first).size() < 2) return {UploadPlan::Step::none, first};
  const std::filesystem::path joined =
      first.parent_path() / (first.stem().native() + "_joined.wav");
  if (auto reserved = reserve_new_file(joined); !reserved) {
    log_join_failed(joined, reserved.error());
    return {UploadPlan::Step::none, first};
  }
  return {UploadPlan::Step::join, joined, first};
}

// The meeting needs both voices: the microphone's (the user) and the system sound's (the
// others), mixed into one file kept beside the two. Where a stream failed, the file holding
// sound goes alone; where the mix's name is taken, the system sound goes as before. Either way
// every part of a recording that ran past a file's size limit goes with it.
UploadPlan upload_plan(const std::filesystem::path& stopped,
                       const std::optional<audio::RecordingFiles>& pair) {
  if (!pair || !pair->mic || !pair->loopback) {
    return whole_recording_plan(file_holding_audio(stopped, pair));
  }
  const std::filesystem::path mixed = mixed_file_beside(*pair->loopback);
  if (auto reserved = reserve_new_file(mixed); !reserved) {
    log_mix_failed(mixed, reserved.error());
    return whole_recording_plan(stopped);
  }
  return {UploadPlan::Step::mix, mixed};
}

// Makes the planned file and answers the one to upload: the planned one, or where FFmpeg
// failed, the first part (a join) or the system sound's recording (a mix).
std::filesystem::path made_upload(const UploadPlan& plan, const std::filesystem::path& stopped,
                                  const std::optional<audio::RecordingFiles>& pair) {
  const std::string shown = base::path_text(plan.file);
  switch (plan.step) {
    case UploadPlan::Step::none:
      return plan.file;
    case UploadPlan::Step::join: {
      auto made = make_reserved_file(
          plan.file, [&] { return video::join_recording_parts(plan.first_part, plan.file); });
      if (!made) {
        log_join_failed(plan.file, made.error());
        return plan.first_part;
      }
      logging::info(kTarget, "joined the recording's parts", {{"path", shown}});
      return plan.file;
    }
    case UploadPlan::Step::mix: {
      auto made = make_reserved_file(plan.file, [&] {
        return video::mix_audio_tracks(*pair->mic, *pair->loopback, plan.file);
      });
      if (!made) {
        log_mix_failed(plan.file, made.error());
        return made_upload(whole_recording_plan(stopped), stopped, pair);
      }
      logging::info(kTarget, "mixed the microphone and the system sound", {{"path", shown}});
      return plan.file;
    }
  }
  return plan.file;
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
  std::optional<std::filesystem::path> uploading;
  if (storing || summarizing) {
    uploading = hand_off_audio(
        inv.app, stopped, pair,
        {storage_url, file_name, storing, summarizing ? *summarize_url : std::string()}, auth);
  } else {
    // Uploads are off: the stop kept the take where it is, as asked.
    base::note_take_handed(*inv.app, pair && pair->loopback ? *pair->loopback : stopped);
  }
  base::say("\u2705 Recording stopped. Upload running in background.");
  auto result = audio::make_stop_result(stopped, summarizing, pair);
  if (uploading) result.upload_file_path = base::path_text(*uploading);
  return audio::write_stop_result_json(result);
}

constexpr CommandEntry kCommands[] = {
    {"stop_and_upload_system_audio_recording", stop_and_upload_system_audio_recording},
};

}  // namespace

std::filesystem::path hand_off_audio(const base::EventSinkPtr& app,
                                     const std::filesystem::path& stopped,
                                     const std::optional<audio::RecordingFiles>& pair,
                                     AudioHandOff to, std::shared_ptr<auth::SharedAuthState> auth) {
  base::note_take_handed(*app, pair && pair->loopback ? *pair->loopback : stopped);
  // Only names are taken here; the mix runs in the background, so the caller answers at once.
  UploadPlan plan = upload_plan(stopped, pair);
  std::filesystem::path planned = plan.file;
  runtime::spawn_detached([app, stopped, pair, plan = std::move(plan), to = std::move(to),
                           auth = std::move(auth)] {
    const std::filesystem::path uploaded = made_upload(plan, stopped, pair);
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
  return planned;
}

CommandTable audio_upload_commands() noexcept {
  return kCommands;
}

}  // namespace quorvel::app
