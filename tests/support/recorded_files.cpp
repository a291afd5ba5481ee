/*
 * Reads WAV and MP4 files back from disk for tests and makes WAV recordings through the audio
 * code's own writer. The functions meant for growing files take an absent or short file as holding
 * nothing yet; first_fragment repeats such a read until mp4_top_boxes reports a "moof" box. The
 * limit that ScopedWavPartLimit sets lives in the audio code, not in the object.
 */
#include "support/recorded_files.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>

#include "audio/wav_writer.hpp"
#include "base/recording_parts.hpp"
#include "support/process.hpp"

namespace quorvel::test {

using audio::kWavHeaderBytes;

std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::uint32_t u32_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  // The caller makes sure that four bytes are there. The top byte is widened first, as 128 or more
  // shifted by 24 does not fit a signed int. Bytes 44 AC 00 00 give 44100.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uintmax_t size_of(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : size;
}

std::vector<float> wav_samples(const std::filesystem::path& path) {
  const auto bytes = file_bytes(path);
  // The file must hold at least a header, because this unsigned subtraction would wrap around on a
  // shorter one.
  std::vector<float> out((bytes.size() - kWavHeaderBytes) / 4);
  std::memcpy(out.data(), bytes.data() + kWavHeaderBytes, out.size() * 4);
  return out;
}

ScopedWavPartLimit::ScopedWavPartLimit(std::optional<std::uint64_t> bytes) {
  audio::set_wav_part_limit(bytes);
}

ScopedWavPartLimit::~ScopedWavPartLimit() {
  // Clears the limit instead of bringing back an earlier one, so an inner scope also ends the
  // limit of an outer one.
  audio::set_wav_part_limit(std::nullopt);
}

std::vector<std::filesystem::path> write_recording_in_parts(const std::filesystem::path& first,
                                                            double seconds, int rate, int channels,
                                                            double hz, std::uint64_t part_bytes) {
  auto writer = audio::WavWriter::create(first, static_cast<std::uint16_t>(channels),
                                         static_cast<std::uint32_t>(rate), part_bytes);
  if (!writer) throw std::runtime_error(first.string() + ": " + writer.error());
  // A part of a frame is cut off. 1.5 seconds at 44100 Hz are 66150 frames: 137 blocks of 480 and
  // a last one of 390.
  const auto frames = static_cast<std::size_t>(seconds * rate);
  constexpr std::size_t kBlock = 480;  // frames per write, as a capture callback hands them
  std::vector<float> block;
  for (std::size_t at = 0; at < frames; at += kBlock) {
    block.clear();
    for (std::size_t n = at; n < std::min(frames, at + kBlock); ++n) {
      // The phase comes from the frame's number in the whole recording, so the sine runs on
      // without a jump between blocks.
      const auto v = static_cast<float>(
          0.5 * std::sin(2 * std::numbers::pi * hz * static_cast<double>(n) / rate));
      block.insert(block.end(), static_cast<std::size_t>(channels), v);
    }
    writer->write(block);
  }
  if (auto done = writer->finalize(); !done) throw std::runtime_error(done.error());
  return base::recording_parts(first);
}

double wav_seconds_on_disk(const std::filesystem::path& path) {
  std::vector<std::uint8_t> header(kWavHeaderBytes);
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(header.data()), kWavHeaderBytes)) return 0;
  // Stereo float sound at 48000 Hz states 384000 bytes a second, so 192000 bytes past the header
  // are half a second. The length is taken from the file's size, not from the header.
  const std::uint32_t byte_rate = u32_at(header, 28);
  const std::uintmax_t size = size_of(path);
  if (byte_rate == 0 || size < kWavHeaderBytes) return 0;
  return static_cast<double>(size - kWavHeaderBytes) / byte_rate;
}

std::optional<std::chrono::steady_clock::time_point> first_fragment(
    const std::filesystem::path& file, std::chrono::milliseconds within) {
  const auto holds_a_fragment = [&] {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const auto boxes = mp4_top_boxes(bytes);
    return std::find(boxes.begin(), boxes.end(), "moof") != boxes.end();
  };
  if (!wait_until(holds_a_fragment, within)) return std::nullopt;
  // This is the moment the poll saw the fragment, slightly after it reached the disk.
  return std::chrono::steady_clock::now();
}

std::vector<std::string> mp4_top_boxes(std::string_view bytes) {
  std::vector<std::string> boxes;
  std::size_t at = 0;
  while (bytes.size() - at >= 8) {
    const auto byte = [&](std::size_t i) {
      return static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + i]));
    };
    std::uint64_t size = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    std::size_t header = 8;
    if (size == 1) {  // a 64-bit size follows the type
      if (bytes.size() - at < 16) break;
      size = 0;
      for (std::size_t i = 8; i < 16; ++i) size = size << 8 | byte(i);
      header = 16;
    } else if (size == 0) {  // to the end of the file
      size = bytes.size() - at;
    }
    // A size below its own header would stall the walk, and one past the end means the box is
    // still incomplete. Stopping here also keeps `at` within the bytes, so the loop's subtraction
    // cannot wrap.
    if (size < header || size > bytes.size() - at) break;
    boxes.emplace_back(bytes.substr(at + 4, 4));
    at += size;
  }
  return boxes;
}

}  // namespace quorvel::test
