/*
 * Turns a filter text into a default level and a list of per-target levels, then answers for each
 * event whether it passes. Parsing fills a local filter and returns it only after the last
 * directive has been read, so one bad directive yields no filter rather than half of one. The sort
 * that ends parsing is what lets the lookup stop at its first match. Levels are compared as
 * integers with the logger's own enum, so the two scales have to agree.
 */
#include "telemetry/log_filter.hpp"

#include <algorithm>
#include <cctype>

#include "base/text.hpp"

namespace quorvel::telemetry {
using namespace quorvel::base;
namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Case is folded first, so "WARN" and "warn" both give 2. Surrounding spaces have to be gone
// already.
std::optional<int> parse_level(std::string_view s) {
  std::string lower(s);
  for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "off") return 0;
  if (lower == "error") return 1;
  if (lower == "warn") return 2;
  if (lower == "info") return 3;
  if (lower == "debug") return 4;
  if (lower == "trace") return 5;
  return std::nullopt;
}

// Module paths ("meeting_core::services::upload") and library domains ("GLib-GIO").
bool valid_target(std::string_view s) {
  if (s.empty()) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':' || c == '-' ||
           c == '.';
  });
}

// For the directive "meeting_core", the target "meeting_core::services" leaves "::services" and
// matches, while "meeting_core_x" leaves "_x" and does not.
bool target_matches(std::string_view directive, std::string_view target) {
  if (!target.starts_with(directive)) return false;
  const auto rest = target.substr(directive.size());
  return rest.empty() || rest.starts_with("::");
}

}  // namespace

std::optional<LogFilter> LogFilter::parse(std::string_view text) {
  LogFilter filter;
  bool any = false;
  while (true) {
    const auto comma = text.find(',');
    // Without a comma the length is npos, which takes the whole rest. Empty parts are skipped, so
    // a trailing comma is accepted.
    const auto part = trim(text.substr(0, comma));
    if (!part.empty()) {
      any = true;
      const auto eq = part.find('=');
      if (eq != std::string_view::npos) {
        const auto target = trim(part.substr(0, eq));
        const auto level = parse_level(trim(part.substr(eq + 1)));
        if (!valid_target(target) || !level) return std::nullopt;
        filter.set_target(target, *level);
      } else if (auto level = parse_level(part)) {
        // Levels are tried before targets, so a bare "debug" sets the default and never names a
        // target; the last bare level wins.
        filter.default_level_ = *level;
      } else if (valid_target(part)) {
        filter.set_target(part, 5);
      } else {
        return std::nullopt;
      }
    }
    // Leaving here is needed: npos + 1 wraps to 0, so the text would never shrink and the loop
    // would not end.
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (!any) return std::nullopt;
  // Longest first, so the first match is the most specific.
  std::stable_sort(
      filter.targets_.begin(), filter.targets_.end(),
      [](const Directive& a, const Directive& b) { return a.target.size() > b.target.size(); });
  return filter;
}

void LogFilter::set_target(std::string_view target, int level) {
  for (auto& d : targets_) {
    if (d.target == target) {
      d.level = level;  // a later directive for the same target wins
      return;
    }
  }
  targets_.push_back({std::string(target), level});
}

LogFilter LogFilter::from_value(std::optional<std::string_view> value) {
  if (value && base::is_valid_utf8(*value)) {
    if (auto parsed = parse(*value)) return *parsed;
  }
  // Dereferenced without a check, so the default text must stay one that parse accepts.
  return *parse(kDefaultLogFilter);
}

bool LogFilter::enabled(logging::Level level, std::string_view target) const {
  const int wanted = static_cast<int>(level);
  for (const auto& d : targets_) {
    // The first match decides even when it is stricter than the default: with "info,gtk=error" an
    // info event from gtk compares 3 <= 1 and is refused.
    if (target_matches(d.target, target)) return wanted <= d.level;
  }
  return wanted <= default_level_;
}

int LogFilter::max_level() const {
  int most = default_level_;
  for (const auto& d : targets_) most = std::max(most, d.level);
  return most;
}

}  // namespace quorvel::telemetry
