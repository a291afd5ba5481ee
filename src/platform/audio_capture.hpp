#pragma once
// Audio capture as the recorder needs it: the default input device, the loopback of the default
// output device, each device's own format, the host's input devices in its order, capture
// streams that deliver interleaved sample buffers on a callback thread of the platform, and a
// watch that says when the devices or the defaults change.
#include <cstddef>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvel::platform {

enum class SampleFormat { I16, U16, F32, Other };

// A device's own configuration: what it delivers without conversion or resampling.
struct DeviceConfig {
  SampleFormat format = SampleFormat::F32;
  std::uint16_t channels = 0;
  std::uint32_t sample_rate = 0;
  // Frames per delivered buffer that the platform aims for.
  std::uint32_t buffer_frames = 0;
};

// A device the platform can open a capture stream on. `id` is the platform's own handle.
struct CaptureDevice {
  std::string id;
  std::string name;
};

// One entry of the host's input listing: the platform's handle, the name shown to people
// (nothing when it cannot be read), whether it is the capture side of an output (what the desktop
// plays, not a microphone) and whether it is the platform's default input.
struct InputDevice {
  std::string id;
  std::optional<std::string> name;
  bool monitor = false;
  bool default_input = false;
};

// Called on the platform's callback thread with `samples` interleaved samples (whole frames)
// in the stream's format.
using DataCallback = std::function<void(const void* data, std::size_t samples)>;
// Called on the platform's callback thread when a running stream reports a failure.
using ErrorCallback = std::function<void(const std::string& description)>;

class CaptureStream {
 public:
  virtual ~CaptureStream() = default;  // closes the stream; no callback runs afterwards
  [[nodiscard]] virtual std::expected<void, std::string> play() = 0;
  [[nodiscard]] virtual std::expected<void, std::string> pause() = 0;
};

// Watches the audio service's devices until it is destroyed; no callback runs afterwards.
class DeviceWatch {
 public:
  virtual ~DeviceWatch() = default;
};

// Called on the platform's own thread, which waits for it: it must return at once.
using DeviceChangeCallback = std::function<void()>;

// A device and the format it records in.
struct ConfiguredDevice {
  CaptureDevice device;
  DeviceConfig config;
};

// What a recording starts from: the default input device and the loopback of the default
// output device, each with its own format. The output is not looked for when there is no input.
struct CaptureDefaults {
  std::optional<ConfiguredDevice> input;
  std::optional<ConfiguredDevice> output;
};

class AudioCapture {
 public:
  virtual ~AudioCapture() = default;

  // The platform's default input device; nothing when there is none or when the default is the
  // capture side of an output (that is the system sound, not a microphone). Fails with the
  // platform's text when the audio service cannot be asked.
  [[nodiscard]] virtual std::expected<std::optional<CaptureDevice>, std::string>
  default_input_device() = 0;
  // The capture side (loopback) of the default output device; nothing when there is none.
  [[nodiscard]] virtual std::expected<std::optional<CaptureDevice>, std::string>
  default_output_device() = 0;
  [[nodiscard]] virtual std::expected<DeviceConfig, std::string> default_config(
      const CaptureDevice& device) = 0;

  // The answers of default_input_device, default_output_device and default_config for both, in
  // that order; the first failure is the answer. A platform that can ask them all at once (one
  // connection to its audio service instead of four) does so.
  [[nodiscard]] virtual std::expected<CaptureDefaults, std::string> capture_defaults() {
    CaptureDefaults out;
    auto input = default_input_device();
    if (!input) return std::unexpected(input.error());
    if (!*input) return out;
    auto output = default_output_device();
    if (!output) return std::unexpected(output.error());
    auto input_config = default_config(**input);
    if (!input_config) return std::unexpected(input_config.error());
    out.input = ConfiguredDevice{std::move(**input), *input_config};
    if (!*output) return out;
    auto output_config = default_config(**output);
    if (!output_config) return std::unexpected(output_config.error());
    out.output = ConfiguredDevice{std::move(**output), *output_config};
    return out;
  }

  // Every input device in the host's order. A device's position in it is the index by which
  // the page names it.
  [[nodiscard]] virtual std::expected<std::vector<InputDevice>, std::string> input_devices() = 0;

  // Opens a paused capture stream on `device` with `config`; a format, rate or channel count
  // other than the device's own is converted by the platform. The stream stays on `device`:
  // when the device goes away the stream fails (on_error) rather than moving to another.
  [[nodiscard]] virtual std::expected<std::unique_ptr<CaptureStream>, std::string> open_stream(
      const CaptureDevice& device, const DeviceConfig& config, DataCallback on_data,
      ErrorCallback on_error) = 0;

  // Calls `on_change` whenever an input or output device comes or goes, a default changes, or
  // the connection to the audio service breaks.
  [[nodiscard]] virtual std::expected<std::unique_ptr<DeviceWatch>, std::string> watch_devices(
      DeviceChangeCallback on_change) = 0;
};

// The platform's implementation (PulseAudio on Linux).
std::unique_ptr<AudioCapture> make_audio_capture();

}  // namespace quorvel::platform
