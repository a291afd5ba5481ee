// The two uploads that follow a combine. The requests themselves, with their token refresh,
// are the account services' (services/upload, services/summary).
#include <system_error>

#include "base/console.hpp"
#include "base/helpers.hpp"
#include "base/text.hpp"
#include "cloud/summary.hpp"
#include "cloud/upload.hpp"
#include "cloud/upload_commands.hpp"
#include "video/media_upload.hpp"

namespace quorvel::video {
using namespace quorvel::base;
using namespace quorvel::cloud;

// Blocks until the upload has succeeded or finally failed, and returns nothing. Success is only
// printed, while a failure is also emitted through app. The parameters are held by value, so the
// upload does not depend on the caller's variables staying alive.
void background_storage_upload(base::EventSinkPtr app, std::string combined_path,
                               std::string storage_api_base_url, std::string remote_file_name,
                               std::shared_ptr<auth::SharedAuthState> auth) {
  // For messages and events only: the upload gets combined_path itself, since a lossy copy may no
  // longer name the file.
  const std::string shown = base::lossy_utf8(combined_path);
  say("🚀 Starting background upload for: " + shown);
  auto uploaded = upload_to_storage_with_retry(storage_api_base_url, combined_path,
                                               std::optional<std::string>(remote_file_name), *auth);
  if (uploaded) {
    say("✅ Background upload completed successfully");
    say("   Combined file: " + shown);
    say("   Remote file name: " + *uploaded);
  } else {
    say_error("❌ Background upload failed for " + shown + ": " + uploaded.error());
    say("   Local file is still available: " + shown);
    emit_storage_upload_failed(app, shown, uploaded.error());
  }
}

// Checks the file's size before any bytes are sent. An unreadable size, a file that is too small
// and a failed upload all end the same way: an error line, a failed status event and an early
// return.
void background_combined_summarize_upload(base::EventSinkPtr app, std::string combined_path,
                                          std::string summarize_api_base_url,
                                          std::shared_ptr<auth::SharedAuthState> auth) {
  const std::string shown = base::lossy_utf8(combined_path);
  // A failed emit ends the task; there is nobody else to tell.
  auto fail = [&](const std::string& error) {
    (void)app->emit_json(kSummarizeStatusEvent, summarize_failed_payload(error, shown));
  };
  say("🚀 Starting background upload to summarize API for: " + shown);

  std::error_code ec;
  // This overload reports a missing file through ec instead of throwing, so size means something
  // only after ec has been checked.
  const auto size = std::filesystem::file_size(combined_path, ec);
  if (ec) {
    const std::string error = "Failed to get file metadata: " + ec.message();
    say_error("❌ File metadata check failed for " + shown + ": " + error);
    fail(error);
    return;
  }
  say("File size: " + std::to_string(size) +
      " bytes (minimum required: " + std::to_string(kMinimumSummarizeBytes) + " bytes)");
  // The minimum itself is enough: a file of exactly kMinimumSummarizeBytes is uploaded, one byte
  // less is refused.
  if (size < kMinimumSummarizeBytes) {
    const std::string error = summarize_file_too_small_text(size);
    say_error("❌ File size validation failed for " + shown + ": " + error);
    fail(error);
    return;
  }

  auto uploaded = upload_file_to_summarize_api(summarize_api_base_url, combined_path, *auth);
  if (!uploaded) {
    say_error("❌ Upload to summarize API failed for " + shown + ": " + uploaded.error());
    fail(uploaded.error());
    return;
  }
  // Refers into uploaded, which must stay alive until the event below is built. isConverting is
  // only printed; the event says SUMMARIZING whatever its value.
  const auto& status = uploaded->data.statusConvert;
  say("✅ Upload to summarize API completed successfully for " + shown);
  say(std::string("   Response - is_converting: ") + (status.isConverting ? "true" : "false") +
      ", tracking_key: " + status.trackingKey);
  (void)app->emit_json(kSummarizeStatusEvent, Json{{"status", "SUMMARIZING"},
                                                   {"data", summary_data_to_json(uploaded->data)}});
}

}  // namespace quorvel::video
