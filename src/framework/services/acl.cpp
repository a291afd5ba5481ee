/*
 * Decides whether a window may make a call: the full name is split into service and operation,
 * then looked up in the permission rows. A malformed name and a missing grant end in the same
 * refusal text.
 */
#include "framework/services/acl.hpp"

#include <algorithm>

namespace quorvel::framework::services {

std::expected<ServiceName, std::string> parse_service_name(std::string_view name) {
  constexpr std::string_view prefix = "plugin:";
  if (!name.starts_with(prefix)) return std::unexpected(not_allowed_by_acl(name));
  const std::string_view rest = name.substr(prefix.size());
  const auto bar = rest.find('|');
  // Both halves must be non-empty, so "plugin:fs|" and "plugin:|exists" are refused. The first bar
  // splits: "plugin:a|b|c" has the operation "b|c".
  if (bar == std::string_view::npos || bar == 0 || bar + 1 == rest.size()) {
    return std::unexpected(not_allowed_by_acl(name));
  }
  return ServiceName{std::string(rest.substr(0, bar)), std::string(rest.substr(bar + 1))};
}

std::string not_allowed_by_acl(std::string_view name) {
  return "Command " + std::string(name) + " not allowed by ACL";
}

std::expected<const PermissionEntry*, std::string> check_permission(
    const std::vector<PermissionEntry>& table, std::string_view window, std::string_view name) {
  auto parsed = parse_service_name(name);
  if (!parsed) return std::unexpected(parsed.error());
  for (const auto& entry : table) {
    if (entry.window != window || entry.service != parsed->service) continue;
    // The pointer leads into the caller's table and lasts only while that vector is unchanged.
    if (std::ranges::find(entry.operations, parsed->op) != entry.operations.end()) return &entry;
  }
  return std::unexpected(not_allowed_by_acl(name));
}

}  // namespace quorvel::framework::services
