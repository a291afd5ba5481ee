#pragma once
// The user's folders as the platform knows them. Nothing here creates a folder, except
// app_data_dir and app_data_subfolder, which create the application's own data folders.
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel::platform {

// The user's Downloads folder; nothing when it cannot be resolved.
std::optional<std::filesystem::path> downloads_dir();
// The user's Documents folder; nothing when it cannot be resolved.
std::optional<std::filesystem::path> documents_dir();
// The user's home folder; nothing when it cannot be resolved.
std::optional<std::filesystem::path> home_dir();
// Where the application data folder "QuorvelAI" (token file, logs) lies:
// $XDG_DATA_HOME/QuorvelAI, XDG_DATA_HOME defaulting to ~/.local/share when unset or not
// absolute; read anew each time, nothing created. Nothing when no home folder is known.
std::optional<std::filesystem::path> app_data_path();
// The application data folder, created private to the user (0700) when missing; fails with the
// system's text.
[[nodiscard]] std::expected<std::filesystem::path, std::string> app_data_dir();
// The folder `name` inside the application data folder, both created private to the user when
// missing; fails with the system's text.
[[nodiscard]] std::expected<std::filesystem::path, std::string> app_data_subfolder(
    std::string_view name);

}  // namespace quorvel::platform
