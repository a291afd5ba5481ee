#pragma once
// What a recorded file holds, read by the tools themselves: ffprobe for the streams and length,
// FFmpeg's decoded sound for the tones in it.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quorvel::test {

// What ffprobe says of a file: its streams' codecs in order and its length in seconds (none
// and 0 when it cannot read the file).
struct Probe {
  std::vector<std::string> codecs;
  double duration = 0;
};
Probe probe(const std::filesystem::path& path);

// The length of the first video stream, measured from its packets: from the first one's time
// to the end of the last one. 0 when there is none. A file cut off in the middle (a fragmented
// MP4 whose writer was killed) counts up to its last whole packet.
double video_seconds(const std::filesystem::path& path);

// Whether FFmpeg decodes every stream of the file to its end; FFmpeg's complaints otherwise.
struct Decoded {
  bool ok = false;
  std::string errors;
};
Decoded decode_to_end(const std::filesystem::path& path);

// The power of `hz` in samples at `rate` (Goertzel), scaled by the count squared: a sine of
// amplitude A gives A²/4.
double power_at(std::span<const float> x, double rate, double hz);

// The share (0 to 1) of the power of samples `x` at `rate` that lies at `frequency` (± 3 Hz):
// about 1 for a pure tone, about 0.5 for each of two equally loud tones, near 0 for a frequency
// that is not there. 0 for silence.
double tone_share(std::span<const float> x, double rate, double frequency);

// The share (0 to 1) of the sound's power that lies at `frequency` (± 3 Hz) in `seconds` of the
// file's sound from `from`, mixed to mono (the file is decoded once while it stays as it is, for
// all the stretches measured of it): about 1 for a pure tone, about 0.5 for each of two
// equally loud tones, near 0 for a frequency that is not there. 0 when nothing decodes.
double tone_share(const std::filesystem::path& path, double frequency, double from, double seconds);

// The amplitude of the tone at `frequency` (± 3 Hz) in the same stretch, in dB of full scale:
// 0 for a full-scale sine, -200 when nothing decodes or the tone is absent.
double tone_level_db(const std::filesystem::path& path, double frequency, double from,
                     double seconds);

// The largest magnitude of any sample of the file's decoded sound, every channel, as the
// decoder's floats: 1 is full scale, and what a lossy encoding overshoots reads above it.
// Nothing when nothing decodes.
std::optional<double> peak_amplitude(const std::filesystem::path& path);

}  // namespace quorvel::test
