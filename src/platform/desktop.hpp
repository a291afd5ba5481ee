#pragma once
// The desktop around the program: default applications for links, the file manager, the
// notification settings and desktop notifications. Callable from any thread; each call blocks
// until the desktop has taken the request.
#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <vector>

namespace quorvel::platform {

// Opens `uri` in the user's default application for its scheme (never through a shell).
[[nodiscard]] std::expected<void, std::string> open_uri(const std::string& uri);

// Opens the desktop's notification settings; fails when this desktop has none.
[[nodiscard]] std::expected<void, std::string> open_notification_settings();

// Opens the privacy page of the desktop's settings application (where screen capture and the
// microphone are settled): the page's shown name; fails when none is installed or it cannot start.
[[nodiscard]] std::expected<std::string, std::string> open_privacy_settings();

// Shows the items selected in the file manager, else opens the folder that holds the first.
[[nodiscard]] std::expected<void, std::string> reveal_in_file_manager(
    const std::vector<std::filesystem::path>& items);

struct DesktopNotification {
  std::string app_name;
  std::string title;
  std::string body;
  std::string icon;           // icon name or file URI
  std::string desktop_entry;  // the .desktop file's id, without the suffix
};

// Hands the notification to the session's notification service; its id there.
[[nodiscard]] std::expected<std::uint32_t, std::string> show_notification(
    const DesktopNotification& n);

}  // namespace quorvel::platform
