#pragma once
// The `settings` argument of the start command. It is read and validated, then dropped: the
// capture always records each device's own format into 32-bit float WAV files.
#include <cstdint>
#include <expected>
#include <optional>
#include <string>

#include "base/args.hpp"

namespace quorvel::audio {

struct RecordingSettings {
  std::uint32_t sample_rate = 0;
  std::uint16_t channels = 0;
  std::string format;
  std::optional<std::uint32_t> mp3_bitrate;
  std::optional<std::uint8_t> mp3_quality;
  float audio_gain = 3.0f;
  bool operator==(const RecordingSettings&) const = default;
};

// Reads a JSON object (members by key, others ignored) or a JSON array (the six fields in
// order, the last one optional); fails with the JSON reader's text.
[[nodiscard]] std::expected<RecordingSettings, std::string> read_recording_settings(
    const base::Json& value);

}  // namespace quorvel::audio

namespace quorvel::base {

template <>
struct ArgCodec<audio::RecordingSettings> {
  [[nodiscard]] static std::expected<audio::RecordingSettings, std::string> read(const Json& v) {
    return audio::read_recording_settings(v);
  }
};

}  // namespace quorvel::base

namespace quorvel::audio {

// The start command's `settings`, with the bridge's texts for a missing or unreadable value.
[[nodiscard]] std::expected<RecordingSettings, std::string> read_recording_settings_arg(
    const base::ArgReader& reader);

}  // namespace quorvel::audio
