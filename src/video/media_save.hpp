#pragma once
// Saving the video that the web view recorded: in chunks across calls, whole in one call, or
// to a place the user picks in the save dialog.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/event_sink.hpp"
#include "base/json.hpp"
#include "platform/dialog.hpp"

namespace quorvel::video {

using ByteArray = std::vector<std::uint8_t>;

inline constexpr std::uint64_t kAdvisedChunkSize = 1048576;

// The answer of init_video_recording_save.
struct VideoSaveTarget {
  std::string path;
  std::uint64_t chunk_size = kAdvisedChunkSize;
};
base::OrderedJson to_json(const VideoSaveTarget& target);

// The chunk save of one file: init, then the batches 0, 1, 2, ... each once and in that order
// (a failed batch is tried again under its number; it left the file as it was), then finalize.
// Init refuses a file that already holds bytes; an append needs an init of this run.
[[nodiscard]] std::expected<VideoSaveTarget, std::string> init_video_recording_save(
    std::string_view filename);
[[nodiscard]] std::expected<void, std::string> append_video_chunks(
    std::string_view filename, const std::vector<ByteArray>& chunks, std::uint32_t batch_index,
    std::uint32_t total_batches);
[[nodiscard]] std::expected<std::string, std::string> finalize_video_recording_save(
    std::string_view filename);
// The whole file under its name at once, or on failure no new file at all.
[[nodiscard]] std::expected<std::string, std::string> save_video_recording(
    const ByteArray& chunks, std::string_view filename);

inline constexpr std::string_view kSaveDialogBusy = "A save dialog is already open";
inline constexpr std::string_view kSaveDialogFailed =
    "Save dialog failed before a file path was selected";

// What a save dialog asks: the proposed name (".{extension}" added when it lacks it, in any
// case), one filter `filter_name` with that extension, and the folder it opens in (none: the
// desktop's own choice).
struct SaveQuestion {
  std::string default_file_name;
  std::string filter_name;
  std::string extension;  // without the dot
  std::optional<std::filesystem::path> folder = std::nullopt;
};

// Shows the save dialog and returns at once, holding no thread while the user decides. `done`
// gets the user's choice exactly once (on the main thread), or nothing when the dialog ended
// without an answer or no dialog service runs.
using SaveChoice = std::function<void(std::optional<platform::SaveDialogChoice>)>;
void ask_for_save_path(base::EventSink& app, platform::DialogService* dialogs,
                       SaveQuestion question, SaveChoice done);

// The file a dialog's answer names, which ends in ".{extension}" (in any case); refused:
// "Save cancelled", kSaveDialogBusy, "Invalid file path selected", "Only .{extension} files are
// allowed".
[[nodiscard]] std::expected<std::filesystem::path, std::string> chosen_file_path(
    const platform::SaveDialogChoice& choice, std::string_view extension);

// The .mp4 save dialog under the filter "Video", in the desktop's own folder; `done` gets the
// outcome exactly once, after the file is written on a worker.
using SaveDone = std::function<void(std::expected<void, std::string>)>;
void save_video_file_with_dialog(base::EventSink& app, platform::DialogService* dialogs,
                                 std::string_view default_file_name, ByteArray data, SaveDone done);

// The file-system path of a dialog's chosen location: a path as it is, a "file:" URL decoded;
// nothing for any other URL.
std::optional<std::string> local_path_of_choice(std::string_view choice);

}  // namespace quorvel::video
