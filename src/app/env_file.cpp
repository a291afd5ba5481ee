/*
 * Reads NAME=VALUE lines from the nearest ".env" at or above a folder and puts them into the
 * process environment. load_env_file climbs until it finds a file, and parse_env_file turns the
 * whole text into pairs before a single variable is set, so a malformed file changes nothing. The
 * parser works on views into the text and copies only the names and values it returns.
 */
#include "app/env_file.hpp"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace quorvel::app {
namespace {

// Also takes off the carriage return that CRLF files leave at the end of a line. The casts are
// needed because isspace is undefined for negative char values.
std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Letters, digits, '_' and '.' pass, but no digit in front: "A.B_1" is accepted, "1A" and "A-B"
// are not.
bool valid_name(std::string_view name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front()))) return false;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '.') return false;
  }
  return true;
}

// A quoted value may span several lines; `rest` is the text after the opening quote.
[[nodiscard]] std::expected<std::string, std::string> read_quoted(char quote,
                                                                  std::string_view& rest) {
  std::string out;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    char c = rest[i];
    if (c == quote) {
      // `rest` moves past the closing quote only on success, which tells the caller where to go
      // on.
      rest.remove_prefix(i + 1);
      return out;
    }
    // Only double quotes know escapes; in single quotes a backslash stays as written. An escaped
    // quote or backslash falls to the default case and loses its backslash.
    if (quote == '"' && c == '\\' && i + 1 < rest.size()) {
      char next = rest[++i];
      switch (next) {
        case 'n':
          out += '\n';
          break;
        case 't':
          out += '\t';
          break;
        case 'r':
          out += '\r';
          break;
        default:
          out += next;
      }
      continue;
    }
    out += c;
  }
  return std::unexpected("unterminated quoted value");
}

}  // namespace

std::expected<std::vector<std::pair<std::string, std::string>>, std::string> parse_env_file(
    std::string_view text) {
  std::vector<std::pair<std::string, std::string>> out;
  std::size_t line_no = 0;
  while (!text.empty()) {
    ++line_no;
    auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    std::string_view after =
        end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    std::string_view body = trim(line);
    if (body.empty() || body.front() == '#') {
      text = after;
      continue;
    }
    if (body.starts_with("export ")) body = trim(body.substr(7));
    auto eq = body.find('=');
    if (eq == std::string_view::npos) {
      return std::unexpected("line " + std::to_string(line_no) + ": expected NAME=VALUE");
    }
    std::string name(trim(body.substr(0, eq)));
    if (!valid_name(name)) {
      return std::unexpected("line " + std::to_string(line_no) + ": invalid name '" + name + "'");
    }
    std::string_view value = trim(body.substr(eq + 1));
    if (!value.empty() && (value.front() == '"' || value.front() == '\'')) {
      char quote = value.front();
      // Re-read from the opening quote in the full text, so the value may run past this line.
      std::size_t offset = static_cast<std::size_t>(value.data() - text.data()) + 1;
      // In A="x, newline, y" z, newline, B=1 the value starts at index 2, so reading starts at 3
      // and crosses the first newline. What follows the closing quote, here " z", is passed over
      // and parsing goes on at B=1.
      std::string_view rest = text.substr(offset);
      auto quoted = read_quoted(quote, rest);
      if (!quoted)
        return std::unexpected("line " + std::to_string(line_no) + ": " + quoted.error());
      out.emplace_back(name, std::move(*quoted));
      auto next_line = rest.find('\n');
      text = next_line == std::string_view::npos ? std::string_view{} : rest.substr(next_line + 1);
      continue;
    }
    // The mark needs a space before it: "x #y" gives "x", while "x#y" stays whole.
    if (auto comment = value.find(" #"); comment != std::string_view::npos) {
      value = trim(value.substr(0, comment));
    }
    out.emplace_back(name, std::string(value));
    text = after;
  }
  return out;
}

std::expected<std::filesystem::path, std::string> load_env_file(
    const std::filesystem::path& start) {
  std::error_code ec;
  // A relative path would run out of parents before reaching the folders above the working
  // directory.
  auto dir = std::filesystem::absolute(start, ec);
  if (ec) return std::unexpected(ec.message());
  for (;; dir = dir.parent_path()) {
    auto candidate = dir / ".env";
    std::error_code probe;
    // A probe that fails counts as no file, so the climb goes on. The first file found is final:
    // an error in it is returned, and no parent is tried.
    if (std::filesystem::is_regular_file(candidate, probe)) {
      std::ifstream in(candidate, std::ios::binary);
      if (!in) return std::unexpected("cannot read " + candidate.string());
      std::stringstream buffer;
      buffer << in.rdbuf();
      auto vars = parse_env_file(buffer.str());
      if (!vars) return std::unexpected(vars.error());
      // The last argument 0 keeps a value already set, so of two lines for one name the first
      // wins. setenv must not run while another thread reads the environment.
      for (const auto& [name, value] : *vars) ::setenv(name.c_str(), value.c_str(), 0);
      return candidate;
    }
    // The root is its own parent, which ends the climb after the root itself was tried.
    if (dir == dir.parent_path()) break;
  }
  return std::unexpected("no .env file found");
}

}  // namespace quorvel::app
