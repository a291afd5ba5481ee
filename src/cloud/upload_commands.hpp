#pragma once
// The two background uploads of a stopped audio recording.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "auth/auth_state.hpp"
#include "base/event_sink.hpp"
#include "base/json.hpp"

namespace quorvel::cloud {

inline constexpr std::string_view kSummarizeStatusEvent = "summarize-status";
// The summary task uploads only files of at least this many bytes (500 KB).
inline constexpr std::uint64_t kMinimumSummarizeBytes = 512000;

// "File too small: The file size ({:.2} KB) is too small. Minimum file size is 500.00 KB
// (500KB)."
std::string summarize_file_too_small_text(std::uint64_t size);

// The "summarize-status" payloads; members sorted by key.
base::Json summarize_failed_payload(std::string_view error, std::string_view file_path);

// A background storage upload that failed for good tells the page on its own event, never on
// "summarize-status" (whose FAILED opens the summary's failure dialog):
// {"error":…,"fileName": the local file's path,"status":"failed"}. The path, since the page
// tells the user where the recording stays.
inline constexpr std::string_view kStorageUploadStatusEvent = "storage-upload-status";
void emit_storage_upload_failed(const base::EventSinkPtr& app, std::string_view local_path,
                                std::string_view error);

// The detached tasks. The storage task tries again as upload_to_storage_with_retry does, logs
// its outcome and emits "storage-upload-status" when it failed; the summary task emits exactly
// one "summarize-status" event.
void background_audio_upload(base::EventSinkPtr app, std::string local_path,
                             std::string storage_api_base_url, std::string remote_file_name,
                             std::shared_ptr<auth::SharedAuthState> auth);
void background_summarize_upload(base::EventSinkPtr app, std::string local_path,
                                 std::string summarize_api_base_url,
                                 std::shared_ptr<auth::SharedAuthState> auth);

}  // namespace quorvel::cloud
