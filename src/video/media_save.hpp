#pragma once
// Saving the video that the web view recorded: in chunks across calls, whole in one call, or
// to a place the user picks in the save dialog.
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"
#include "framework/app_handle.hpp"
#include "platform/dialog.hpp"

namespace quorvel::media {

using ByteArray = std::vector<std::uint8_t>;

inline constexpr std::uint64_t kAdvisedChunkSize = 1048576;

// The answer of init_video_recording_save.
struct VideoSaveTarget {
  std::string path;
  std::uint64_t chunk_size = kAdvisedChunkSize;
};
OrderedJson to_json(const VideoSaveTarget& target);

std::expected<VideoSaveTarget, std::string> init_video_recording_save(std::string_view filename);
std::expected<void, std::string> append_video_chunks(std::string_view filename,
                                                     const std::vector<ByteArray>& chunks,
                                                     std::uint32_t batch_index,
                                                     std::uint32_t total_batches);
std::expected<std::string, std::string> finalize_video_recording_save(std::string_view filename);
std::expected<std::string, std::string> save_video_recording(const ByteArray& chunks,
                                                             std::string_view filename);

// Blocks the calling worker until the dialog (on the main thread) has answered.
std::expected<void, std::string> save_video_file_with_dialog(AppHandle& app,
                                                             platform::DialogService* dialogs,
                                                             std::string_view default_file_name,
                                                             const ByteArray& data);

// The file-system path of a dialog's chosen location: a path as it is, a "file:" URL decoded;
// nothing for any other URL.
std::optional<std::string> local_path_of_choice(std::string_view choice);

}  // namespace quorvel::media
