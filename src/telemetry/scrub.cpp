#include "telemetry/scrub.hpp"

#include "base/helpers.hpp"

namespace quorvel::telemetry {
using namespace quorvel::base;
namespace {

template <typename Change>
void for_each_text(Json& value, const Change& change) {
  if (value.is_string()) {
    change(value.get_ref<std::string&>());
  } else if (value.is_array() || value.is_object()) {
    for (auto& element : value) for_each_text(element, change);
  }
}

bool is_ascii_alnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A character that may stand in a user's folder name beside the letters and digits.
bool continues_name(char c) {
  return is_ascii_alnum(c) || c == '.' || c == '_' || c == '-';
}

// A character of a file's name before its ending; a byte of a character beyond ASCII counts as
// one, since names of recordings come in any language.
bool ends_name(char c) {
  return is_ascii_alnum(c) || c == '_' || c == '-' || static_cast<unsigned char>(c) >= 0x80;
}

// ".mp4" or ".wav" as the ending of a name anywhere in the text: after a character of the name
// (not the ending named alone, ".mp4 files") and not followed by a letter or digit that would
// make it another ending (".wave").
bool contains_media_name(std::string_view text) {
  for (const std::string_view ending : {".mp4", ".wav"}) {
    for (auto at = text.find(ending); at != text.npos; at = text.find(ending, at + 1)) {
      const auto after = at + ending.size();
      if (at == 0 || !ends_name(text[at - 1])) continue;
      if (after == text.size() || !is_ascii_alnum(text[after])) return true;
    }
  }
  return false;
}

}  // namespace

bool is_sensitive_text(std::string_view text) {
  return text.size() > kMaxReportTextBytes || text.find("\\Recordings\\") != text.npos ||
         text.find("/Recordings/") != text.npos || contains_media_name(text) ||
         text.find("gladia-audio-") != text.npos ||
         lower_for_matching(text.substr(0, 7)) == "bearer ";
}

std::string shorten_home_paths(std::string_view text, std::string_view home) {
  const std::string folder = strip_trailing_slashes(home);
  if (folder.empty()) return std::string(text);
  std::string out;
  std::size_t done = 0;
  for (auto at = text.find(folder); at != text.npos; at = text.find(folder, at + 1)) {
    const auto after = at + folder.size();
    // The folder itself: not a longer name that begins with it, nor a folder of the same names
    // lower in another path ("/mnt/home/alice").
    const bool starts = at == 0 || !continues_name(text[at - 1]);
    const bool ends = after == text.size() || !continues_name(text[after]);
    if (!starts || !ends || at < done) continue;
    out.append(text.substr(done, at - done));
    out += '~';
    done = after;
  }
  out.append(text.substr(done));
  return out;
}

void scrub_event(Report& report, std::string_view home) {
  const auto scrub_text = [&](std::string& text) {
    text = is_sensitive_text(text) ? std::string(kScrubbed)
                                   : shorten_home_paths(strip_url_queries(text), home);
  };
  const auto shorten = [&](std::string& text) { text = shorten_home_paths(text, home); };

  report.tags["source"] = "backend";
  if (report.message) scrub_text(*report.message);
  for (auto& [key, value] : report.extra.items()) for_each_text(value, scrub_text);
  if (report.event_fields.is_object()) {
    for (auto& [key, value] : report.event_fields.items()) for_each_text(value, scrub_text);
  }
  for (auto& crumb : report.breadcrumbs) {
    if (crumb.message) scrub_text(*crumb.message);
    if (crumb.data.is_object()) {
      for (auto& [key, value] : crumb.data.items()) for_each_text(value, scrub_text);
    }
  }
  for (auto& [key, value] : report.tags) scrub_text(value);
  // A panic's text and every stack frame (the program's own file lies in the user's home).
  for_each_text(report.exception, scrub_text);
  for_each_text(report.threads, scrub_text);
  // The source location and the other sections name nothing of a recording.
  for_each_text(report.contexts, shorten);
}

void strip_url_queries_in(Json& value) {
  for_each_text(value, [](std::string& text) {
    if (text.find("://") != text.npos) text = strip_url_queries(text);
  });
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
