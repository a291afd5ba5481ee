/*
 * Builds the texts an argument is rejected with and holds the non-template half of ArgReader. Its
 * typed readers call refuse_bytes first, then lookup, then pass a codec's mismatch through wrap.
 * That order must stay: lookup takes the JSON side of the body with std::get, which throws when
 * the body holds raw bytes.
 */
#include "base/args.hpp"

namespace quorvel::base {

std::string describe_json_value(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return std::string("boolean `") + (value.get<bool>() ? "true" : "false") + "`";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "integer `" + value.dump() + "`";
    case Json::value_t::number_float:
      return "floating point `" + value.dump() + "`";
    case Json::value_t::string:
      // dump adds the quotes and escapes. The replace handler matters because the default one
      // throws on invalid UTF-8.
      return "string " + value.dump(-1, ' ', false, Json::error_handler_t::replace);
    // A binary value stands for a list of integers, so it is described as one.
    case Json::value_t::array:
    case Json::value_t::binary:
      return "sequence";
    case Json::value_t::object:
      return "map";
    default:
      return "unexpected value";
  }
}

// An integer 5 where a string is wanted gives "invalid type: integer `5`, expected a string".
std::string invalid_type(const Json& value, std::string_view expected) {
  return "invalid type: " + describe_json_value(value) + ", expected " + std::string(expected);
}

std::string invalid_value(const Json& value, std::string_view expected) {
  return "invalid value: " + describe_json_value(value) + ", expected " + std::string(expected);
}

std::string invalid_args_text(std::string_view command, std::string_view key,
                              std::string_view detail) {
  return "invalid args `" + std::string(key) + "` for command `" + std::string(command) +
         "`: " + std::string(detail);
}

// Recurses through arrays and objects, so its stack use grows with the nesting of the value.
Json with_byte_lists(const Json& value) {
  if (value.is_binary()) {
    Json out = Json::array();
    for (auto b : value.get_binary()) out.push_back(static_cast<Json::number_unsigned_t>(b));
    return out;
  }
  if (value.is_array()) {
    Json out = Json::array();
    for (const auto& e : value) out.push_back(with_byte_lists(e));
    return out;
  }
  if (value.is_object()) {
    Json out = Json::object();
    for (const auto& [k, e] : value.items()) out[k] = with_byte_lists(e);
    return out;
  }
  return value;
}

std::string ArgReader::wrap(std::string_view key, std::string_view detail) const {
  return invalid_args_text(command_, key, detail);
}

std::optional<std::string> ArgReader::refuse_bytes(std::string_view key) const {
  if (!std::holds_alternative<Bytes>(args_.body)) return std::nullopt;
  return wrap(key, "command " + command_ + " expected a value for key " + std::string(key) +
                       " but the IPC call used a bytes payload");
}

// The pointer leads into the caller's InvokeArgs and is valid only while that lives. A key holding
// null still yields a pointer; nullptr means the key is missing or the body is not an object.
const Json* ArgReader::lookup(std::string_view key) const {
  const auto& json = std::get<Json>(args_.body);
  if (!json.is_object()) return nullptr;
  auto it = json.find(key);
  return it == json.end() ? nullptr : &*it;
}

}  // namespace quorvel::base
