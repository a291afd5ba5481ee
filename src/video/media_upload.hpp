#pragma once
// After a combine: the combined MP4 goes to storage and, when a summary address is given, to
// the summary service, both in the background; the command answers at once.
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/event_sink.hpp"
#include "base/json.hpp"
// The uploads go through the cloud layer, with the account state its calls take.
#include "cloud/upload.hpp"
#include "video/media_recorder.hpp"

namespace quorvel::video {

struct CombineUploadResult {
  std::string localFilePath;
  bool isSummarizing = false;
};
// {"localFilePath":...,"isSummarizing":...}, compact, in that order.
base::JsonText write_combine_result_json(const CombineUploadResult& result);

[[nodiscard]] std::expected<CombineUploadResult, std::string> combine_audio_video_and_upload_body(
    const base::EventSinkPtr& app, std::string_view video_path, std::string_view audio_path,
    std::string_view output_filename, std::string_view storage_api_base_url,
    const std::optional<std::string>& summarize_api_base_url,
    const std::shared_ptr<auth::SharedAuthState>& auth);

struct DualCombineRequest {
  std::string video_path;
  std::optional<std::string> mic_path;
  std::optional<std::string> loopback_path;
  std::optional<std::string> fallback_audio_path;
  std::string output_filename;
  std::string storage_api_base_url;
  std::optional<std::string> summarize_api_base_url;
};

[[nodiscard]] std::expected<CombineUploadResult, std::string>
combine_dual_audio_video_and_upload_body(const DualCombineRequest& request,
                                         const std::shared_ptr<auth::SharedAuthState>& auth,
                                         const base::EventSinkPtr& app);

// Deletes the sound files a combine consumed, so that nothing is lost by it: only existing
// regular files inside `folder`, never the video or the combined file, and none at all unless
// the combined file holds every one of them (the sound input was muxed in and is not longer
// than the result).
void remove_consumed_sources(const CombineResult& combined, const std::filesystem::path& video,
                             const std::vector<std::filesystem::path>& sources,
                             const std::filesystem::path& folder);

// The background tasks themselves (run on threads of their own by the flows above).
void background_storage_upload(base::EventSinkPtr app, std::string combined_path,
                               std::string storage_api_base_url, std::string remote_file_name,
                               std::shared_ptr<auth::SharedAuthState> auth);
void background_combined_summarize_upload(base::EventSinkPtr app, std::string combined_path,
                                          std::string summarize_api_base_url,
                                          std::shared_ptr<auth::SharedAuthState> auth);

}  // namespace quorvel::video
