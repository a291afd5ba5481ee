#pragma once
// Input device listing and the detection of a device likely to carry the computer's own sound.
// Detection only informs the page: the capture always opens the default devices.
#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.hpp"

namespace quorvel::audio {

// One input device as the caller sees it: its name and its position among the host's input
// devices (devices whose name cannot be read keep their place, so indices can have gaps); and, as
// the host tells them, whether it carries what an output plays and whether it is the default
// input.
struct AudioDevice {
  std::string name;
  std::uint64_t index = 0;
  bool monitor = false;
  bool default_input = false;
  bool operator==(const AudioDevice&) const = default;
};

// {"name": ..., "index": ...} in this order.
base::OrderedJson audio_device_json(const AudioDevice& device);

// An entry of the device listing: audio_device_json, then "isMonitor": true for an output's
// monitor and "isDefault": true for the default input (each left out when false), so that the
// card can offer microphones without reading names.
base::OrderedJson audio_device_listing_json(const AudioDevice& device);

inline constexpr std::array<std::string_view, 14> kSystemAudioKeywords = {"Macbook Pro Microphone",
                                                                          "BlackHole",
                                                                          "VB-Audio Virtual Cable",
                                                                          "Microsoft Teams Audio",
                                                                          "Stereo Mix",
                                                                          "What U Hear",
                                                                          "Loopback",
                                                                          "SoundFlower",
                                                                          "Multi-Output Device",
                                                                          "PulseAudio",
                                                                          "Aggregate Device",
                                                                          "Built-in Microphone",
                                                                          "Internal Microphone",
                                                                          "Default Audio Device"};

inline constexpr std::array<std::string_view, 16> kFallbackKeywords = {
    "output", "speaker", "headphone", "built-in",   "internal", "macbook",
    "imac",   "airpods", "bluetooth", "microphone", "mic",      "audio",
    "sound",  "input",   "capture",   "recording"};

// The listing from the host's names in order (printing each entry and the count); fails with
// "No audio devices found" when no name could be read.
[[nodiscard]] std::expected<std::vector<AudioDevice>, std::string> devices_from_names(
    const std::vector<std::optional<std::string>>& names);

// The preferred device when a name contains it (case-insensitive), else the first device
// matching a system-audio keyword, else a fallback keyword, else the first device.
// `devices` is never empty.
AudioDevice detect_system_audio(const std::vector<AudioDevice>& devices,
                                const std::optional<std::string>& preferred);

}  // namespace quorvel::audio
