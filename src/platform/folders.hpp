#pragma once
// The user's folders as the platform knows them. Nothing here creates a folder, except
// app_data_dir, which creates the application's own data folder.
#include <expected>
#include <filesystem>
#include <optional>
#include <string>

namespace quorvel::platform {

// The user's Downloads folder; nothing when it cannot be resolved.
std::optional<std::filesystem::path> downloads_dir();
// The user's Documents folder; nothing when it cannot be resolved.
std::optional<std::filesystem::path> documents_dir();
// The user's home folder; nothing when it cannot be resolved.
std::optional<std::filesystem::path> home_dir();
// The application data folder "QuorvelAI" (token file, logs), created private to the user
// (0700) when missing; fails with the system's text.
std::expected<std::filesystem::path, std::string> app_data_dir();

}  // namespace quorvel::platform
