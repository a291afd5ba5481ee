#pragma once
// The app's own command: stopping an audio recording and handing its file to the uploads. It
// needs the audio recorder and the cloud uploads, which only the composition root sees both of.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "audio/dual_recorder.hpp"
#include "auth/auth_state.hpp"
#include "base/command.hpp"

namespace quorvel::app {

base::CommandTable audio_upload_commands() noexcept;

// Where a stopped audio take goes: the storage (under `file_name`, else its own name) when
// `storing`, the summary service when `summarize_url` is not empty.
struct AudioHandOff {
  std::string storage_url;
  std::optional<std::string> file_name;
  bool storing = false;
  std::string summarize_url;
};

// Hands the take `stopped` (the stop's file) with its two files `pair` to the uploads: strikes
// it off the journal of takes, then, in the background, mixes both voices into one file (or
// takes the one holding sound) and uploads that. Answers at once the file that goes, its name
// reserved already; only a mix that FFmpeg fails afterwards sends another (the summary's
// failure names the file that went).
[[nodiscard]] std::filesystem::path hand_off_audio(const base::EventSinkPtr& app,
                                                   const std::filesystem::path& stopped,
                                                   const std::optional<audio::RecordingFiles>& pair,
                                                   AudioHandOff to,
                                                   std::shared_ptr<auth::SharedAuthState> auth);

}  // namespace quorvel::app
