#pragma once
// Sample converters of the capture: every format a device delivers becomes 32-bit float.
#include <cstddef>
#include <cstdint>
#include <span>

namespace quorvel::audio {

// Divides by 32767, not 32768: -32768 becomes -1.0000305 and nothing is clamped.
constexpr float i16_to_f32(std::int16_t x) {
  return static_cast<float>(x) / 32767.0f;
}

// 0 becomes -1.0, 65535 becomes 1.0.
constexpr float u16_to_f32(std::uint16_t x) {
  return static_cast<float>(x) / 65535.0f * 2.0f - 1.0f;
}

inline void convert_i16(std::span<const std::int16_t> in, std::span<float> out) {
  for (std::size_t i = 0; i < in.size() && i < out.size(); ++i) out[i] = i16_to_f32(in[i]);
}

inline void convert_u16(std::span<const std::uint16_t> in, std::span<float> out) {
  for (std::size_t i = 0; i < in.size() && i < out.size(); ++i) out[i] = u16_to_f32(in[i]);
}

}  // namespace quorvel::audio
