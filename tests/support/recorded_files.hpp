#pragma once
// Reading recordings from tests, also while the recorder still writes them.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::test {

std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path);

// The little-endian 32-bit value at `at`.
std::uint32_t u32_at(const std::vector<std::uint8_t>& bytes, std::size_t at);

// The file's size; 0 while it does not exist.
std::uintmax_t size_of(const std::filesystem::path& path);

// Seconds of sound a WAV file holds on disk so far: the bytes past its header over the byte
// rate the header states; 0 before the header is there. The recorder's writer keeps its last
// few kilobytes in memory until they fill a buffer.
double wav_seconds_on_disk(const std::filesystem::path& path);

// The float samples of a finished WAV file of the recorder's writer, after its header.
std::vector<float> wav_samples(const std::filesystem::path& path);

// The recorder's files end a part at `bytes` of samples while this lives (none: the writer's
// own limit), and at the writer's own limit again after.
class ScopedWavPartLimit {
 public:
  explicit ScopedWavPartLimit(std::optional<std::uint64_t> bytes);
  ~ScopedWavPartLimit();
  ScopedWavPartLimit(const ScopedWavPartLimit&) = delete;
  ScopedWavPartLimit& operator=(const ScopedWavPartLimit&) = delete;
};

// A recording as the recorder's writer makes it, with parts of at most `part_bytes` of samples:
// a sine of `hz` at half scale on every channel, `seconds` long. Answers its parts in order.
std::vector<std::filesystem::path> write_recording_in_parts(const std::filesystem::path& first,
                                                            double seconds, int rate, int channels,
                                                            double hz, std::uint64_t part_bytes);

// When the take (an MP4 written in fragments) first held a whole fragment, polled for up to
// `within`; nothing when none came. The file's header is on disk before FFmpeg has opened its
// inputs, which on a busy machine takes seconds, so a take is counted from its first fragment.
std::optional<std::chrono::steady_clock::time_point> first_fragment(
    const std::filesystem::path& file, std::chrono::milliseconds within = std::chrono::seconds(60));

// The types of an MP4's top-level boxes in file order ("ftyp", "moov", "mdat", "moof", "mfra"),
// up to the first one that does not fit in `bytes`.
std::vector<std::string> mp4_top_boxes(std::string_view bytes);

}  // namespace quorvel::test
