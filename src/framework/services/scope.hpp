#pragma once
// The scopes that bound what the page may name: file-system paths (the platform's user-path
// rule), fetched addresses and opened addresses. Pure functions over the patterns of the
// permission table.
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "platform/user_paths.hpp"

namespace quorvel::framework::services {

using platform::current_user_folders;
using platform::FsScope;
using platform::UserFolders;

// `*` matches any run of characters (also "/" and ":"); everything else matches itself.
bool glob_match(std::string_view pattern, std::string_view text);

// The http service's scope: refuses with "url not allowed on the configured scope: {url}".
[[nodiscard]] std::expected<void, std::string> check_fetch_url(
    const std::vector<std::string>& patterns, std::string_view url);

// The opener's scope: refuses with "Not allowed to open url {url}".
[[nodiscard]] std::expected<void, std::string> check_open_url(
    const std::vector<std::string>& patterns, std::string_view url);

}  // namespace quorvel::framework::services
