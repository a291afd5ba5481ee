/*
 * Turns the JSON `settings` value into a RecordingSettings, or into an error text at the first
 * problem found. An object is matched by key and an array by position, and both feed the same
 * read_field, so a field converts alike in either form. The argument reader gets here through the
 * ArgCodec specialisation in the header.
 */
#include "audio/settings.hpp"

#include <array>
#include <string_view>

namespace quorvel::audio {
using namespace quorvel::base;
namespace {

constexpr std::string_view kExpected = "struct RecordingSettings";
// The order is binding: positions match the cases in read_field and the elements of the array
// form. The first three are required in an object, and the last may be left out of an array.
constexpr std::array<std::string_view, 6> kFields = {"sample_rate", "channels",    "format",
                                                     "mp3_bitrate", "mp3_quality", "audio_gain"};

// Takes whole numbers as well as fractions, but not null: a gain that is present must be a number.
[[nodiscard]] std::expected<float, std::string> read_gain(const Json& v) {
  if (!v.is_number()) return std::unexpected(invalid_type(v, "f32"));
  return static_cast<float>(v.get<double>());
}

template <class T>
[[nodiscard]] std::expected<std::optional<T>, std::string> read_optional(const Json& v) {
  // An explicit null gives the same result as leaving the member out of an object.
  if (v.is_null()) return std::optional<T>{};
  auto out = ArgCodec<T>::read(v);
  if (!out) return std::unexpected(out.error());
  return std::optional<T>(*out);
}

// Reads field `index` of the record from `v` into `out`.
[[nodiscard]] std::expected<void, std::string> read_field(std::size_t index, const Json& v,
                                                          RecordingSettings& out) {
  // Assigns only after a successful conversion, so a failed field keeps its earlier value.
  const auto store = [](auto result, auto& field) -> std::expected<void, std::string> {
    if (!result) return std::unexpected(result.error());
    field = std::move(*result);
    return {};
  };
  switch (index) {
    case 0:
      return store(ArgCodec<std::uint32_t>::read(v), out.sample_rate);
    case 1:
      return store(ArgCodec<std::uint16_t>::read(v), out.channels);
    case 2:
      return store(ArgCodec<std::string>::read(v), out.format);
    case 3:
      return store(read_optional<std::uint32_t>(v), out.mp3_bitrate);
    case 4:
      return store(read_optional<std::uint8_t>(v), out.mp3_quality);
    // Stands for index 5; callers keep the index below kFields.size().
    default:
      return store(read_gain(v), out.audio_gain);
  }
}

std::string invalid_length(std::size_t given, std::string_view expected) {
  return "invalid length " + std::to_string(given) + ", expected " + std::string(expected);
}

[[nodiscard]] std::expected<RecordingSettings, std::string> read_object(const Json& v) {
  RecordingSettings out;
  std::array<bool, kFields.size()> seen{};
  // Members come in ascending key order; the first that does not convert ends the reading.
  for (const auto& [key, value] : v.items()) {
    for (std::size_t i = 0; i < kFields.size(); ++i) {
      // A key that matches no field falls through all six comparisons and is ignored.
      if (key != kFields[i]) continue;
      if (auto ok = read_field(i, value, out); !ok) return std::unexpected(ok.error());
      seen[i] = true;
    }
  }
  // Runs after the conversions, so {"channels": "x"} reports the bad type and not the missing
  // sample_rate. The other three fields keep their defaults when absent.
  for (std::size_t i = 0; i < 3; ++i) {
    if (!seen[i]) return std::unexpected("missing field `" + std::string(kFields[i]) + "`");
  }
  return out;
}

[[nodiscard]] std::expected<RecordingSettings, std::string> read_array(const Json& v) {
  RecordingSettings out;
  const std::size_t given = v.size();
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    // [48000, 2, "wav", null, null] is accepted with the default gain. With four elements it fails
    // with "invalid length 4", as the array form needs nulls in place of unused mp3 fields.
    if (i >= given) {
      if (i == kFields.size() - 1) break;  // a missing audio_gain keeps 3.0
      return std::unexpected(invalid_length(given, std::string(kExpected) + " with 6 elements"));
    }
    if (auto ok = read_field(i, v[i], out); !ok) return std::unexpected(ok.error());
  }
  // Checked last, so a wrong type among the first six elements is reported before a surplus one.
  if (given > kFields.size())
    return std::unexpected(invalid_length(given, "fewer elements in array"));
  return out;
}

}  // namespace

std::expected<RecordingSettings, std::string> read_recording_settings(const Json& value) {
  if (value.is_object()) return read_object(value);
  if (value.is_array()) return read_array(value);
  return std::unexpected(invalid_type(value, kExpected));
}

std::expected<RecordingSettings, std::string> read_recording_settings_arg(const ArgReader& reader) {
  return reader.required<RecordingSettings>("settings");
}

}  // namespace quorvel::audio
