#include "telemetry/scrub.hpp"

#include <cctype>

namespace quorvel::telemetry {
using namespace quorvel::base;
namespace {

bool is_scheme_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

// Where a URL written inside a text ends.
bool ends_url(char c) {
  switch (c) {
    case '"':
    case '\'':
    case '<':
    case '>':
    case '`':
    case ')':
    case ']':
    case '}':
    case '\\':
      return true;
    default:
      return std::isspace(static_cast<unsigned char>(c)) != 0;
  }
}

void scrub_text(std::string& text) {
  if (is_sensitive_text(text)) {
    text = kScrubbed;
  } else {
    text = strip_url_queries(text);
  }
}

void clean(Json& value) {
  scrub_json_value(value);
  strip_url_queries_in(value);
}

}  // namespace

bool is_sensitive_text(std::string_view text) {
  return text.size() > kMaxReportTextBytes || text.find("\\Recordings\\") != text.npos ||
         text.find("/Recordings/") != text.npos || text.ends_with(".mp4") ||
         text.ends_with(".wav") || text.find("gladia-audio-") != text.npos ||
         text.starts_with("Bearer ");
}

void scrub_json_value(Json& value) {
  if (value.is_string()) {
    if (is_sensitive_text(value.get_ref<const std::string&>())) value = kScrubbed;
  } else if (value.is_array() || value.is_object()) {
    for (auto& element : value) scrub_json_value(element);
  }
}

void scrub_event(Report& report) {
  report.tags["source"] = "backend";
  if (report.message) scrub_text(*report.message);
  for (auto& [key, value] : report.extra.items()) clean(value);
  if (report.event_fields.is_object()) {
    for (auto& [key, value] : report.event_fields.items()) clean(value);
  }
  for (auto& crumb : report.breadcrumbs) {
    if (crumb.message) scrub_text(*crumb.message);
    if (crumb.data.is_object()) {
      for (auto& [key, value] : crumb.data.items()) clean(value);
    }
  }
  for (auto& [key, value] : report.tags) scrub_text(value);
  // A panic's text may embed a signed link; only its query goes.
  strip_url_queries_in(report.exception);
}

std::string strip_url_queries(std::string_view text) {
  std::string out;
  bool cut_any = false;
  std::size_t copied = 0;
  std::size_t search = 0;
  std::size_t sep;
  while ((sep = text.find("://", search)) != text.npos) {
    auto start = sep;
    while (start > 0 && is_scheme_char(text[start - 1])) --start;
    // A scheme begins with a letter.
    while (start < sep && !std::isalpha(static_cast<unsigned char>(text[start]))) ++start;
    auto end = sep + 3;
    while (end < text.size() && !ends_url(text[end])) ++end;
    search = end;
    if (start == sep) continue;
    const auto query = text.find('?', sep + 3);
    if (query >= end) continue;
    out.append(text.substr(copied, query - copied));
    copied = end;
    cut_any = true;
  }
  if (!cut_any) return std::string(text);
  out.append(text.substr(copied));
  return out;
}

void strip_url_queries_in(Json& value) {
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text.find("://") != text.npos) value = strip_url_queries(text);
  } else if (value.is_array() || value.is_object()) {
    for (auto& element : value) strip_url_queries_in(element);
  }
}

std::string redact_link(std::string_view link) {
  const auto sep = link.find("://");
  if (sep == link.npos) return std::string(link.substr(0, link.find_first_of("?#")));
  const auto rest = link.substr(sep + 3);
  const auto authority_end = rest.find_first_of("/?#");
  auto authority = rest.substr(0, authority_end);
  if (const auto at = authority.rfind('@'); at != authority.npos) {
    authority.remove_prefix(at + 1);
  }
  std::string out(link.substr(0, sep + 3));
  out += authority;
  if (authority_end != rest.npos) {
    const auto path = rest.substr(authority_end);
    out += path.substr(0, path.find_first_of("?#"));
  }
  return out;
}

}  // namespace quorvel::telemetry
