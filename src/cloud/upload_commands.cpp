/*
 * Runs the two background jobs of a finished recording and turns their results into log lines,
 * console text and page events. The storage job leaves the retries to the upload code and tells
 * the page only about a final failure. The summary job checks the file, uploads it, and reports at
 * whichever step it ends. Both take their strings and shared pointers by value, so they do not
 * depend on the caller's variables while they run.
 */
#include "cloud/upload_commands.hpp"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "base/console.hpp"
#include "base/decimal_text.hpp"
#include "base/helpers.hpp"
#include "base/log.hpp"
#include "base/panic.hpp"
#include "base/text.hpp"
#include "cloud/summary.hpp"
#include "cloud/upload.hpp"

namespace quorvel::cloud {
using namespace quorvel::base;
namespace {

constexpr std::string_view kTarget = "meeting_core::audio::recorder";

// Each way out of the summary task goes through here once, so a new early return there needs its
// own call.
void emit_status(const base::EventSinkPtr& app, const Json& payload) {
  auto sent = app->emit_json(kSummarizeStatusEvent, payload);
  // The event is this task's only report; losing it is an internal fault.
  if (!sent) panic("failed to emit summarize-status: " + sent.error());
}

}  // namespace

// Sizes are shown in units of 1024 bytes: 256000 bytes reads "250.00 KB". The 500 in the text is
// written out by hand and has to follow kMinimumSummarizeBytes, which is 512000 / 1024 = 500.
std::string summarize_file_too_small_text(std::uint64_t size) {
  return "File too small: The file size (" + fixed_decimals(static_cast<double>(size) / 1024.0, 2) +
         " KB) is too small. Minimum file size is " + fixed_decimals(500.0, 2) + " KB (500KB).";
}

Json summarize_failed_payload(std::string_view error, std::string_view file_path) {
  return Json{{"status", "FAILED"}, {"error", error}, {"filePath", file_path}};
}

void emit_storage_upload_failed(const base::EventSinkPtr& app, std::string_view local_path,
                                std::string_view error) {
  auto sent =
      app->emit_json(kStorageUploadStatusEvent,
                     Json{{"status", "failed"}, {"fileName", local_path}, {"error", error}});
  // The log already holds the failure; the page is all that missed it.
  if (!sent) {
    logging::warn(kTarget, "the page was not told of a failed storage upload",
                  {{"error", sent.error()}});
  }
}

void background_audio_upload(base::EventSinkPtr app, std::string local_path,
                             std::string storage_api_base_url, std::string remote_file_name,
                             std::shared_ptr<auth::SharedAuthState> auth) {
  // This UTF-8 form is for logs and events only. The upload gets `local_path` itself, because a
  // name with replaced bytes would no longer find the file.
  const std::string shown = base::lossy_utf8(local_path);
  logging::info(kTarget, "starting background audio upload", {{"path", shown}});
  // A blank `remote_file_name` is allowed: remote_name_for then takes the name from the local
  // path. The call blocks this thread through all tries and their waits, up to 10 s of waiting
  // besides the transfers.
  auto uploaded =
      upload_to_storage_with_retry(storage_api_base_url, local_path, remote_file_name, *auth);
  if (uploaded) {
    logging::info(kTarget, "background audio upload succeeded",
                  {{"path", shown}, {"remote", *uploaded}});
  } else {
    // The log entry comes first because emit_storage_upload_failed counts on it when the page
    // cannot be reached.
    logging::error(kTarget, "background audio upload failed (recording is still saved locally)",
                   {{"path", shown}, {"error", uploaded.error()}});
    emit_storage_upload_failed(app, shown, uploaded.error());
  }
}

void background_summarize_upload(base::EventSinkPtr app, std::string local_path,
                                 std::string summarize_api_base_url,
                                 std::shared_ptr<auth::SharedAuthState> auth) {
  const std::string shown = base::lossy_utf8(local_path);
  base::say("\U0001F680 Starting background upload to summarize API for: " + shown);
  std::error_code ec;
  // The error_code form hands a failure back as a value, so it can be reported to the page instead
  // of leaving the task as an exception.
  const auto status = std::filesystem::status(local_path, ec);
  if (ec) {
    const std::string error = "Failed to get file metadata: " + base::os_error_text(ec.value());
    base::say_error("\u274C File metadata check failed for " + shown + ": " + error);
    emit_status(app, summarize_failed_payload(error, shown));
    return;
  }
  // Anything but a regular file, such as a folder, counts as 0 bytes and is turned away by the
  // size check below.
  const std::uint64_t size =
      std::filesystem::is_regular_file(status) ? std::filesystem::file_size(local_path, ec) : 0;
  base::say("File size: " + std::to_string(size) +
            " bytes (minimum required: " + std::to_string(kMinimumSummarizeBytes) + " bytes)");
  // The limit itself is accepted: 512000 bytes are uploaded, 511999 are not.
  if (size < kMinimumSummarizeBytes) {
    const std::string error = summarize_file_too_small_text(size);
    base::say_error("\u274C File size validation failed for " + shown + ": " + error);
    emit_status(app, summarize_failed_payload(error, shown));
    return;
  }
  auto uploaded = upload_file_to_summarize_api(summarize_api_base_url, local_path, *auth);
  if (!uploaded) {
    base::say_error("\u274C Upload to summarize API failed for " + shown + ": " + uploaded.error());
    emit_status(app, summarize_failed_payload(uploaded.error(), shown));
    return;
  }
  const auto& sc = uploaded->data.statusConvert;
  base::say("\u2705 Upload to summarize API completed successfully for " + shown);
  base::say(std::string("   Response - is_converting: ") + (sc.isConverting ? "true" : "false") +
            ", tracking_key: " + sc.trackingKey);
  // The status is "SUMMARIZING" after any successful upload, even when `isConverting` is false;
  // the page finds that flag inside "data".
  emit_status(app, Json{{"status", "SUMMARIZING"}, {"data", summary_data_to_json(uploaded->data)}});
}

}  // namespace quorvel::cloud
