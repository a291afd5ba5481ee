/*
 * Finds each "://" in a text, widens it to the whole link and copies everything except the part
 * from "?" to the link's end. `copied` marks how far the input has been dealt with and moves only
 * on a cut, so links left alone go out with the text around them.
 */
#include "base/url_text.hpp"

#include <cctype>

namespace quorvel::base {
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

}  // namespace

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
    // Searching on from the link's end keeps a second "://" inside its query from being taken for
    // another link.
    search = end;
    if (start == sep) continue;
    const auto query = text.find('?', sep + 3);
    // With no "?" at all, npos also passes this test; a "?" after the link belongs to the text and
    // stays.
    if (query >= end) continue;
    out.append(text.substr(copied, query - copied));
    copied = end;
    cut_any = true;
  }
  if (!cut_any) return std::string(text);
  out.append(text.substr(copied));
  return out;
}

}  // namespace quorvel::base
