/*
 * Turns the host's input device names into a numbered list, picks from such a list a device likely
 * to carry system sound, and shapes devices as JSON for a caller. The list comes first: detection
 * takes the devices as given and needs at least one. Both steps print what they find through
 * base::say, and no state is kept between calls.
 */
#include "audio/devices.hpp"

#include "audio/error.hpp"
#include "audio/text.hpp"
#include "base/console.hpp"

namespace quorvel::audio {
using namespace quorvel::base;
namespace {

std::string entry_line(const AudioDevice& d) {
  return "  [" + std::to_string(d.index) + "] " + d.name;
}

std::string at_index(const AudioDevice& d) {
  return d.name + " at index " + std::to_string(d.index);
}

// Generic over the keyword container because the two keyword arrays differ in length and so in
// type.
template <class Keywords>
std::optional<AudioDevice> first_match(const std::vector<AudioDevice>& devices,
                                       const Keywords& keywords) {
  // Devices outside, keywords inside: the first device in list order that matches any keyword.
  for (const auto& device : devices) {
    const std::string name = audio::text::to_lower(device.name);
    for (std::string_view keyword : keywords) {
      // Both sides are lowered because the keywords are written in mixed case.
      if (name.find(audio::text::to_lower(keyword)) != std::string::npos) return device;
    }
  }
  return std::nullopt;
}

}  // namespace

OrderedJson audio_device_json(const AudioDevice& device) {
  OrderedJson out = OrderedJson::object();
  out["name"] = device.name;
  out["index"] = device.index;
  return out;
}

OrderedJson audio_device_listing_json(const AudioDevice& device) {
  OrderedJson out = audio_device_json(device);
  if (device.monitor) out["isMonitor"] = true;
  if (device.default_input) out["isDefault"] = true;
  return out;
}

std::expected<std::vector<AudioDevice>, std::string> devices_from_names(
    const std::vector<std::optional<std::string>>& names) {
  std::vector<AudioDevice> devices;
  std::uint64_t index = 0;
  for (const auto& name : names) {
    // Counted before the skip, so an unreadable name still uses up its position: "A", none, "B"
    // gives indices 0 and 2.
    const std::uint64_t this_index = index++;
    if (!name) continue;
    // Only name and index are known here; monitor and default_input stay false.
    devices.push_back({*name, this_index});
    base::say(entry_line(devices.back()));
  }
  base::say("Number of input devices: " + std::to_string(devices.size()));
  if (devices.empty()) return std::unexpected(audio_error_text(AudioRecorderErrorKind::NoDevices));
  return devices;
}

AudioDevice detect_system_audio(const std::vector<AudioDevice>& devices,
                                const std::optional<std::string>& preferred) {
  if (preferred) {
    // A preferred name that matches nothing is no error: the search goes on with the keywords.
    const std::string wanted = audio::text::to_lower(*preferred);
    for (const auto& device : devices) {
      if (audio::text::to_lower(device.name).find(wanted) != std::string::npos) {
        base::say("\u2713 Using preferred audio device: " + at_index(device));
        return device;
      }
    }
  }
  base::say("=== AUDIO DEVICE DETECTION ===");
  base::say("Available audio devices:");
  for (const auto& device : devices) base::say(entry_line(device));
  if (auto hit = first_match(devices, kSystemAudioKeywords)) {
    base::say("\u2713 Found system audio device: " + at_index(*hit));
    return *hit;
  }
  // Runs only after the whole list failed the first set, so "BlackHole" at index 1 wins over "USB
  // Microphone" at index 0, which matches only here.
  if (auto hit = first_match(devices, kFallbackKeywords)) {
    base::say("\u2713 Found fallback audio device: " + at_index(*hit));
    return *hit;
  }
  // front() needs a non-empty list; devices_from_names upholds this by returning an error instead
  // of an empty one.
  const AudioDevice& first = devices.front();
  base::say("\u26A0\uFE0F  Warning: No system audio device found, using first available: " +
            at_index(first));
  base::say("Note: For system audio capture, install BlackHole or similar virtual audio driver");
  base::say("Note: This device may not capture system audio - only microphone input");
  return first;
}

}  // namespace quorvel::audio
