#include "base/args.hpp"

namespace quorvel {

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
      return "string " + value.dump(-1, ' ', false, Json::error_handler_t::replace);
    case Json::value_t::array:
      return "sequence";
    case Json::value_t::object:
      return "map";
    default:
      return "unexpected value";
  }
}

std::string invalid_type(const Json& value, std::string_view expected) {
  return "invalid type: " + describe_json_value(value) + ", expected " + std::string(expected);
}

std::string invalid_value(const Json& value, std::string_view expected) {
  return "invalid value: " + describe_json_value(value) + ", expected " + std::string(expected);
}

std::string ArgReader::wrap(std::string_view key, std::string_view detail) const {
  return "invalid args `" + std::string(key) + "` for command `" + command_ +
         "`: " + std::string(detail);
}

std::optional<std::string> ArgReader::refuse_bytes(std::string_view key) const {
  if (!std::holds_alternative<Bytes>(args_.body)) return std::nullopt;
  return wrap(key, "command " + command_ + " expected a value for key " + std::string(key) +
                       " but the IPC call used a bytes payload");
}

const Json* ArgReader::lookup(std::string_view key) const {
  const auto& json = std::get<Json>(args_.body);
  if (!json.is_object()) return nullptr;
  auto it = json.find(key);
  return it == json.end() ? nullptr : &*it;
}

}  // namespace quorvel
