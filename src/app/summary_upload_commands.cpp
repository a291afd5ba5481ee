/*
 * Serves one command that checks a file named by the page, uploads it to the summary service and
 * returns the service's answer as JSON. Each failure ends the command with its own text.
 */
#include "app/summary_upload_commands.hpp"

#include "auth/auth_state.hpp"
#include "cloud/summary.hpp"
#include "platform/user_paths.hpp"

namespace quorvel::app {
using namespace quorvel::base;
namespace {

[[nodiscard]] CommandOutcome upload_to_summarize_api(Invocation& inv) {
  auto reader = inv.reader();
  QV_TRY(auto base_url, reader.required<std::string>("summarizeApiBaseUrl"));
  QV_TRY(auto local_path, reader.required<std::string>("localFilePath"));
  auto auth = inv.state<auth::SharedAuthState>();
  // Only the user's own recordings leave with the user's token; a missing file gets the
  // upload's own text.
  auto file = platform::check_user_file(local_path);
  if (!file && file.error().fault != platform::UserFileFault::missing) {
    return std::unexpected(std::move(file).error().text);
  }
  // A checked file goes by the path the check returned, not by the page's text. Only a missing one
  // goes on as `local_path`, so that the upload reports it.
  auto uploaded =
      cloud::upload_file_to_summarize_api(base_url, file ? file->native() : local_path, *auth);
  if (!uploaded) return std::unexpected(uploaded.error());
  auto text = cloud::write_summary_response_json(*uploaded);
  if (!text) return std::unexpected(text.error());
  return JsonText{*text};
}

constexpr CommandEntry kCommands[] = {
    {"upload_to_summarize_api", upload_to_summarize_api},
};

}  // namespace

CommandTable summary_upload_commands() noexcept {
  return kCommands;
}

}  // namespace quorvel::app
