#pragma once
// The recording's video downloaded to a file the user picks: the save dialog first, then the
// media streamed from its address straight to disk, never held in memory as a whole.
#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/event_sink.hpp"
#include "platform/dialog.hpp"

namespace quorvel::video {

// {"filePath": the path as the page gave it, "receivedBytes": n, "totalBytes": n or null when
// the answer announced no length}: at the first bytes, then at most every 100 ms, and once at
// the end with every byte counted.
inline constexpr std::string_view kVideoDownloadProgressEvent = "video-download-progress";
// The proposed name when the page's name leaves nothing usable.
inline constexpr std::string_view kDefaultDownloadName = "recording";

// The extension of the file a media address serves, from the address's own name: the last
// extension of its path, lower-cased, when it is a kind of media the recordings come in (mp4,
// m4a, webm, mp3, wav, mpeg); "mp4" otherwise.
std::string served_extension(std::string_view url);

// The name the save dialog proposes: `name` made safe (safe_file_name), a media extension it
// ends in (a recording named after its file) replaced by `extension`, else `extension` added.
std::string download_file_name(std::string_view name, std::string_view extension);

// Answers the path chosen in the save dialog, or nothing when the user cancelled; a refusal
// (kSaveDialogBusy, "Only .wav files are allowed", ...) as the failure.
using ChooseDone = std::function<void(std::expected<std::optional<std::string>, std::string>)>;

// Shows the save dialog for the file `url` serves, returning at once: in the user's Downloads
// folder (the home folder when there is none), proposing download_file_name of
// `default_file_name` with the served extension, under `filter_name` with that extension. The
// chosen path is remembered for one download_video_to_path of this run.
void choose_video_download_path(base::EventSinkPtr app, platform::DialogService* dialogs,
                                std::string_view default_file_name, std::string filter_name,
                                std::string_view url, ChooseDone done);

// "Not a path chosen in the save dialog: {path}"
std::string unchosen_path_text(std::string_view path);

// Downloads `url` (cloud::fetch_media) to `file_path`, which must be a path the save dialog of
// choose_video_download_path gave in this run and no download has taken yet (links of its
// folder resolved before comparing). The body goes to a new temporary file beside it, created
// without following links, renamed over the path at the end; on failure the temporary file is
// removed and a file that was at the path stays as it was. Progress on
// kVideoDownloadProgressEvent. Answers the path; blocks until the download ends.
[[nodiscard]] std::expected<std::string, std::string> download_video_to_path(
    base::EventSink& app, std::string_view url, std::string_view file_path);

}  // namespace quorvel::video
