/*
 * Measures recorded files by running ffprobe and FFmpeg as child processes and reading what they
 * print: JSON and packet lists for codecs and lengths, raw samples for sound. The tone functions
 * share one path: decoded_mono cuts a stretch out of the kept mono samples, peak_power_near scans
 * it with power_at, and the caller turns the strongest power into a share or a level. The kept
 * samples belong to the calling thread and cover one file at a time. A tool that cannot run or
 * exits with an error shows up in the return value.
 */
#include "support/sound_check.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <optional>
#include <string_view>

#include "base/json.hpp"
#include "platform/process.hpp"

namespace quorvel::test {
namespace {

constexpr int kRate = 44100;

}  // namespace

double power_at(std::span<const float> x, double rate, double hz) {
  // The recurrence keeps just two past values, so one frequency costs a single pass over the
  // samples. `x` must not be empty, since the result is divided by the count squared; both tone
  // functions check that first.
  const double w = 2.0 * std::numbers::pi * hz / rate;
  const double c = 2.0 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (float v : x) {
    const double s0 = v + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return (s1 * s1 + s2 * s2 - c * s1 * s2) / static_cast<double>(x.size() * x.size());
}

Probe probe(const std::filesystem::path& path) {
  auto run =
      platform::run_process({"/usr/bin/ffprobe",
                             {"-v", "error", "-show_entries", "format=duration:stream=codec_name",
                              "-of", "json", path.string()}});
  Probe out;
  if (!run || !run->exit.success()) return out;
  base::Json j = base::Json::parse(run->out, nullptr, false);
  if (!j.is_object()) return out;
  for (const auto& s : j["streams"]) out.codecs.push_back(s.value("codec_name", ""));
  if (j.contains("format") && j["format"].contains("duration")) {
    // ffprobe writes the duration as a JSON string. Text that is not a number leaves the initial 0
    // in place.
    const std::string text = j["format"]["duration"].get<std::string>();
    std::from_chars(text.data(), text.data() + text.size(), out.duration);
  }
  return out;
}

double video_seconds(const std::filesystem::path& path) {
  auto run =
      platform::run_process({"/usr/bin/ffprobe",
                             {"-v", "error", "-select_streams", "v:0", "-show_entries",
                              "packet=pts_time,duration_time", "-of", "csv=p=0", path.string()}});
  if (!run || !run->exit.success()) return 0;
  std::optional<double> first;
  double end = 0;
  std::string_view rest = run->out;
  while (!rest.empty()) {
    const auto nl = rest.find('\n');
    const std::string_view line = rest.substr(0, nl);
    rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
    const auto comma = line.find(',');
    double pts = 0;
    double duration = 0;
    const std::string_view pts_text = line.substr(0, comma);
    // A packet without a usable time is left out; an unreadable duration further down just counts
    // as 0.
    if (std::from_chars(pts_text.data(), pts_text.data() + pts_text.size(), pts).ec != std::errc{})
      continue;
    if (comma != std::string_view::npos) {
      const std::string_view d = line.substr(comma + 1);
      std::from_chars(d.data(), d.data() + d.size(), duration);
    }
    first = first ? std::min(*first, pts) : pts;
    end = std::max(end, pts + duration);
  }
  return first ? end - *first : 0;
}

Decoded decode_to_end(const std::filesystem::path& path) {
  auto run = platform::run_process(
      {"/usr/bin/ffmpeg", {"-v", "error", "-i", path.string(), "-f", "null", "-"}});
  if (!run) return {false, run.error()};
  // The exit status alone decides `ok`, so `errors` can hold text even when it is true.
  return {run->exit.success(), run->err};
}

namespace {

// The file's whole sound mixed to mono at kRate (empty when nothing decodes), decoded once for
// each version of the file: a test measures many stretches of one recording, and FFmpeg takes
// longer to start than to measure them.
std::span<const float> decoded_mono(const std::filesystem::path& path) {
  struct Kept {
    std::filesystem::path path;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type time;
    std::vector<float> samples;
  };
  // The spans handed out point into these samples, so one is valid only until a later call on the
  // same thread replaces or drops them.
  thread_local std::optional<Kept> kept;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  const auto time =
      ec ? std::filesystem::file_time_type() : std::filesystem::last_write_time(path, ec);
  if (ec) {
    kept.reset();
    return {};
  }
  if (kept && kept->path == path && kept->size == size && kept->time == time) return kept->samples;
  // Stored before FFmpeg runs, so a failed decode is remembered as no samples and is not tried
  // again until the file's size or time changes.
  kept = Kept{path, size, time, {}};
  auto run = platform::run_process({"/usr/bin/ffmpeg",
                                    {"-v", "error", "-i", path.string(), "-vn", "-ac", "1", "-ar",
                                     std::to_string(kRate), "-f", "s16le", "-"}});
  if (!run || !run->exit.success()) return {};
  kept->samples.resize(run->out.size() / 2);
  for (std::size_t i = 0; i < kept->samples.size(); ++i) {
    std::int16_t s;
    std::memcpy(&s, run->out.data() + 2 * i, 2);
    kept->samples[i] = static_cast<float>(s / 32768.0);
  }
  return kept->samples;
}

// `seconds` of the file's sound from `from` (empty when less than two samples of it decode).
std::span<const float> decoded_mono(const std::filesystem::path& path, double from,
                                    double seconds) {
  const auto x = decoded_mono(path);
  const auto at = [&](double s) {
    return std::min(x.size(), static_cast<std::size_t>(std::llround(std::max(0.0, s) * kRate)));
  };
  // From 1.5 for 0.5 seconds gives samples 66150 to 88200. Both ends are clamped to the file, so a
  // negative start or an end past the last sample shortens the stretch.
  const std::size_t first = at(from);
  const std::size_t end = std::max(first, at(from + seconds));
  if (end - first < 2) return {};
  return x.subspan(first, end - first);
}

// The strongest power near `frequency`: the encoders and the sources' clocks may shift a tone a
// little off its nominal frequency.
double peak_power_near(std::span<const float> x, double frequency, double rate = kRate) {
  double best = 0;
  // For 440 Hz this tries 25 frequencies, 437 to 443; a step of a quarter is exact in binary, so
  // the upper edge is reached.
  for (double f = frequency - 3.0; f <= frequency + 3.0; f += 0.25) {
    best = std::max(best, power_at(x, rate, f));
  }
  return best;
}

}  // namespace

double tone_share(std::span<const float> x, double rate, double frequency) {
  if (x.empty()) return 0;
  // Two tones of amplitude 0.5 have a mean square of 0.25 together and a power of 0.0625 each, so
  // each gets 2 · 0.0625 / 0.25 = 0.5.
  double mean_square = 0;
  for (float v : x) mean_square += static_cast<double>(v) * v;
  mean_square /= static_cast<double>(x.size());
  if (mean_square <= 0) return 0;
  // A sine of amplitude A: power A²/4, mean square A²/2.
  return std::min(1.0, 2.0 * peak_power_near(x, frequency, rate) / mean_square);
}

double tone_share(const std::filesystem::path& path, double frequency, double from,
                  double seconds) {
  return tone_share(decoded_mono(path, from, seconds), kRate, frequency);
}

double tone_level_db(const std::filesystem::path& path, double frequency, double from,
                     double seconds) {
  const auto x = decoded_mono(path, from, seconds);
  if (x.empty()) return -200;
  // Power A²/4 gives amplitude A = 2·√power.
  const double amplitude = 2.0 * std::sqrt(peak_power_near(x, frequency));
  // Amplitude 0.5 reads about -6 dB; zero has no logarithm and gets the floor value.
  return amplitude > 0 ? 20.0 * std::log10(amplitude) : -200;
}

std::optional<double> peak_amplitude(const std::filesystem::path& path) {
  // Floats keep what 16-bit samples would clip at full scale. No channel count is requested, so
  // the channels stay interleaved and the loop covers them alike.
  auto run = platform::run_process(
      {"/usr/bin/ffmpeg",
       {"-v", "error", "-i", path.string(), "-vn", "-c:a", "pcm_f32le", "-f", "f32le", "-"}});
  if (!run || !run->exit.success() || run->out.size() < sizeof(float)) return std::nullopt;
  double peak = 0;
  for (std::size_t at = 0; at + sizeof(float) <= run->out.size(); at += sizeof(float)) {
    float v;
    std::memcpy(&v, run->out.data() + at, sizeof v);
    peak = std::max(peak, std::abs(static_cast<double>(v)));
  }
  return peak;
}

}  // namespace quorvel::test
