#pragma once
// Reads a command's arguments by key, with the bridge's rejection texts. Optional arguments may
// be missing or null; anything of the wrong JSON type rejects the call before its body runs.
#include <cstdint>
#include <expected>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "base/json.hpp"

namespace quorvel::base {

using Bytes = std::vector<std::uint8_t>;

// What the page sent: normally a JSON object, or a raw byte payload. In the object, a list of
// integers 0-255 may arrive as a JSON binary value (the bridge reads byte arrays that way);
// every reader below treats it exactly as that list.
struct InvokeArgs {
  std::variant<Json, Bytes> body = Json::object();
};

// How the JSON reader describes a value it did not expect: "integer `5`", "string \"x\"", ...
std::string describe_json_value(const Json& value);
std::string invalid_type(const Json& value, std::string_view expected);
std::string invalid_value(const Json& value, std::string_view expected);
// The bridge's rejection of one argument: "invalid args `key` for command `cmd`: detail".
std::string invalid_args_text(std::string_view command, std::string_view key,
                              std::string_view detail);
// The same value with every binary value written out as its list of integers.
Json with_byte_lists(const Json& value);

// ArgCodec<T>::read turns one JSON value into T, or gives the reader's description of the
// mismatch. Subsystems add codecs for their own record arguments.
template <class T, class Enable = void>
struct ArgCodec;

template <>
struct ArgCodec<bool> {
  [[nodiscard]] static std::expected<bool, std::string> read(const Json& v) {
    if (!v.is_boolean()) return std::unexpected(invalid_type(v, "a boolean"));
    return v.get<bool>();
  }
};

template <>
struct ArgCodec<std::string> {
  [[nodiscard]] static std::expected<std::string, std::string> read(const Json& v) {
    if (!v.is_string()) return std::unexpected(invalid_type(v, "a string"));
    return v.get<std::string>();
  }
};

template <>
struct ArgCodec<double> {
  [[nodiscard]] static std::expected<double, std::string> read(const Json& v) {
    if (!v.is_number()) return std::unexpected(invalid_type(v, "f64"));
    return v.get<double>();
  }
};

// Whole numbers: floats are refused, integers outside the type's range are invalid values.
template <class T>
struct ArgCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr std::string_view name() {
    if constexpr (std::is_same_v<T, std::uint8_t>) return "u8";
    if constexpr (std::is_same_v<T, std::uint16_t>) return "u16";
    if constexpr (std::is_same_v<T, std::uint32_t>) return "u32";
    if constexpr (std::is_same_v<T, std::uint64_t>) return "u64";
    if constexpr (std::is_same_v<T, std::int8_t>) return "i8";
    if constexpr (std::is_same_v<T, std::int16_t>) return "i16";
    if constexpr (std::is_same_v<T, std::int32_t>) return "i32";
    return "i64";
  }
  [[nodiscard]] static std::expected<T, std::string> read(const Json& v) {
    if (v.is_number_unsigned()) {
      auto u = v.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
        return std::unexpected(invalid_value(v, name()));
      return static_cast<T>(u);
    }
    if (v.is_number_integer()) {
      auto i = v.get<std::int64_t>();
      if constexpr (std::is_unsigned_v<T>) {
        if (i < 0) return std::unexpected(invalid_value(v, name()));
        if (static_cast<std::uint64_t>(i) > std::numeric_limits<T>::max())
          return std::unexpected(invalid_value(v, name()));
      } else {
        if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max())
          return std::unexpected(invalid_value(v, name()));
      }
      return static_cast<T>(i);
    }
    return std::unexpected(invalid_type(v, name()));
  }
};

// Lists, including byte arrays (a list of integers 0-255).
template <class T>
struct ArgCodec<std::vector<T>> {
  [[nodiscard]] static std::expected<std::vector<T>, std::string> read(const Json& v) {
    if (v.is_binary()) {
      const auto& bytes = v.get_binary();
      if constexpr (std::is_same_v<T, std::uint8_t>) {
        return std::vector<T>(bytes.begin(), bytes.end());
      } else {
        std::vector<T> out;
        out.reserve(bytes.size());
        for (auto b : bytes) {
          auto item = ArgCodec<T>::read(Json(static_cast<Json::number_unsigned_t>(b)));
          if (!item) return std::unexpected(std::move(item).error());
          out.push_back(std::move(*item));
        }
        return out;
      }
    }
    if (!v.is_array()) return std::unexpected(invalid_type(v, "a sequence"));
    std::vector<T> out;
    out.reserve(v.size());
    for (const auto& element : v) {
      auto item = ArgCodec<T>::read(element);
      if (!item) return std::unexpected(std::move(item).error());
      out.push_back(std::move(*item));
    }
    return out;
  }
};

// The raw JSON value, for arguments whose owner validates the shape itself.
template <>
struct ArgCodec<Json> {
  [[nodiscard]] static std::expected<Json, std::string> read(const Json& v) {
    return with_byte_lists(v);
  }
};

class ArgReader {
 public:
  ArgReader(std::string_view command, const InvokeArgs& args) : command_(command), args_(args) {}

  template <class T>
  [[nodiscard]] std::expected<T, std::string> required(std::string_view key) const {
    if (auto bytes_error = refuse_bytes(key)) return std::unexpected(*bytes_error);
    const Json* value = lookup(key);
    if (value == nullptr) {
      return std::unexpected(
          wrap(key, "command " + command_ + " missing required key " + std::string(key)));
    }
    auto out = ArgCodec<T>::read(*value);
    if (!out) return std::unexpected(wrap(key, out.error()));
    return out;
  }

  template <class T>
  [[nodiscard]] std::expected<std::optional<T>, std::string> optional(std::string_view key) const {
    if (auto bytes_error = refuse_bytes(key)) return std::unexpected(*bytes_error);
    const Json* value = lookup(key);
    if (value == nullptr || value->is_null()) return std::optional<T>{};
    auto out = ArgCodec<T>::read(*value);
    if (!out) return std::unexpected(wrap(key, out.error()));
    return std::optional<T>(std::move(*out));
  }

  const std::string& command() const { return command_; }

 private:
  std::string wrap(std::string_view key, std::string_view detail) const;
  std::optional<std::string> refuse_bytes(std::string_view key) const;
  const Json* lookup(std::string_view key) const;

  std::string command_;
  const InvokeArgs& args_;
};

// Early return of an argument or body error: `QV_TRY(auto x, reader.required<bool>("k"));`
#define QV_CONCAT_INNER(a, b) a##b
#define QV_CONCAT(a, b) QV_CONCAT_INNER(a, b)
#define QV_TRY(decl, expr) QV_TRY_IMPL(decl, expr, QV_CONCAT(qv_try_, __LINE__))
#define QV_TRY_IMPL(decl, expr, tmp)                        \
  auto tmp = (expr);                                        \
  if (!tmp) return std::unexpected(std::move(tmp).error()); \
  decl = std::move(*tmp)

}  // namespace quorvel::base
