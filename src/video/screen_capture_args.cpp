#include "video/screen_capture_args.hpp"

#include <array>
#include <charconv>

#include "base/helpers.hpp"

namespace quorvel::video {
using namespace quorvel::base;

CaptureSettings effective_settings(const VideoRecordingOptions& o) {
  CaptureSettings s;
  if (o.fps) s.fps = *o.fps;
  if (o.crf) s.crf = *o.crf;
  if (o.audio_volume) s.audio_volume = *o.audio_volume;
  if (o.audio_sample_rate) s.audio_sample_rate = *o.audio_sample_rate;
  if (o.audio_bitrate) s.audio_bitrate = *o.audio_bitrate;
  if (o.enable_audio_monitoring) s.enable_audio_monitoring = *o.enable_audio_monitoring;
  return s;
}

std::string float_text(float value) {
  char text[64];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("0");
}

namespace {

constexpr const char* kInputQueue = "1024";

enum class Sound { none, one, mixed };

// How the MP4 is laid out. The Windows form moves the index to the front at the end, so a file
// whose FFmpeg never ended cleanly holds nothing playable. Here the file is written in fragments
// that each carry their own index, a second long (a new one at each keyframe too), with a
// keyframe every two seconds whatever the frame rate: the file on disk plays at every moment, up
// to its last whole fragment. Keyframes cost the most bytes of a screen recording; fragments
// need not start with one.
enum class Layout { front_index, fragments };

// What the Linux form does to its sound after the volume: two loud speakers at once, or one
// loud source doubled, add up past full scale and would clip. The limiter holds the peaks under
// its ceiling and leaves quieter sound as it is (its automatic output levelling, which would
// raise everything towards the ceiling, is off). The ceiling is 1 dB under full scale: the AAC
// encoder's rounding makes a loud, dense sound overshoot its input by up to about 0.7 dB at the
// default bitrate.
constexpr std::string_view kPeakLimiter = "alimiter=limit=-1dB:level=disabled";

// The sound goes through the volume and then `after_volume` (when not empty): after the mix when
// there are two sources.
void add_encoding(std::vector<std::string>& args, const CaptureSettings& s, Sound sound,
                  Layout layout, std::string_view after_volume = {}) {
  std::string sound_filter = "volume=" + float_text(s.audio_volume);
  if (!after_volume.empty()) sound_filter += "," + std::string(after_volume);
  if (sound == Sound::mixed) {
    // Inputs 1 (system sound) and 2 (microphone); amix scales each by half, the volume after it
    // applies to the sum as it would to a single source.
    args.insert(args.end(), {"-filter_complex",
                             "[1:a][2:a]amix=inputs=2:duration=longest," + sound_filter + "[mix]",
                             "-map", "0:v", "-map", "[mix]"});
  }
  args.insert(args.end(), {"-c:v", "libx264", "-preset", "veryfast", "-crf", std::to_string(s.crf),
                           "-pix_fmt", "yuv420p"});
  if (layout == Layout::fragments) {
    // What the encoder holds back (look-ahead, B-frames, a frame per thread: a second and more
    // of pictures, longer on a busy machine) is lost with FFmpeg; this tuning holds none back.
    args.insert(args.end(),
                {"-tune", "zerolatency", "-force_key_frames", "expr:gte(t,n_forced*2)"});
  }
  if (sound != Sound::none) {
    args.insert(args.end(), {"-c:a", "aac", "-b:a", s.audio_bitrate, "-ac", "2"});
    if (sound == Sound::one) args.insert(args.end(), {"-filter:a", sound_filter});
  }
  if (layout == Layout::fragments) {
    // Each fragment goes to disk as soon as it is cut, not when the write buffer fills.
    args.insert(args.end(), {"-flush_packets", "1", "-frag_duration", "1000000", "-movflags",
                             "+frag_keyframe+empty_moov+default_base_moof"});
  } else {
    args.insert(args.end(), {"-movflags", "+faststart"});
  }
}

}  // namespace

std::vector<std::string> windows_capture_args(const CaptureSettings& s,
                                              const std::optional<std::string>& device,
                                              std::string_view output_path) {
  std::vector<std::string> args = {"-y", "-f",     "gdigrab", "-framerate", std::to_string(s.fps),
                                   "-i", "desktop"};
  if (device) args.insert(args.end(), {"-f", "dshow", "-i", "audio=" + *device});
  add_encoding(args, s, device ? Sound::one : Sound::none, Layout::front_index);
  args.emplace_back(output_path);
  return args;
}

std::vector<std::string> linux_capture_args(const CaptureSettings& s, std::string_view display,
                                            const std::optional<std::string>& source,
                                            const std::optional<std::string>& microphone,
                                            std::string_view output) {
  // PulseAudio hands its sound over in blocks of up to two seconds; with FFmpeg's default input
  // queue of 8 packets the grab blocks meanwhile and frames are lost.
  std::vector<std::string> args = {"-y",
                                   "-f",
                                   "x11grab",
                                   "-thread_queue_size",
                                   kInputQueue,
                                   "-framerate",
                                   std::to_string(s.fps),
                                   "-i",
                                   std::string(display)};
  // The microphone is only ever mixed into the system sound, never recorded alone.
  const bool mixed = source && microphone;
  auto add_pulse = [&](const std::string& name) {
    args.insert(args.end(), {"-f", "pulse", "-thread_queue_size", kInputQueue, "-i", name});
  };
  if (source) add_pulse(*source);
  if (mixed) add_pulse(*microphone);
  add_encoding(args, s,
               mixed    ? Sound::mixed
               : source ? Sound::one
                        : Sound::none,
               Layout::fragments, kPeakLimiter);
  args.emplace_back(output);
  return args;
}

namespace {

std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> out;
  while (!text.empty()) {
    auto nl = text.find('\n');
    out.push_back(text.substr(0, nl));
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return out;
}

}  // namespace

std::vector<std::string> pulse_source_names(std::string_view listing) {
  // "Auto-detected sources for pulse:" then "  name [description] (none)", the default marked
  // with "*" in place of the first blank.
  std::vector<std::string> names;
  for (auto line : lines_of(listing)) {
    if (line.size() < 3 || (line[0] != ' ' && line[0] != '*') || line[1] != ' ') continue;
    line.remove_prefix(2);
    auto end = line.find(' ');
    std::string name(line.substr(0, end));
    if (!name.empty()) names.push_back(std::move(name));
  }
  return names;
}

bool is_monitor_source(std::string_view name) {
  return name.ends_with(".monitor");
}

std::optional<std::string> pulse_default_microphone(std::string_view listing) {
  for (auto line : lines_of(listing)) {
    if (line.size() < 3 || line[0] != '*' || line[1] != ' ') continue;
    line.remove_prefix(2);
    std::string name(line.substr(0, line.find(' ')));
    if (name.empty() || is_monitor_source(name)) return std::nullopt;
    return name;
  }
  return std::nullopt;
}

std::expected<std::string, std::string> picked_microphone(
    const std::vector<platform::InputDevice>& inputs, std::uint32_t index) {
  if (index >= inputs.size() || inputs[index].id.empty()) {
    return std::unexpected("no input device at index " + std::to_string(index) + " (" +
                           std::to_string(inputs.size()) + " listed)");
  }
  const platform::InputDevice& device = inputs[index];
  const std::string shown = device.name.value_or(device.id);
  if (is_monitor_source(device.id)) {
    return std::unexpected(shown + " plays the computer's sound; it is no microphone");
  }
  return device.id;
}

std::vector<std::string> dshow_device_names(std::string_view listing) {
  std::vector<std::string> names;
  for (auto line : lines_of(listing)) {
    if (line.find("DirectShow audio devices") != std::string_view::npos) continue;
    auto first = line.find('"');
    if (first == std::string_view::npos) continue;
    auto second = line.find('"', first + 1);
    if (second == std::string_view::npos) continue;
    names.emplace_back(line.substr(first + 1, second - first - 1));
  }
  return names;
}

std::optional<std::string> choose_dshow_device(const std::vector<std::string>& names) {
  static constexpr std::array<std::string_view, 7> kKeywords = {
      "VB-Audio", "Virtual Cable", "Stereo Mix", "What U Hear", "Loopback", "Audio", "Microphone"};
  if (names.empty()) return std::nullopt;
  for (auto keyword : kKeywords) {
    const std::string wanted = base::lower_for_matching(keyword);
    for (const auto& name : names) {
      if (base::lower_for_matching(name).find(wanted) != std::string::npos) return name;
    }
  }
  return names.front();
}

}  // namespace quorvel::video

namespace quorvel::base {
namespace {

constexpr std::string_view kOptionsType = "struct VideoRecordingOptions";

template <class T>
[[nodiscard]] std::expected<void, std::string> read_field(const Json& v, std::optional<T>& out) {
  if (v.is_null()) return {};
  auto read = ArgCodec<T>::read(v);
  if (!read) return std::unexpected(read.error());
  out = *read;
  return {};
}

template <>
std::expected<void, std::string> read_field(const Json& v, std::optional<float>& out) {
  if (v.is_null()) return {};
  if (!v.is_number()) return std::unexpected(invalid_type(v, "f32"));
  out = static_cast<float>(v.get<double>());
  return {};
}

}  // namespace

std::expected<video::VideoRecordingOptions, std::string>
ArgCodec<video::VideoRecordingOptions>::read(const Json& v) {
  video::VideoRecordingOptions o;
  static constexpr std::array<std::string_view, 8> kKeys = {
      "screen_index", "audio_device_index", "fps",           "crf",
      "audio_volume", "audio_sample_rate",  "audio_bitrate", "enable_audio_monitoring"};
  auto field = [&](std::size_t i, const Json& value) -> std::expected<void, std::string> {
    switch (i) {
      case 0:
        return read_field(value, o.screen_index);
      case 1:
        return read_field(value, o.audio_device_index);
      case 2:
        return read_field(value, o.fps);
      case 3:
        return read_field(value, o.crf);
      case 4:
        return read_field(value, o.audio_volume);
      case 5:
        return read_field(value, o.audio_sample_rate);
      case 6:
        return read_field(value, o.audio_bitrate);
      default:
        return read_field(value, o.enable_audio_monitoring);
    }
  };
  if (v.is_object()) {
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
      auto it = v.find(std::string(kKeys[i]));
      if (it == v.end()) continue;
      if (auto ok = field(i, *it); !ok) return std::unexpected(ok.error());
    }
    return o;
  }
  if (v.is_array()) {
    if (v.size() != kKeys.size()) {
      return std::unexpected("invalid length " + std::to_string(v.size()) + ", expected " +
                             std::string(kOptionsType) + " with 8 elements");
    }
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
      if (auto ok = field(i, v[i]); !ok) return std::unexpected(ok.error());
    }
    return o;
  }
  return std::unexpected(invalid_type(v, kOptionsType));
}

}  // namespace quorvel::base
