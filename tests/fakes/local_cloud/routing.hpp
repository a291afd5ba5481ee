#pragma once
// The stand-in's routing and replies: each service states its routes as a table of method,
// path pattern and handler; a pattern's ":name" segment captures one path segment and a last
// "*" takes whatever remains (nothing included).
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"

namespace httplib {
struct Request;
}

namespace quorvel::test::local_cloud {

using base::Json;
using Segments = std::vector<std::string>;

struct Reply {
  int status = 200;
  std::string body;
  std::string content_type = "application/json";
};

Reply json_reply(int status, const Json& body);
// The success envelope {success, data}.
Reply ok(const Json& data);
// The maker's error shape: `message` and `error` carry the text, `code` the service's code.
Reply fail(int status, const std::string& message, const std::string& code = "");

// One request as the routes see it.
struct Call {
  const httplib::Request& req;
  const Json& body;   // the JSON body; null when there is none or it is not JSON
  const Json& parts;  // the multipart parts as recorded (name, filename, size, sha256)
  std::uint64_t body_size = 0;
  std::string body_sha;
  // Filled by the routing: the captured segments, what a last "*" took, the bearer's e-mail.
  std::map<std::string, std::string, std::less<>> params = {};
  Segments rest = {};
  std::string who = {};

  const std::string& param(std::string_view name) const;
  std::string query(const char* name) const;
};

struct CloudState;
using Handler = Reply (*)(CloudState&, const Call&);

struct Route {
  std::string_view method;  // "*": any method
  std::string_view pattern;
  Handler handler;
};

Segments split_path(std::string_view path);

// The answer of the first route of the tables (in order) that matches, if any.
std::optional<Reply> answer(std::span<const std::span<const Route>> tables, CloudState& state,
                            Call& call, const Segments& path);

// A text member of a JSON object, else the empty text.
std::string text_of(const Json& body, const char* key);
std::optional<long> to_long(const std::string& text);

}  // namespace quorvel::test::local_cloud
