/*
 * Finds the handler for a request and builds the JSON replies handlers give back. split_path cuts
 * a path into segments, and answer walks the tables in order, letting match compare each pattern
 * and leave its captures in the Call, where handlers read them through param. Order in the tables
 * therefore decides between overlapping patterns. The text and number helpers turn bad input into
 * empty values instead of errors.
 */
#include "fakes/local_cloud/routing.hpp"

#include <httplib.h>

#include <charconv>

namespace quorvel::test::local_cloud {
namespace {

// Whether `pattern` matches `path`; a match leaves its captures in the call.
bool match(std::string_view pattern, const Segments& path, Call& call) {
  const Segments want = split_path(pattern);
  // Captures gather here and move into the call only on a full match, so a pattern that fails
  // halfway leaves nothing behind.
  std::map<std::string, std::string, std::less<>> params;
  for (std::size_t i = 0; i < want.size(); ++i) {
    if (want[i] == "*" && i + 1 == want.size()) {
      call.params = std::move(params);
      call.rest.assign(path.begin() + static_cast<long>(i), path.end());
      return true;
    }
    if (i >= path.size()) return false;
    if (want[i].starts_with(':')) {
      params[want[i].substr(1)] = path[i];
    } else if (want[i] != path[i]) {
      return false;
    }
  }
  // The pattern is used up; a longer path is no match, so "folders/:id" refuses "folders/a/b".
  if (want.size() != path.size()) return false;
  call.params = std::move(params);
  call.rest.clear();
  return true;
}

}  // namespace

Reply json_reply(int status, const Json& body) {
  return {status, body.dump(), "application/json"};
}

Reply ok(const Json& data) {
  return json_reply(200, Json{{"success", true}, {"data", data}});
}

Reply fail(int status, const std::string& message, const std::string& code) {
  Json body{{"success", false}, {"statusCode", status}, {"message", message}, {"error", message}};
  if (!code.empty()) body["code"] = code;
  return json_reply(status, body);
}

const std::string& Call::param(std::string_view name) const {
  // Being static, the empty text outlives the call and can be returned by reference for a name
  // that was not captured.
  static const std::string kNone;
  const auto it = params.find(name);
  return it == params.end() ? kNone : it->second;
}

std::string Call::query(const char* name) const {
  return req.get_param_value(name);
}

// Empty segments vanish: "/a//b/" gives a and b, and an empty path gives none.
Segments split_path(std::string_view path) {
  Segments out;
  std::size_t i = 0;
  while (i < path.size()) {
    if (path[i] == '/') {
      ++i;
      continue;
    }
    const std::size_t end = path.find('/', i);
    out.emplace_back(path.substr(i, end == std::string_view::npos ? end : end - i));
    if (end == std::string_view::npos) break;
    i = end;
  }
  return out;
}

std::optional<Reply> answer(std::span<const std::span<const Route>> tables, CloudState& state,
                            Call& call, const Segments& path) {
  for (const auto& table : tables) {
    for (const Route& route : table) {
      if (route.method != "*" && route.method != call.req.method) continue;
      if (match(route.pattern, path, call)) return route.handler(state, call);
    }
  }
  // No value means that no route matched, which lets the caller try other tables; a handler's own
  // 404 is a value and ends the search.
  return std::nullopt;
}

std::string text_of(const Json& body, const char* key) {
  if (!body.is_object()) return {};
  auto it = body.find(key);
  return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The whole text must be a number in range: "-3" gives -3, while "", "12x" and an overflowing
// number give no value.
std::optional<long> to_long(const std::string& text) {
  long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace quorvel::test::local_cloud
