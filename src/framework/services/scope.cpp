/*
 * Matches addresses against the patterns of a permission, where one matching pattern is enough and
 * an empty list refuses everything. Both checks share glob_match and differ only in their refusal
 * text.
 */
#include "framework/services/scope.hpp"

namespace quorvel::framework::services {

bool glob_match(std::string_view pattern, std::string_view text) {
  // Iterative matcher with one backtrack point: linear in practice, no recursion.
  std::size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      // On a mismatch the last star takes one more character and matching resumes after it. For
      // "a*bc" and "abbc" the star first takes nothing, "c" fails against the second "b", and the
      // retry from there matches to the end.
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::expected<void, std::string> check_fetch_url(const std::vector<std::string>& patterns,
                                                 std::string_view url) {
  for (const auto& p : patterns) {
    if (glob_match(p, url)) return {};
  }
  return std::unexpected("url not allowed on the configured scope: " + std::string(url));
}

std::expected<void, std::string> check_open_url(const std::vector<std::string>& patterns,
                                                std::string_view url) {
  for (const auto& p : patterns) {
    if (glob_match(p, url)) return {};
  }
  return std::unexpected("Not allowed to open url " + std::string(url));
}

}  // namespace quorvel::framework::services
