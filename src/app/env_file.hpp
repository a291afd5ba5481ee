#pragma once
// Loads ".env" from the working directory or the nearest parent folder that has one. Variables
// already set keep their values. Any problem is reported to the caller, who may ignore it.
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvel::app {

// Parses the text of an environment file into name/value pairs, in file order.
[[nodiscard]] std::expected<std::vector<std::pair<std::string, std::string>>, std::string>
parse_env_file(std::string_view text);

// Finds ".env" in `start` or its parents and sets the variables it holds that are not set yet.
[[nodiscard]] std::expected<std::filesystem::path, std::string> load_env_file(
    const std::filesystem::path& start = std::filesystem::current_path());

}  // namespace quorvel::app
