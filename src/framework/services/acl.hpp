#pragma once
// The permission check that runs before any platform-service operation: the call's full name
// ("plugin:<service>|<op>") and the calling window's label against the permission table.
#include <expected>
#include <string>
#include <string_view>
#include <vector>

#include "framework/config.hpp"

namespace quorvel::framework::services {

struct ServiceName {
  std::string service;
  std::string op;
};

// Splits "plugin:fs|exists" into {"fs", "exists"}; nothing for any other form.
[[nodiscard]] std::expected<ServiceName, std::string> parse_service_name(std::string_view name);

std::string not_allowed_by_acl(std::string_view name);

// The table row that grants `name` to `window`, or "Command {name} not allowed by ACL".
[[nodiscard]] std::expected<const PermissionEntry*, std::string> check_permission(
    const std::vector<PermissionEntry>& table, std::string_view window, std::string_view name);

}  // namespace quorvel::framework::services
