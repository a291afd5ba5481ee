#pragma once
// The options of a native screen recording and the FFmpeg argument lists built from them: the
// Windows form (desktop grab with a DirectShow device), kept as a pure builder, and the Linux
// form that runs here (X11 grab with a PulseAudio source).
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/args.hpp"
#include "platform/audio_capture.hpp"

namespace quorvel::video {

// The `options` argument; every field optional.
struct VideoRecordingOptions {
  std::optional<std::uint32_t> screen_index;
  std::optional<std::uint32_t> audio_device_index;
  std::optional<std::uint32_t> fps;
  std::optional<std::uint8_t> crf;
  std::optional<float> audio_volume;
  std::optional<std::uint32_t> audio_sample_rate;
  std::optional<std::string> audio_bitrate;
  std::optional<bool> enable_audio_monitoring;
};

// The options with their defaults filled in.
struct CaptureSettings {
  std::uint32_t fps = 30;
  std::uint8_t crf = 23;
  float audio_volume = 2.0f;
  std::uint32_t audio_sample_rate = 44100;
  std::string audio_bitrate = "192k";
  bool enable_audio_monitoring = true;
};
CaptureSettings effective_settings(const VideoRecordingOptions& options);

// A float as the shortest decimal text that reads back as the same float: 2 for 2.0, 1.5.
std::string float_text(float value);

// The Windows form: "-y -f gdigrab ... -i desktop [-f dshow -i audio=NAME] ... OUTPUT".
std::vector<std::string> windows_capture_args(const CaptureSettings& settings,
                                              const std::optional<std::string>& dshow_device,
                                              std::string_view output_path);

// The Linux form: "-y -f x11grab ... -i DISPLAY [-f pulse ... -i SOURCE [-f pulse ... -i MIC]]
// ... OUTPUT". With a microphone beside the system sound, the two are mixed into the one sound
// track (amix), so the user's own voice is in the recording with the other speakers. After the
// volume a limiter keeps the sound under full scale (the Windows form applies the volume alone).
// The MP4 is written in fragments of about a second, so the file stays playable when FFmpeg is
// killed.
// `output` is handed over as given; the recorder passes a "file:" address.
std::vector<std::string> linux_capture_args(const CaptureSettings& settings,
                                            std::string_view display,
                                            const std::optional<std::string>& pulse_source,
                                            const std::optional<std::string>& microphone,
                                            std::string_view output);

// The PulseAudio name of the monitor of the default output: what the computer plays.
inline constexpr std::string_view kDefaultMonitorSource = "@DEFAULT_MONITOR@";

// Whether a PulseAudio source is the monitor of an output, which carries what the computer
// plays, not a microphone.
bool is_monitor_source(std::string_view name);

// The microphone of FFmpeg's PulseAudio listing: the default source (marked "*"), unless that is
// itself a monitor of an output (it would record the system sound twice).
std::optional<std::string> pulse_default_microphone(std::string_view listing);

// The PulseAudio source of the microphone the user picked: the input device at `index` of the
// host's listing (the numbering the page's device list carries). Fails with why it cannot be
// recorded (no device there any more, or a monitor of an output); the caller then records the
// default microphone.
[[nodiscard]] std::expected<std::string, std::string> picked_microphone(
    const std::vector<platform::InputDevice>& inputs, std::uint32_t index);

// Names of the sources in FFmpeg's PulseAudio listing ("-sources pulse"): the first word of each
// indented line, in order.
std::vector<std::string> pulse_source_names(std::string_view listing);

// Names between the first two double quotes of each line of a DirectShow listing, except the
// audio header line.
std::vector<std::string> dshow_device_names(std::string_view listing);
// The device the Windows form records: the first name holding the earliest keyword of the
// preference list, else the first name.
std::optional<std::string> choose_dshow_device(const std::vector<std::string>& names);

}  // namespace quorvel::video

namespace quorvel::base {

// An object read by key (unknown keys ignored, null counts as absent) or an array of exactly
// eight values in field order.
template <>
struct ArgCodec<video::VideoRecordingOptions> {
  [[nodiscard]] static std::expected<video::VideoRecordingOptions, std::string> read(const Json& v);
};

}  // namespace quorvel::base
