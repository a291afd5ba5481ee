#pragma once
// JSON in the core: `Json` keeps object members sorted by key (event payloads are written in
// that order); `OrderedJson` keeps declaration order (record answers of commands).
#include <nlohmann/json.hpp>
#include <string>

namespace quorvel::base {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// A JSON value already written as text, ready to cross the bridge.
struct JsonText {
  std::string text = "null";
  bool operator==(const JsonText&) const = default;
};

// Invalid UTF-8 never aborts an answer: such bytes become U+FFFD.
template <class J>
JsonText to_json_text(const J& value) {
  return JsonText{value.dump(-1, ' ', false, J::error_handler_t::replace)};
}

inline JsonText json_null() {
  return JsonText{"null"};
}

}  // namespace quorvel::base
